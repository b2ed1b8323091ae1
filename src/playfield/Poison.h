// Poison: the record on each pooled poison-splash sprite (Main's poison, same index as poisonSplashObject):
// which ball's poison splash used the sprite last and with what power. A plain component without
// behaviour; the scene owns it.
#pragma once

#include "engine/Component.h"

namespace game {

class Main;
class UIManager;

class Poison : public engine::ComponentOf<Poison> {
public:
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    int ballInt = 0;  // pool slot of the ball whose poison splash used this sprite last
    double power = 0.0;
};

}  // namespace game
