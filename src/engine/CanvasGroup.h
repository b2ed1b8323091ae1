// CanvasGroup: settings for a whole subtree of the interface: an alpha multiplied into everything drawn
// below it, whether its selectables can be used (interactable) and whether its elements catch the pointer
// at all (blocksRaycasts). Groups nest: alphas multiply, and any enclosing group that is not interactable or
// does not block switches that off for the subtree. Only enabled groups count. Owned by its GameObject.
#pragma once

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1.0f;  // 0..1; values outside count as the nearest end
    bool interactable = true;
    bool blocksRaycasts = true;

    // Over the enabled groups on an object and its ancestors.
    static float GroupAlpha(const GameObject& object);
    static bool GroupsAllowInteraction(const GameObject& object);
    static bool GroupsBlockRaycasts(const GameObject& object);
};

}  // namespace engine
