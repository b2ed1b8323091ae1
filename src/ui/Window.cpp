#include "ui/Window.h"

#include "engine/GameObject.h"

namespace game {

void Window::Open(bool /*animate*/) {
    if (isOpen_) {
        return;
    }
    GetGameObject().SetActive(true);
    isOpen_ = true;
    CallOnOpenEvent();
}

void Window::Close(bool /*animate*/) {
    if (!isOpen_) {
        return;
    }
    GetGameObject().SetActive(false);
    isOpen_ = false;
    CallOnCloseEvent();
}

}  // namespace game
