// Selectable: the base of interface controls the player operates (Button, Toggle, Slider). A control is
// usable when its interactable flag is set, it is active and enabled, and no enclosing CanvasGroup switches
// interaction off. A control that is not usable still catches the pointer (its graphic is hit, so nothing
// behind it is reached) but does nothing. Owned by its GameObject.
#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;

    bool IsInteractable() const;
};

}  // namespace engine
