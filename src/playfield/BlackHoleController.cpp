#include "playfield/BlackHoleController.h"

namespace game {

// The overlay and its fade follow with the stage overlays.
void BlackHoleController::Play() {}

}  // namespace game
