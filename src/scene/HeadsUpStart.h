// HeadsUpStart: fills the heads-up labels (cash, gems, level) from the game state once play starts, until
// the save manager's load takes over that refresh through the interface manager's initialisation. A scene
// component on the interface manager's object; no clock.
#pragma once

#include "engine/Component.h"

namespace game {

class UIManager;

class HeadsUpStart : public engine::ComponentOf<HeadsUpStart> {
public:
    UIManager* uiManager = nullptr;  // scene reference

    void Start() override;
};

}  // namespace game
