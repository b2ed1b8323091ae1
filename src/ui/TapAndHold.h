// TapAndHold: the long press on a card tile. Pressing selects the tile's card (for a tile of an active slot,
// the card in that slot); holding for requiredHoldTime seconds of game time opens that card's detail panel
// when the tile is an active slot or the card is in the catalogue and owned, marks the long-press tip as
// used, hides the hint, and runs onLongClick. One press fires once. A scene component on each card tile.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerHandler.h"

namespace game {

class Cards;

class TapAndHold : public engine::ComponentOf<TapAndHold>, public engine::PointerHandler {
public:
    // The card manager (scene).
    Cards* cards = nullptr;
    bool pointerDown = false;
    // Seconds held so far (game time).
    float pointerDownTimer = 0.0f;
    // Seconds a press must last (scene).
    float requiredHoldTime = 0.5f;
    // The card index, or the slot index on a tile of an active slot.
    int number = 0;
    // The tile shows an active slot.
    bool activeCardBool = false;
    // Runs once per long press (scene); a copy made by Instantiate has no listeners.
    engine::Event<> onLongClick;

    unsigned HandledPointerEvents() const override { return kDown | kUp; }
    void OnPointerDown(const engine::PointerEventData&) override;
    void OnPointerUp(const engine::PointerEventData&) override { Reset(); }
    void Update() override;

    // Ends the press without firing.
    void Reset();

private:
    void LongClick();
};

}  // namespace game
