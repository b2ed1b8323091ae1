// Splash: the record on each pooled splash sprite (Main's splash, same index as splashObject): which ball's
// hit used the sprite last and with what power. A plain component without behaviour; the scene owns it.
#pragma once

#include "engine/Component.h"

namespace game {

class Main;
class UIManager;

class Splash : public engine::ComponentOf<Splash> {
public:
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    int ballInt = 0;  // pool slot of the ball whose hit used this splash last
    double power = 0.0;
};

}  // namespace game
