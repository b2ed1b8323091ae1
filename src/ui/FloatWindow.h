// FloatWindow: a window that slides in from the left when it opens (0.3 s) and out to the right when it
// closes (0.3 s), then hides its canvas (see SlidingWindow). Off-screen is 2 x the screen width in pixels to
// either side of the anchors. A scene component on the window's root object, next to its canvas and rect
// transform.
#pragma once

#include "ui/SlidingWindow.h"

namespace game {

class FloatWindow : public engine::ComponentOf<FloatWindow, SlidingWindow> {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.3f;
    // Off-screen distance in screen widths.
    static constexpr float kOffScreenScreens = 2.0f;

protected:
    Slide GetSlide() const override { return {Axis::Horizontal, kOpenSeconds, kCloseSeconds}; }
    float OpenFrom() const override { return -OffScreenX(); }
    float CloseTo() const override { return OffScreenX(); }

private:
    float OffScreenX() const;
};

}  // namespace game
