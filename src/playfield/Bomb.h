// Bomb: the record on each pooled bomb-splash sprite (same index as Main's bombSplashObject): which brick's
// blast used the sprite last and with what power. A plain component without behaviour; the scene owns it.
#pragma once

#include "engine/Component.h"

namespace game {

class Main;
class UIManager;

class Bomb : public engine::ComponentOf<Bomb> {
public:
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    int brickInt = 0;  // brick whose blast used this sprite last
    double power = 0.0;
};

}  // namespace game
