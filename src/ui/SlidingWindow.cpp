/*
 * Moves a window along one axis between the rest position recorded in Awake and the ends given by
 * the derived class. Open and Close both update the Window state first, then clear the old slide
 * and either finish at once or build a new sequence in _animSequence. That single handle is what
 * lets a later call stop the slide in progress.
 */
#include "ui/SlidingWindow.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"

namespace game {

void SlidingWindow::Awake() {
    Window::Awake();
    // The rest position has to be read before any slide moves the window. Without a rect
    // transform, Open and Close still work but never slide.
    _rectTransform = GetComponent<engine::RectTransform>();
    if (_rectTransform != nullptr) {
        _defaultPosition = _rectTransform->anchoredPosition;
    }
}

void SlidingWindow::Open(bool animate) {
    if (IsOpen()) {
        return;
    }
    const bool animated = animate && AnimationActive();
    Window::Open(animate);
    ClearAnimation();
    if (_rectTransform == nullptr) {
        return;
    }
    // An earlier slide may have left the window off-screen or part way, so it is put back
    // explicitly.
    if (!animated) {
        _rectTransform->anchoredPosition = _defaultPosition;
        return;
    }
    const Slide slide = GetSlide();
    // Only the sliding coordinate is written. A FloatWindow on a 1080-pixel-wide screen jumps to x
    // = -2160 and slides from there to its rest x.
    Coordinate() = OpenFrom();
    const float rest = slide.axis == Axis::Horizontal ? _defaultPosition.x : _defaultPosition.y;
    _animSequence = GetEngine().GetTweens().CreateSequence();
    _animSequence.Append(MoveTo(rest, slide.openSeconds).SetSnapping(true).SetEase(engine::Ease::OutCubic))
        .AppendCallback([this] { _animSequence = {}; })
        .SetUpdate(true)
        .SetLink(GetGameObject());
}

void SlidingWindow::Close(bool animate) {
    if (!IsOpen()) {
        return;
    }
    SetIsOpen(false);
    CallOnCloseEvent();
    ClearAnimation();
    // The position is left as it is here, since the next Open sets it again.
    if (!AnimationActive() || !animate || _rectTransform == nullptr) {
        HideCanvas();
        return;
    }
    _animSequence = GetEngine().GetTweens().CreateSequence();
    _animSequence.Append(MoveTo(CloseTo(), GetSlide().closeSeconds).SetEase(engine::Ease::InCubic))
        .AppendCallback([this] {
            HideCanvas();
            _animSequence = {};
        })
        .SetUpdate(true)
        .SetLink(GetGameObject());
}

void SlidingWindow::ClearAnimation() {
    if (_animSequence.IsActive()) {
        // The window stays where the slide stopped; a Close during the opening slide moves out
        // from that point.
        _animSequence.Kill(false);
    }
    _animSequence = {};
}

// Returns a reference into the rect transform, so callers must have checked _rectTransform for
// null.
float& SlidingWindow::Coordinate() const {
    return GetSlide().axis == Axis::Horizontal ? _rectTransform->anchoredPosition.x
                                               : _rectTransform->anchoredPosition.y;
}

engine::Tween SlidingWindow::MoveTo(float target, float seconds) const {
    engine::TweenManager& tweens = GetEngine().GetTweens();
    return GetSlide().axis == Axis::Horizontal ? tweens.AnchorMoveX(*_rectTransform, target, seconds)
                                               : tweens.AnchorMoveY(*_rectTransform, target, seconds);
}

}  // namespace game
