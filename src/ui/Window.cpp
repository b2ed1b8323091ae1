/*
 * Keeps a window's open flag, its visibility and its events in step: the picture changes first,
 * then the flag, then the event is raised.
 */
#include "ui/Window.h"

#include "core/Main.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace game {

void Window::Awake() {
    _canvas = GetComponent<engine::Canvas>();
    if (_canvas != nullptr) {
        _canvas->SetEnabled(false);
    }
    isOpen_ = false;
}

void Window::Open(bool /*animate*/) {
    if (isOpen_) {
        return;
    }
    // The flag is set after this call, because switching on an inactive object can run Awake,
    // which clears it.
    ShowCanvas();
    isOpen_ = true;
    CallOnOpenEvent();
}

void Window::Close(bool /*animate*/) {
    if (!isOpen_) {
        return;
    }
    HideCanvas();
    // Cleared before the event, so a subscriber that calls Close again returns at the guard.
    isOpen_ = false;
    CallOnCloseEvent();
}

void Window::ShowCanvas() {
    engine::GameObject& object = GetGameObject();
    if (!object.ActiveSelf()) {
        object.SetActive(true);
    }
    // Enabled after activation, since Awake disables the canvas.
    if (engine::Canvas* canvas = OwnCanvas()) {
        canvas->SetEnabled(true);
    }
}

void Window::HideCanvas() {
    if (engine::Canvas* canvas = OwnCanvas()) {
        canvas->SetEnabled(false);
    } else {
        GetGameObject().SetActive(false);
    }
}

bool Window::AnimationActive() {
    const Main* main = Main::Instance();
    return main != nullptr && main->uiAnimationActive;
}

engine::Canvas* Window::OwnCanvas() {
    if (_canvas == nullptr) {
        _canvas = GetComponent<engine::Canvas>();
    }
    return _canvas;
}

}  // namespace game
