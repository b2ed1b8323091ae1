#include "playfield/GoldenLevelController.h"

namespace game {

// The grid lines follow with the stage overlays.
void GoldenLevelController::Play() {}

// The grid lines follow with the stage overlays.
void GoldenLevelController::Stop() {}

}  // namespace game
