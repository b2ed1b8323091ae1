// PanelWindow: a pop-up dialog window. Its inner panel gives a short punch of its scale when it opens
// (-0.03 over 0.3 s, 10 vibrations) and shrinks to half size in 0.1 s (in-circ) when it closes, after which
// the canvas is hidden; the next open resets the panel's scale to 1. A click on the window's own background
// (not on a control inside it) runs the background-click actions. Animations run on unscaled (interface)
// time, so a dialog shown while the game is frozen still animates; with the interface-animation option off
// it opens and closes at once. A scene component on the dialog's root object, next to its canvas.
#pragma once

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/PointerHandler.h"
#include "engine/Sequence.h"
#include "engine/Vector3.h"
#include "ui/Window.h"

namespace engine {
class RectTransform;
}

namespace game {

class PanelWindow : public engine::ComponentOf<PanelWindow, Window>, public engine::PointerHandler {
public:
    static constexpr engine::Vector3 kOpenPunch{-0.03f, -0.03f, 0.0f};
    static constexpr float kOpenPunchSeconds = 0.3f;
    static constexpr int kOpenPunchVibrato = 10;
    static constexpr float kOpenPunchElasticity = 1.0f;
    static constexpr engine::Vector3 kClosedScale{0.5f, 0.5f, 1.0f};
    static constexpr float kCloseSeconds = 0.1f;

    PanelWindow() = default;
    // A copy keeps its panel but has no background-click listeners and no running animation.
    PanelWindow(const PanelWindow& other)
        : engine::ComponentOf<PanelWindow, Window>(other), _panel(other._panel) {}

    // The inner panel that is scaled; may be empty (scene).
    engine::RectTransform* _panel = nullptr;
    // Run when the window's background is clicked (scene wiring).
    engine::Event<> backgroundClickAction;
    void AddBackgroundClickListener(std::function<void()> listener);

    using Window::Close;
    using Window::Open;
    void Open(bool animate) override;
    void Close(bool animate) override;

    unsigned HandledPointerEvents() const override { return kClick; }
    // Runs backgroundClickAction when the pointer is over the window's own object, not a child control.
    void OnPointerClick(const engine::PointerEventData& eventData) override;

private:
    engine::Sequence _sequence;
    std::vector<engine::Connection> backgroundClickListeners_;
};

}  // namespace game
