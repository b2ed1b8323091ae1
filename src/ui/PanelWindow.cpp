/*
 * Drives a dialog through the open state and canvas of Window, adding a scale punch on opening and
 * a shrink on closing. Only the shrink is kept in _sequence, because its callback hides the canvas
 * and must not outlast a reopening.
 */
#include "ui/PanelWindow.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"

namespace game {

void PanelWindow::AddBackgroundClickListener(std::function<void()> listener) {
    backgroundClickListeners_.push_back(backgroundClickAction.Subscribe(std::move(listener)));
}

void PanelWindow::Open(bool animate) {
    if (IsOpen()) {
        return;
    }
    // A shrink still running has to end before the window opens, or its HideCanvas callback would
    // fire on the reopened dialog.
    if (_sequence.IsActive()) {
        _sequence.Complete();
    }
    Window::Open(animate);
    if (_panel == nullptr) {
        return;
    }
    engine::GameObject& panel = _panel->GetGameObject();
    // The last close may have left the panel at half size, so the reset is needed even without
    // animation.
    panel.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (animate && AnimationActive()) {
        GetEngine()
            .GetTweens()
            .PunchScale(panel, kOpenPunch, kOpenPunchSeconds, kOpenPunchVibrato, kOpenPunchElasticity)
            .SetUpdate(true)
            .SetLink(GetGameObject());
    }
}

void PanelWindow::Close(bool animate) {
    if (!IsOpen()) {
        return;
    }
    // The state changes before the shrink starts: a second Close during it returns at the guard,
    // while an Open is accepted.
    SetIsOpen(false);
    CallOnCloseEvent();
    if (!AnimationActive() || !animate) {
        HideCanvas();
        return;
    }
    engine::TweenManager& tweens = GetEngine().GetTweens();
    _sequence = tweens.CreateSequence();
    if (_panel != nullptr) {
        _sequence.Append(
            tweens.Scale(_panel->GetGameObject(), kClosedScale, kCloseSeconds).SetEase(engine::Ease::InCirc));
    }
    // Without a panel the sequence holds just this callback, so the canvas is still hidden.
    _sequence.AppendCallback([this] { HideCanvas(); }).SetUpdate(true).SetLink(GetGameObject());
}

void PanelWindow::OnPointerClick(const engine::PointerEventData& eventData) {
    if (eventData.pointerEnter == &GetGameObject()) {
        backgroundClickAction.Raise();
    }
}

}  // namespace game
