// ToggleGroup: makes the toggles that name it mutually exclusive: turning one on turns the others off. With
// allowSwitchOff unset (the default) the player cannot turn the lit toggle off by clicking it again. Only
// toggles that are active in the scene count. Owned by its GameObject; main thread.
#pragma once

#include "engine/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    // Turns every other active toggle of the group off (notifying their listeners).
    void NotifyToggleOn(const Toggle& toggle);
    bool AnyOtherToggleOn(const Toggle& toggle) const;
};

}  // namespace engine
