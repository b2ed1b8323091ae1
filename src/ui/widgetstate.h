// The small state changes the panel owners make to the scene objects they hold: each takes a pointer the
// scene may not have set (a panel built without that part, or a test scene without it) and does nothing
// then. Shared by the interface manager, the collection panels and the prestige panels; the scene owns the
// objects. No clock.
#pragma once

#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/Window.h"

namespace game::widget_state {

// A control that cannot be used is drawn faded to this alpha.
inline constexpr float kDisabledButtonAlpha = 0.45f;

inline void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

inline void SetText(engine::Text* label, std::string text) {
    if (label != nullptr) {
        label->text = std::move(text);
    }
}

inline void SetColor(engine::Text* label, engine::Color color) {
    if (label != nullptr) {
        label->color = color;
    }
}

inline void SetColor(engine::Image* image, engine::Color color) {
    if (image != nullptr) {
        image->color = color;
    }
}

inline bool IsOpen(const Window* window) {
    return window != nullptr && window->IsOpen();
}

inline void CloseIfOpen(Window* window) {
    if (IsOpen(window)) {
        window->Close();
    }
}

// Whether the button takes clicks; one that does not is drawn faded (its own image, if it has one).
inline void SetInteractable(engine::Button* button, bool interactable) {
    if (button == nullptr) {
        return;
    }
    button->interactable = interactable;
    if (auto* image = button->GetGameObject().GetComponent<engine::Image>()) {
        image->SetAlpha(interactable ? 1.0f : kDisabledButtonAlpha);
    }
}

}  // namespace game::widget_state
