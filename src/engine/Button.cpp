/*
 * Listeners added here stay subscribed through connections the button keeps, and clicking a
 * non-interactable button raises nothing.
 */
#include "engine/Button.h"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
    listeners_.push_back(onClick.Subscribe(std::move(listener)));
}

void Button::Click() {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

}  // namespace engine
