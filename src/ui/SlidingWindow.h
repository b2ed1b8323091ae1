// SlidingWindow: the common part of the windows that slide on and off the screen (TabWindow, FloatWindow).
// Opening puts the window at its off-screen start and slides it to the anchored position it had at creation
// (out-cubic, snapped to whole units); closing slides it to its off-screen end (in-cubic) and then hides its
// canvas. Slides run on unscaled (interface) time, so a window opened while the game is frozen still comes
// in. With the interface-animation option off it opens at rest and closes at once. A running slide is
// stopped before either kind of open or close, so an old slide's callback never hides a reopened window.
// Distances in canvas units along one axis; the derived class names the axis, the ends and the timings.
#pragma once

#include "engine/Sequence.h"
#include "engine/Vector2.h"
#include "ui/Window.h"

namespace engine {
class RectTransform;
}

namespace game {

class SlidingWindow : public Window {
public:
    using Window::Close;
    using Window::Open;
    void Open(bool animate) override;
    void Close(bool animate) override;

    // Stops a running slide without completing it (its callback does not run).
    void ClearAnimation();

protected:
    enum class Axis { Horizontal, Vertical };
    struct Slide {
        Axis axis;
        float openSeconds;
        float closeSeconds;
    };

    SlidingWindow() = default;
    // A copy starts without a running slide and takes its own rect transform and rest position.
    SlidingWindow(const SlidingWindow& other) : Window(other) {}

    void Awake() override;

    virtual Slide GetSlide() const = 0;
    // Where along the slide's axis the opening slide starts and the closing slide ends.
    virtual float OpenFrom() const = 0;
    virtual float CloseTo() const = 0;

private:
    float& Coordinate() const;
    engine::Tween MoveTo(float target, float seconds) const;

    engine::RectTransform* _rectTransform = nullptr;
    engine::Sequence _animSequence;
    engine::Vector2 _defaultPosition;
};

}  // namespace game
