/*
 * Arranges a list's rows in one pass over its children, with a running height that gives each row
 * its top and, at the end, the list its own height.
 */
#include "scene/RowStack.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace game {

void RowStack::Arrange() {
    auto* list = GetGameObject().GetComponent<engine::RectTransform>();
    if (list == nullptr) {
        return;
    }
    float height = 0.0f;
    bool first = true;
    for (const engine::Transform* child : GetGameObject().GetTransform().Children()) {
        engine::GameObject& row = child->GetGameObject();
        auto* rect = row.GetComponent<engine::RectTransform>();
        if (rect == nullptr || !row.ActiveSelf() || row.DestroyRequested()) {
            continue;
        }
        if (!first) {
            height += spacing;
        }
        first = false;
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->pivot = {0.5f, 1.0f};
        rect->anchoredPosition = {0.0f, -height};
        rect->sizeDelta.x = 0.0f;
        // Rows of 100 and 50 with spacing 10 land at 0 and -110, and the list becomes 160 tall.
        height += rect->sizeDelta.y;
    }
    list->sizeDelta.y = height;
}

}  // namespace game
