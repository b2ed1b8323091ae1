/*
 * Builds the ball tables from constants, brings the saved unlock state into line and draws the two
 * kinds offered next. Initialization repairs the saved state before building anything, since the
 * slot picks index the speed and power grids; it then fills grids, texts and prices and copies
 * each kind's picked cell into its base values. Draws come from a pool that BallsAvailableFunction
 * rebuilds from the unlock flags and the unlocked count, so those two must agree beforehand. The
 * prestige reference must be set before Initialization runs.
 */
#include "playfield/BallData.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "playfield/BallKindTable.h"
#include "progression/Prestige.h"

namespace game {

namespace table = ball_kind_table;

// The loops below index the constant tables with BallData's own counts, so a size mismatch has to
// stop the build.
static_assert(table::kKinds == BallData::kKinds && table::kSlots == BallData::kUnlockSlots);

void BallData::Initialization() {
    ballUnlocked[0] = true;
    // Basic's flag has just been set, so a count of 0 becomes 1 to match it; otherwise
    // RepairSavedState would log a warning for a fresh state.
    if (ballTypesUnlocked == 0) {
        ballTypesUnlocked = 1;
    }
    ballsCoded = static_cast<int>(kKinds);
    const bool offerOutOfRange = RepairSavedState();

    // Ends at the mega cash ball, which leaves the mini scatter ball's scene radius untouched; the
    // mega cash entry gets its own value further down.
    for (std::size_t kind = 0; kind <= static_cast<std::size_t>(kMegaCashBall); ++kind) {
        ballColliderRadius[kind] = table::kKindColliderRadius;
    }

    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        ballSpeedAdjuster[kind] = table::kKindEntries[kind].speedFactor;
        ballPowerAdjuster[kind] = table::kKindEntries[kind].powerFactor;
        ballAvailableMinimumInt[kind] = table::kKindEntries[kind].minimumSlot;
    }
    slotSpeedAdjuster = table::kSlotSpeedFactor;
    slotPowerAdjuster = table::kSlotPowerFactor;

    // A cell multiplies kind and slot factors: Sniper at slot 2 gets speed 1.25 x 0.6 x 1.2 = 0.9
    // and power 1.05 x 15 = 15.75.
    for (std::size_t kind = 0; kind < ballAvailableInPool.size(); ++kind) {
        for (std::size_t slot = 0; slot < ballSpeedAdjuster.size(); ++slot) {
            ballSpeedArray[kind][slot] =
                ballSpeedAdjuster[kind] * table::kGridSpeedScale * slotSpeedAdjuster[slot];
            const float power = ballPowerAdjuster[kind] * slotPowerAdjuster[slot];
            ballPowerArray[kind][slot] = static_cast<double>(power);
        }
    }
    // Must follow the grid loop, whose cells it overwrites. Poison at slot 5 takes
    // kPoisonPower[3], which is 2.1, while its slots 0 and 1 keep the computed 1 and 4.
    for (std::size_t slot = table::kPoisonFirstFixedSlot; slot < kUnlockSlots; ++slot) {
        ballPowerArray[table::kPoisonKind][slot] = table::kPoisonPower[slot - table::kPoisonFirstFixedSlot];
    }
    for (std::size_t slot = table::kCashFirstFixedSlot; slot < kUnlockSlots; ++slot) {
        ballPowerArray[table::kCashKind][slot] = table::kCashPower[slot - table::kCashFirstFixedSlot];
    }

    const engine::Localization& localization = GetEngine().GetLocalization();
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        ballName[kind] = localization.Get(table::kKindEntries[kind].nameTerm);
        ballDescription[kind] = localization.Get(table::kKindEntries[kind].descriptionTerm);
        baseSize[kind] = table::kKindSize;
    }
    baseSpeed[0] = ballSpeedArray[0][0];
    basePower[0] = ballPowerArray[0][0];

    CalculateBallUnlockCosts();

    for (const table::InternalKindEntry& entry : table::kInternalKinds) {
        const bool named = entry.nameTerm != table::kNoTerm;
        ballName[entry.kind] = named ? localization.Get(entry.nameTerm) : std::string();
        ballDescription[entry.kind] = named ? localization.Get(entry.descriptionTerm) : std::string();
        baseSize[entry.kind] = entry.size;
        baseSpeed[entry.kind] = entry.speed;
        basePower[entry.kind] = entry.power;
    }
    ballColliderRadius[kMegaCashBall] = table::kMegaCashColliderRadius;
    ballColliderRadius[kAssassinBall] = table::kAssassinColliderRadius;

    // Needs the finished grids, fixed rows included, and the repaired slot picks.
    AssignBallArrayValues();

    auto offeredButUnlocked = [this](int kind) {
        return kind >= 0 && kind < static_cast<int>(kKinds) && ballUnlocked[static_cast<std::size_t>(kind)];
    };
    // Basic is unlocked by now, so an offer still at its default 0 counts as stale and a fresh
    // state gets its first draw. One stale offer redraws both, while a pair of locked kinds
    // survives a change of language.
    const bool offerStale = offerOutOfRange || offeredButUnlocked(ballCurrentlyAvailableInt1) ||
                            offeredButUnlocked(ballCurrentlyAvailableInt2);
    if (offerStale && ballTypesUnlocked < ballsCoded) {
        PickNewBalls();
    }
}

void BallData::CalculateBallUnlockCosts() {
    assert(prestige != nullptr && "BallData needs the scene's Prestige");
    // At prestige 2 a new ball at slot 0 goes from 3 to 6 and its speed level from 5 to 6, but its
    // power level stays at 10.
    const auto& early = prestige->prestigeCount >= table::kDearerPricesFromPrestige ? table::kLaterPrices
                                                                                    : table::kEarlyPrices;
    for (std::size_t slot = 0; slot < kUnlockSlots; ++slot) {
        if (slot < table::kVariantSlots) {
            baseNewBallCost[slot] = early[slot].newBall;
            baseSpeedCost[slot] = early[slot].speedLevel;
            basePowerCost[slot] = early[slot].powerLevel;
        } else {
            // The shared prices start at slot 5, so slot 5 reads entry 0 (4e11) and slot 11 reads
            // entry 6 (1.1e50).
            const double price = table::kSharedPrices[slot - table::kVariantSlots];
            baseNewBallCost[slot] = price;
            baseSpeedCost[slot] = price;
            basePowerCost[slot] = price;
        }
    }
}

void BallData::AssignBallArrayValues() {
    for (std::size_t kind = 0; kind < static_cast<std::size_t>(ballsCoded); ++kind) {
        // The pick is used directly as a grid column. Splash picked at slot 1 gets speed 0.75 x
        // 0.6 x 1.1 = 0.495 and power 4.
        const int slot = ballSlotPicked[kind];
        assert(slot >= 0 && slot < static_cast<int>(kUnlockSlots) && "slot picks are 0-11");
        baseSpeed[kind] = ballSpeedArray[kind][static_cast<std::size_t>(slot)];
        basePower[kind] = ballPowerArray[kind][static_cast<std::size_t>(slot)];
    }
}

void BallData::BallsAvailableFunction() {
    ballUnlocked[0] = true;
    for (std::size_t kind = 0; kind < static_cast<std::size_t>(ballsCoded); ++kind) {
        // With Basic and Splash unlocked the count is 2, so Sniper, Poison and Demo enter the
        // pool; Scatter, with minimum 3, waits for one more unlock.
        ballAvailableInPool[kind] = !ballUnlocked[kind] && ballAvailableMinimumInt[kind] <= ballTypesUnlocked;
    }
    AssignBallArrayValues();
}

void BallData::PickNewBalls() {
    BallsAvailableFunction();
    // The flags tell which offers this call has drawn, so they are cleared before any early
    // return.
    ball1PickedTemp = false;
    ball2PickedTemp = false;
    if (ballTypesUnlocked >= ballsCoded) {
        return;
    }
    const int first = DrawAvailableKind(-1);
    if (first < 0) {
        engine::Log::Warning("No ball kind can be offered; the offers keep their kinds");
        return;
    }
    ballCurrentlyAvailableInt1 = first;
    ball1PickedTemp = true;
    // With 11 of 12 kinds unlocked the first offer took the last locked one, so the call ends here
    // without the warning a failed second draw would log.
    if (ballTypesUnlocked >= ballsCoded - 1) {
        return;
    }
    // The first draw does not leave the pool, so it is excluded by number to keep the two offers
    // different.
    const int second = DrawAvailableKind(first);
    if (second < 0) {
        engine::Log::Warning("Only one ball kind can be offered; the second offer keeps its kind");
        return;
    }
    ballCurrentlyAvailableInt2 = second;
    ball2PickedTemp = true;
}

bool BallData::IsBallUnlocked(int type) const {
    assert(type >= 0 && type < static_cast<int>(kKinds) && "ball kinds are 0-11");
    return ballUnlocked[static_cast<std::size_t>(type)];
}

bool BallData::RepairSavedState() {
    constexpr int kLastSlot = static_cast<int>(kUnlockSlots) - 1;
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const int slot = ballSlotPicked[kind];
        if (slot < 0 || slot > kLastSlot) {
            const int safeSlot = std::clamp(slot, 0, kLastSlot);
            engine::Log::Warning("Slot pick " + std::to_string(slot) + " of ball kind " +
                                 std::to_string(kind) + " is outside 0-11; using slot " +
                                 std::to_string(safeSlot));
            ballSlotPicked[kind] = safeSlot;
        }
    }

    // The flags win over the stored count, because the count decides which minimum slots are
    // reached and when drawing stops. Basic's flag must already be set, or it would be missing
    // from the total.
    const int unlockedKinds = static_cast<int>(std::count(ballUnlocked.begin(), ballUnlocked.end(), true));
    if (ballTypesUnlocked != unlockedKinds) {
        engine::Log::Warning("Ball kinds unlocked " + std::to_string(ballTypesUnlocked) + " disagrees with " +
                             std::to_string(unlockedKinds) + " unlocked kinds; using " +
                             std::to_string(unlockedKinds));
        ballTypesUnlocked = unlockedKinds;
    }

    bool offerOutOfRange = false;
    for (int* offer : {&ballCurrentlyAvailableInt1, &ballCurrentlyAvailableInt2}) {
        if (*offer < 0 || *offer >= static_cast<int>(kKinds)) {
            engine::Log::Warning("Offered ball kind " + std::to_string(*offer) +
                                 " is outside 0-11; the offers are drawn again");
            *offer = 0;
            offerOutOfRange = true;
        }
    }
    return offerOutOfRange;
}

int BallData::DrawAvailableKind(int excluded) {
    std::vector<int> eligible;
    // Collecting the eligible kinds first gives each the same chance despite gaps: from kinds 2, 3
    // and 4, a pick of 1 yields kind 3. Passing -1 excludes nothing, as no index is negative.
    for (std::size_t kind = 0; kind < ballAvailableInPool.size(); ++kind) {
        if (ballAvailableInPool[kind] && static_cast<int>(kind) != excluded) {
            eligible.push_back(static_cast<int>(kind));
        }
    }
    if (eligible.empty()) {
        return -1;
    }
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(eligible.size()));
    return eligible[static_cast<std::size_t>(pick)];
}

}  // namespace game
