// TicketsType_Enum: the nine ticket kinds; the per-kind ticket arrays of Tickets are indexed by them.
#pragma once

namespace game {

enum class TicketsType_Enum : int {
    Leadership = 0,
    PowerHungry = 1,
    CashWindfall = 2,
    NoShields = 3,
    UnlockBall1 = 4,
    UnlockBall2 = 5,
    ChangeOptions = 6,
    AdsX2 = 7,
    ChangePerks = 8,
};

}  // namespace game
