// Main's fire and poison over time: the fire damage and the poison decay every second, and the spread of
// both to the nearest bricks. All four are routines on scaled game time, started by Initialization.
#include <cmath>
#include <cstddef>
#include <vector>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "ui/UIManager.h"

namespace game {
namespace {

constexpr std::size_t kFireKind = static_cast<std::size_t>(BallTypes::Fire);
constexpr std::size_t kPoisonKind = static_cast<std::size_t>(BallTypes::Poison);

// Seconds between two fire passes and between two decay passes.
constexpr double kTickSeconds = 1.0;
// A fire pass deals this share of the Fire kind's power.
constexpr double kFireShareOfPower = 0.5;
// Fire damage counts for this world's fire statistic only above this level.
constexpr double kFireStatisticFromLevel = 5.0;
constexpr double kPercent = 100.0;

// After the statistics: refreshes the brick's label and destroys it, with no ball as the cause, once its hit
// points are used up while it is active.
void RefreshAndCheck(Main& main, std::size_t brick) {
    const double hitpoints = main.brickHitpoints[brick];
    main.uiManager->brickText[brick]->text =
        Converter::Instance()->GetNumberIntoString(hitpoints, false, false);
    if (hitpoints <= static_cast<double>(Main::kBrickDestroyThreshold) &&
        main.brickObject[brick]->ActiveInHierarchy()) {
        main.BrickDestroy(static_cast<int>(brick), static_cast<int>(BallTypes::None));
    }
}

// One spread: every marked brick with hit points left (those marked during this spread included, once the
// walk reaches them) marks its nearest active non-gem brick that is not marked yet. `marks` is the burning
// or the poisoned flags; a newly poisoned brick never carries the friend bonus.
void SpreadToNearest(Main& main, std::vector<bool>& marks) {
    std::vector<int> ignoreList;
    for (std::size_t brick = 0; brick < main.brickObject.size(); ++brick) {
        if (marks[brick] && main.brickHitpoints[brick] > 0.0) {
            ignoreList.push_back(static_cast<int>(brick));
        }
    }
    for (std::size_t brick = 0; brick < main.brickObject.size(); ++brick) {
        if (!marks[brick] || !(main.brickHitpoints[brick] > 0.0)) {
            continue;
        }
        const int nearest = main.GetClosestBrick(static_cast<int>(brick), ignoreList);
        if (nearest == -1) {
            continue;
        }
        marks[static_cast<std::size_t>(nearest)] = true;
        main.BrickSpriteCheck(nearest);
        ignoreList.push_back(nearest);
    }
}

bool AnyActivePoisonedBrick(const Main& main) {
    for (std::size_t brick = 0; brick < main.brickObject.size(); ++brick) {
        if (main.brickPoisonBool[brick] && main.brickObject[brick]->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

}  // namespace

engine::Routine Main::BrickFireDamage() {
    for (;;) {
        co_await engine::Wait(kTickSeconds);
        // A brick destroyed here can end the stage; the numbers then belong to the next stage's bricks.
        const unsigned int generation = stageGeneration;
        for (std::size_t brick = 0; brick < brickObject.size() && stageGeneration == generation; ++brick) {
            if (!brickFireBool[brick] || !(brickHitpoints[brick] > 0.0)) {
                continue;
            }
            const bool shielded = shieldBrickBool[brick];
            double power = ballPower[kFireKind] * kFireShareOfPower;
            if (brickPoisonBool[brick]) {
                const double poisonPower = ballPower[kPoisonKind];
                double extra = power * poisonPower - power;
                if (shielded) {
                    extra *= static_cast<double>(shieldBrickDmgModifier);
                }
                const double poisonCredit = std::fmin(extra, brickHitpoints[brick]);
                if (poisonCredit > 0.0) {
                    damageCausedByPoisonThisWorld += poisonCredit;
                }
                float cardBonus = 1.0f;
                if (cards->cardActive[kCardPoisonDamage]) {
                    cardBonus = cards->Benefit(kCardPoisonDamage) * cards->Mastery(kCardPoisonDamage);
                }
                if (cards->cardActive[kCardPoisonedBricks]) {
                    cardBonus *= cards->Mastery(kCardPoisonedBricks);
                }
                poisonDamageCardBonus = cardBonus;
                power *= poisonPower * static_cast<double>(poisonDamageCardBonus);
                power *= PoisonFriendFactor(brick);
            }
            if (shielded) {
                power *= static_cast<double>(shieldBrickDmgModifier);
            }

            const double credit = TakeHitpoints(brick, power);
            damageCausedByFireTotal += credit;
            ballDamageDealtThisWorld[kFireKind] += credit;
            ballDamageDealtTotal[kFireKind] += credit;
            if (currentLevel > kFireStatisticFromLevel) {
                damageCausedByFireThisWorld += credit;
            }
            missions->AddMissionProgress(kMissionFireDamage, power);
            pass->AddPassMissionProgress(kPassFireDamage, power);
            RefreshAndCheck(*this, brick);
        }
    }
}

engine::Routine Main::BrickFireSpawnToNearest() {
    // The delay is this routine's for its whole life: a Fire skill bought later counts from the next start.
    const float delay = skillManager->GetDelay(BallTypes::Fire);
    if (!(delay > 0.0f)) {
        co_return;  // no delay owned: fire never spreads
    }
    for (;;) {
        co_await engine::Wait(static_cast<double>(delay));
        SpreadToNearest(*this, brickFireBool);
    }
}

engine::Routine Main::BrickPoisonDamage() {
    for (;;) {
        co_await engine::Wait(kTickSeconds);
        const double decay = skillManager->GetBallPoisonDecay();
        if (!(decay > 0.0)) {
            continue;
        }
        const unsigned int generation = stageGeneration;
        for (std::size_t brick = 0; brick < brickObject.size() && stageGeneration == generation; ++brick) {
            if (!brickPoisonBool[brick] || !(brickHitpoints[brick] > 0.0)) {
                continue;
            }
            double power = decay / kPercent * brickHitpoinsFull[brick];
            power *= PoisonFriendFactor(brick);
            if (shieldBrickBool[brick]) {
                power *= static_cast<double>(shieldBrickDmgModifier);
            }
            const double credit = TakeHitpoints(brick, power);
            damageCausedByPoisonDecayThisWorld += credit;
            damageCausedByPoisonThisWorld += credit;
            damageCausedByPoisonTotal += credit;
            RefreshAndCheck(*this, brick);
        }
    }
}

engine::Routine Main::BrickPoisonSpawnToNearest() {
    for (;;) {
        const SkillsManager& skills = *skillManager;
        if (skills.SkillIsPurchased(kPoisonPoisonSpread)) {
            PoisonSpread = static_cast<float>(skills.GetOwnedSkillValue(kPoisonPoisonSpread));
        }
        co_await engine::Wait(static_cast<double>(PoisonSpread));
        if (skillManager->SkillIsPurchased(kPoisonPoisonSpread) && AnyActivePoisonedBrick(*this)) {
            SpreadToNearest(*this, brickPoisonBool);
        }
    }
}

}  // namespace game
