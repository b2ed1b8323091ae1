// BurningFloor: the ember that a burning brick leaves where it was destroyed while "Fire walking on embers"
// is owned; Main creates each from a template at the brick. Its behaviour (it later hits the bricks that
// touched it) comes with the skill effect objects. Seconds of scaled game time.
#pragma once

#include "engine/Component.h"

namespace game {

class Main;
class SkillsManager;
class UIManager;

class BurningFloor : public engine::ComponentOf<BurningFloor> {
public:
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    SkillsManager* skillsManager = nullptr;
};

}  // namespace game
