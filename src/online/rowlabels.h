// Finding a row's parts among its children by name, for rows that are copied from a template.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game::row_labels {

// The first component T on a direct child named `name` of `row`; null when there is none.
template <typename T>
T* ChildPart(const engine::GameObject& row, std::string_view name) {
    for (const engine::Transform* child : row.GetTransform().Children()) {
        if (child->GetGameObject().Name() == name) {
            return child->GetGameObject().GetComponent<T>();
        }
    }
    return nullptr;
}

}  // namespace game::row_labels
