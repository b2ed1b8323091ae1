/*
 * Enforces one lit toggle by scanning the scene's toggles for those whose group is this one; no
 * member list is kept.
 */
#include "engine/ToggleGroup.h"

#include "engine/Scene.h"
#include "engine/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(const Toggle& toggle) {
    for (Toggle* other : GetScene().FindObjectsOfType<Toggle>()) {
        if (other != &toggle && other->group.Get() == this) {
            // A toggle that is already off returns early, without an event.
            other->SetIsOn(false);
        }
    }
}

bool ToggleGroup::AnyOtherToggleOn(const Toggle& toggle) const {
    for (const Toggle* other : GetScene().FindObjectsOfType<Toggle>()) {
        if (other != &toggle && other->group.Get() == this && other->IsOn()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
