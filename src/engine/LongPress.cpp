/*
 * Keeps the listeners' connections with the component, and raises the event only while active and
 * enabled.
 */
#include "engine/LongPress.h"

namespace engine {

void LongPress::AddListener(std::function<void()> listener) {
    listeners_.push_back(onLongPress.Subscribe(std::move(listener)));
}

void LongPress::Fire() {
    if (IsActiveAndEnabled()) {
        onLongPress.Raise();
    }
}

}  // namespace engine
