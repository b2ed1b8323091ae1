/*
 * Decides whether a control responds right now, asking the enclosing groups last, after its own
 * state.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(GetGameObject());
}

}  // namespace engine
