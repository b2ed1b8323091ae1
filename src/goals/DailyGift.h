// DailyGift: the gift the player may collect once a day. One per scene, created with it. `lastGiftDate`
// is the trusted local date-time of the last collected gift (0001-01-01 before the first).
#pragma once

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace game {

class DailyGift : public engine::ComponentOf<DailyGift> {
public:
    // Called next to last after a load and after a new game: stops this component's routines.
    void Initialization();

    // Saved state.
    engine::DateTime lastGiftDate;
    int dailyGiftsCollected = 0;

    // A gift can be claimed now.
    bool dailyGiftAvailableBool = false;
};

}  // namespace game
