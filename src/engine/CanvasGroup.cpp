/*
 * Combines the enabled canvas groups on an object and all its ancestors: alphas multiply, while
 * one group that refuses interaction or raycasts is enough to refuse for the whole subtree. With
 * no enabled group the results are 1 and true.
 */
#include "engine/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

namespace {

template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* node = &object.GetTransform(); node != nullptr; node = node->Parent()) {
        // One object may carry several groups, and each of them counts.
        for (CanvasGroup* group : node->GetGameObject().GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                visit(*group);
            }
        }
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float product = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Each alpha is limited to 0..1 before multiplying, so 0.5 under 0.5 gives 0.25 and a
        // parent of 2 cannot brighten its children.
        product *= group.alpha > 0.0f ? std::min(group.alpha, 1.0f) : 0.0f;
    });
    return product;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
