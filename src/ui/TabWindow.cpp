#include "ui/TabWindow.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"

namespace game {

void TabWindow::Awake() {
    Window::Awake();
    _rectTransform = GetComponent<engine::RectTransform>();
    if (_rectTransform != nullptr) {
        _defaultPosition = _rectTransform->anchoredPosition;
    }
}

void TabWindow::Open(bool animate) {
    if (IsOpen()) {
        return;
    }
    const bool animated = animate && AnimationActive();
    Window::Open(animate);
    ClearAnimation();
    if (_rectTransform == nullptr) {
        return;
    }
    if (!animated) {
        _rectTransform->anchoredPosition = _defaultPosition;
        return;
    }
    _rectTransform->anchoredPosition.y = OffScreenY();
    engine::TweenManager& tweens = GetEngine().GetTweens();
    _animSequence = tweens.CreateSequence();
    _animSequence
        .Append(tweens.AnchorMoveY(*_rectTransform, _defaultPosition.y, kOpenSeconds)
                    .SetSnapping(true)
                    .SetEase(engine::Ease::OutCubic))
        .AppendCallback([this] { _animSequence = {}; })
        .SetUpdate(true)
        .SetLink(GetGameObject());
}

void TabWindow::Close(bool animate) {
    if (!IsOpen()) {
        return;
    }
    SetIsOpen(false);
    CallOnCloseEvent();
    ClearAnimation();
    if (!AnimationActive() || !animate || _rectTransform == nullptr) {
        HideCanvas();
        return;
    }
    engine::TweenManager& tweens = GetEngine().GetTweens();
    _animSequence = tweens.CreateSequence();
    _animSequence
        .Append(
            tweens.AnchorMoveY(*_rectTransform, OffScreenY(), kCloseSeconds).SetEase(engine::Ease::InCubic))
        .AppendCallback([this] {
            HideCanvas();
            _animSequence = {};
        })
        .SetUpdate(true)
        .SetLink(GetGameObject());
}

void TabWindow::ClearAnimation() {
    if (_animSequence.IsActive()) {
        _animSequence.Kill(false);
    }
    _animSequence = {};
}

float TabWindow::OffScreenY() const {
    return -kOffScreenScreens * static_cast<float>(GetEngine().GetCamera().PixelHeight());
}

}  // namespace game
