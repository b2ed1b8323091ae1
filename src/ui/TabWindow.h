// TabWindow: a window that slides up from below the screen when it opens (0.3 s, out-cubic, snapped to
// whole units) and slides back down when it closes (0.15 s, in-cubic), then hides its canvas. The rest
// position is the anchored position it had at creation; off-screen is 2 x the screen height in pixels below
// the anchors. Slides run on unscaled (interface) time, so a panel opened while the game is frozen still
// comes in. With the interface-animation option off it opens at its rest position and closes at once.
// A scene component on the window's root object, next to its canvas and rect transform.
#pragma once

#include "engine/Sequence.h"
#include "engine/Vector2.h"
#include "ui/Window.h"

namespace engine {
class RectTransform;
}

namespace game {

class TabWindow : public engine::ComponentOf<TabWindow, Window> {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.15f;
    // Off-screen distance in screen heights.
    static constexpr float kOffScreenScreens = 2.0f;

    TabWindow() = default;
    // A copy starts without a running slide and takes its own rect transform and rest position.
    TabWindow(const TabWindow& other) : engine::ComponentOf<TabWindow, Window>(other) {}

    using Window::Close;
    using Window::Open;
    void Open(bool animate) override;
    void Close(bool animate) override;

    // Stops a running slide without completing it (its callback does not run).
    void ClearAnimation();

protected:
    void Awake() override;

private:
    float OffScreenY() const;

    engine::RectTransform* _rectTransform = nullptr;
    engine::Sequence _animSequence;
    engine::Vector2 _defaultPosition;
};

}  // namespace game
