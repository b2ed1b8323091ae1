// Finding a named object anywhere below a root, depth-first in hierarchy order, for tests that reach into
// the panels the scene builds. Header-only.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace testsupport {

inline engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* child : root.GetTransform().Children()) {
        engine::GameObject& object = child->GetGameObject();
        if (object.Name() == name) {
            return &object;
        }
        if (engine::GameObject* found = FindDescendant(object, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace testsupport
