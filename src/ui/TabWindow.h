// TabWindow: a window that slides up from below the screen when it opens (0.3 s) and back down when it
// closes (0.15 s), then hides its canvas (see SlidingWindow). Off-screen is 2 x the screen height in pixels
// below the anchors. A scene component on the window's root object, next to its canvas and rect transform.
#pragma once

#include "ui/SlidingWindow.h"

namespace game {

class TabWindow : public engine::ComponentOf<TabWindow, SlidingWindow> {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.15f;
    // Off-screen distance in screen heights.
    static constexpr float kOffScreenScreens = 2.0f;

protected:
    Slide GetSlide() const override { return {Axis::Vertical, kOpenSeconds, kCloseSeconds}; }
    float OpenFrom() const override { return OffScreenY(); }
    float CloseTo() const override { return OffScreenY(); }

private:
    float OffScreenY() const;
};

}  // namespace game
