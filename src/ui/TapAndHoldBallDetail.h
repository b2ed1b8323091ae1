// TapAndHoldBallDetail: the long press on a ball tile of the upgrade panel. While the tile is shown its
// hold check runs every frame (Activate starts it, Deactivate stops it; the tile's showing and hiding call
// them): a press held for requiredHoldTime seconds of game time runs onLongClick once (the scene binds it
// to the ball detail window of the tile's kind) and ends the press. Releasing earlier, or Reset, ends the
// press without firing. A scene component on each ball tile.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerHandler.h"
#include "engine/Routine.h"

namespace game {

class TapAndHoldBallDetail : public engine::ComponentOf<TapAndHoldBallDetail>, public engine::PointerHandler {
public:
    bool pointerDown = false;
    // Seconds held so far (game time).
    float pointerDownTimer = 0.0f;
    // Seconds a press must last (scene).
    float requiredHoldTime = 0.5f;
    // Runs once per long press (scene); a copy made by Instantiate has no listeners.
    engine::Event<> onLongClick;
    // Scene wiring: a listener of onLongClick kept for the tile's life.
    void AddLongClickListener(std::function<void()> listener);

    unsigned HandledPointerEvents() const override { return kDown | kUp; }
    void OnPointerDown(const engine::PointerEventData&) override { pointerDown = true; }
    void OnPointerUp(const engine::PointerEventData&) override { Reset(); }

    // (Re)starts the per-frame hold check.
    void Activate();
    // Stops the hold check.
    void Deactivate();
    // Ends the press without firing.
    void Reset();

    // The tile's showing and hiding.
    void OnEnable() override { Activate(); }
    void OnDisable() override { Deactivate(); }

private:
    engine::Routine HoldCheck();

    engine::RoutineHandle holdCheck_;
    std::vector<engine::Connection> longClickListeners_;
};

}  // namespace game
