/*
 * Stops the gift component's own routines when it is initialized again.
 */
#include "goals/DailyGift.h"

namespace game {

void DailyGift::Initialization() {
    StopAllRoutines();
}

}  // namespace game
