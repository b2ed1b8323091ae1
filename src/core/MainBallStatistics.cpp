// Main's ball statistics: every kind's speed and power, the splash sizes, the ball cap, the strongest kind
// and the half-second speed keeper.

#include "core/Main.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "core/BallTypes.h"
#include "core/BrickType.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rigidbody2D.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "goals/Challenge.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "progression/BadgeNumbers.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Perks and boosts.
constexpr std::size_t kPowerPerk = 0;
constexpr std::size_t kSpeedPerk = 1;
constexpr std::size_t kBallCapPerk = 5;
constexpr std::size_t kPowerHungryBoost = 1;

constexpr int kLastBuyableKind = static_cast<int>(BallTypes::Proportional);

// Speed: e = 0.9945^level, per level + 0.38 (Demo 0.2) of base speed; the band factors by speed; the
// ball prestige divides by 2.5 per level; the display divides by 0.6.
constexpr float kSpeedLevelDecay = 0.9945f;
constexpr float kSpeedPerLevel = 0.38f;
constexpr float kDemoSpeedPerLevel = 0.2f;
constexpr float kVisibleSpeedScale = 0.6f;
constexpr double kBallPrestigeSpeedDivisor = 2.5;
constexpr double kBallPrestigePowerFactor = 5.0;
constexpr float kMegaCashBallSpeed = 2.5f;
constexpr int kBallCapBase = 50;

// Power: Cash and Poison grow by level / 2.3 x decay^level on top of the base, every other kind by
// 1.01^level x (level + 1) times the base.
constexpr double kAddedPowerDivisor = 2.3;
constexpr float kCashPowerDecay = 0.9967f;
constexpr float kPoisonPowerDecay = 0.9925f;
constexpr float kPowerGrowth = 1.01f;
constexpr float kPowerHungryFactor = 3.0f;
constexpr float kDefaultBadgeWeight = 0.2f;
constexpr float kDefaultMiniScatterShare = 0.4f;

// Stalled balls are relaunched.
constexpr float kStalledSpeed = 0.003f;
constexpr double kSpeedCheckSeconds = 0.5;

// The bound itself is excluded: a speed of exactly 20 falls into the 0.87 band.
struct SpeedBand {
    float below;
    float factor;
};
// The first entry whose bound exceeds the speed is used, so the bounds must stay in ascending
// order. A speed of 25 takes 0.87 and becomes 21.75; from 50 upward, kFastestBandFactor applies.
constexpr SpeedBand kSpeedBands[] = {{10.0f, 1.0f}, {20.0f, 0.94f}, {30.0f, 0.87f}, {50.0f, 0.77f}};
constexpr float kFastestBandFactor = 0.7f;

// Early-progress factor: for the first two worlds by kinds unlocked (1, 2, 3, more), then by the highest
// level ever reached.
constexpr float kFirstWorldAdjust[] = {1.45f, 1.25f, 1.1f, 1.0f};
constexpr float kSecondWorldAdjust[] = {1.3f, 1.15f, 1.05f, 1.0f};
struct LevelBand {
    double below;
    float factor;
};
constexpr LevelBand kLaterWorldAdjust[] = {{400.0, 1.0f}, {750.0, 0.95f}, {1500.0, 0.9f}, {3000.0, 0.85f}};
constexpr float kLaterWorldLastAdjust = 0.8f;

// A power of a single-precision base, in single precision.
float PowFloat(float base, int exponent) {
    // The power is computed in double and rounded to float once, at the end.
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// A prestigeCount of 0 is the first world and 1 the second. Two kinds unlocked in the first world
// give 1.25; a count outside 1 to 3, zero included, takes the last entry. In later worlds a
// highest level of 800 gives 0.9.
float EarlyProgressAdjust(int prestigeCount, int typesUnlocked, double highestLevelEver) {
    if (prestigeCount <= 1) {
        const float* table = prestigeCount <= 0 ? kFirstWorldAdjust : kSecondWorldAdjust;
        return typesUnlocked >= 1 && typesUnlocked <= 3 ? table[typesUnlocked - 1] : table[3];
    }
    for (const LevelBand& band : kLaterWorldAdjust) {
        if (highestLevelEver < band.below) {
            return band.factor;
        }
    }
    return kLaterWorldLastAdjust;
}

float SpeedBandFactor(float speed) {
    for (const SpeedBand& band : kSpeedBands) {
        if (speed < band.below) {
            return band.factor;
        }
    }
    return kFastestBandFactor;
}

bool IsActive(const engine::GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

}  // namespace

// Works in three stages: factors common to all kinds, then speed and power kind by kind, then the
// special cases that overwrite or scale those results. It finishes by pushing the figures into the
// balls in play. The special cases depend on the finished loop, so their place after it matters.
void Main::BallsStatCalc() {
    assert(cards != nullptr && boosts != nullptr && prestige != nullptr && perks != nullptr &&
           powerMap != nullptr && challenge != nullptr && ballData != nullptr && skillManager != nullptr &&
           "the ball statistics need the scene's managers");

    // Card factors: S on speed, A on power, R (rage) on power.
    float speedCardFactor = cards->cardActive[kCardBallSpeed] ? cards->Benefit(kCardBallSpeed) : 1.0f;
    float powerCardFactor = 1.0f;
    if (cards->cardActive[kCardBallPower]) {
        powerCardFactor = cards->Benefit(kCardBallPower) * cards->Mastery(kCardBallPower);
    }
    // The speed card's mastery strengthens power, not speed. From the second tier on, it adds a
    // further power factor, looked up by level minus kCardSecondTierOffset; the level test keeps
    // lower levels from reaching that subtraction.
    if (cards->cardActive[kCardBallSpeed]) {
        powerCardFactor *= cards->Mastery(kCardBallSpeed);
        const int level = cards->cardLevel[kCardBallSpeed];
        if (level >= kCardSecondTierFirstLevel) {
            powerCardFactor *=
                cards->cardSpeedBenefitPower[static_cast<std::size_t>(level - kCardSecondTierOffset)];
        }
    }
    if (cards->cardActive[kCardQualityControl]) {
        powerCardFactor =
            powerCardFactor * cards->Benefit(kCardQualityControl) * cards->Mastery(kCardQualityControl);
        // The cost of this card: power is multiplied, but the speed of every kind that uses the
        // card factor is halved.
        speedCardFactor = speedCardFactor * 0.5f;
    }
    const bool powerHungry = boosts->boostActive[kPowerHungryBoost];
    // The card alone is not enough; rage mode must be running as well, otherwise the factor is
    // neutral.
    const double rageFactor = cards->cardActive[kCardRageBattery] && cards->RageModeActive
                                  ? static_cast<double>(cards->Benefit(kCardRageBattery))
                                  : 1.0;

    ballSpeedAdjust =
        EarlyProgressAdjust(prestige->prestigeCount, ballData->ballTypesUnlocked, highestLevelEver);

    const float badgeSpeed = prestige->prestigeRewardBenefit[kBadgeBallSpeed];
    const float badgePower = prestige->prestigeRewardBenefit[kBadgeBallPower];
    const float perkSpeed = perks->perkBenefit[kSpeedPerk];
    const float perkPower = perks->perkBenefit[kPowerPerk];
    const float badgeWeight = cards->cardActive[kCardChallengeBadgePower]
                                  ? cards->Benefit(kCardChallengeBadgePower)
                                  : kDefaultBadgeWeight;
    const float appliedPowerCardFactor = powerHungry ? powerCardFactor * kPowerHungryFactor : powerCardFactor;
    float miniScatterShare = kDefaultMiniScatterShare;
    if (skillManager->SkillIsPurchased(kScatterFlyChildren)) {
        miniScatterShare = static_cast<float>(skillManager->GetSkillValue(
            kScatterFlyChildren, skillManager->GetSkillLevel(kScatterFlyChildren)));
    }

    const std::size_t kinds = ballData->ballAvailableInPool.size();
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        const auto type = static_cast<BallTypes>(kind);
        const double speedSkills = skillManager->GetBallSpeedMultiplier(type);
        const double damageSkills = skillManager->GetBallDamageMultiplier(type, BrickType::All);

        // Speed, in single precision.
        const int speedLevel = ballSpeedLevel[kind];
        const float decay = PowFloat(kSpeedLevelDecay, speedLevel);
        const float perLevel = type == BallTypes::Demo ? kDemoSpeedPerLevel : kSpeedPerLevel;
        // At level 10 with a base speed of 5, the inner part is 0.9945^10 x (5 + 10 x 0.38), about
        // 8.33, before the remaining factors. The decay slowly eats into the linear gain per
        // level.
        float speed = speedCardFactor *
                      (ballSpeedAdjust *
                       (decay * (ballData->baseSpeed[kind] + static_cast<float>(speedLevel) * perLevel))) *
                      badgeSpeed * perkSpeed;
        speed = speed * static_cast<float>(speedSkills);
        ballSpeed[kind] = speed;
        // Repeated on each pass, so the passes after Scatter's own pick up its finished speed,
        // with band and prestige included.
        ballSpeed[kMiniScatterBall] = ballSpeed[static_cast<std::size_t>(BallTypes::Scatter)];

        // The band is chosen from the speed before the prestige divisor, so a prestige does not
        // move a kind into a gentler band. Speed 25 at prestige 2 gives 25 x 0.87 / 6.25 = 3.48.
        const float band = SpeedBandFactor(speed);
        ballSpeedSpecificAdjust[kind] = band;
        const int ballPrestige = ballPrestigeInt[kind];
        const float prestigeDivisor =
            ballPrestige >= 1 ? static_cast<float>(std::pow(kBallPrestigeSpeedDivisor, ballPrestige)) : 1.0f;
        ballSpeed[kind] = speed * (band / prestigeDivisor);
        // Dividing out the early-progress and band factors hides both from the player, while the
        // prestige divisor remains visible. In the example above with an adjust of 1, the display
        // shows about 6.67.
        ballSpeedVisible[kind] = ballSpeed[kind] / kVisibleSpeedScale / ballSpeedAdjust / band;

        // Power, in double with the single-precision factors joining as they are.
        const double prestigePower =
            ballPrestige >= 1 ? std::pow(kBallPrestigePowerFactor, ballPrestige) : 1.0;
        const int powerLevel = ballPowerLevel[kind];
        double basePower = 0.0;
        // For Cash at level 23, the added part is 23 / 2.3 = 10 times 0.9967^23, about 9.27 on top
        // of the base. Another kind at level 9 gets 1.01^9 x 10, about 10.94 times its base. At
        // level 0 both formulas return the plain base power.
        if (type == BallTypes::Cash || type == BallTypes::Poison) {
            const float decayBase = type == BallTypes::Cash ? kCashPowerDecay : kPoisonPowerDecay;
            basePower = ballData->basePower[kind] + (static_cast<double>(powerLevel) / kAddedPowerDivisor) *
                                                        static_cast<double>(PowFloat(decayBase, powerLevel));
        } else {
            const float growth = PowFloat(kPowerGrowth, powerLevel) * static_cast<float>(powerLevel + 1);
            basePower = ballData->basePower[kind] * static_cast<double>(growth);
        }
        const float badges = badgeWeight * static_cast<float>(challenge->resourceBadges[kind]);
        // The closing + 1.0 keeps power unchanged when a kind has no badges or a power-map level
        // of 0. With weight 0.2, 5 badges and level 3, the term is 3 x 1 + 1, a factor of 4.
        const double value = basePower * static_cast<double>(appliedPowerCardFactor) *
                             static_cast<double>(badgePower) * static_cast<double>(perkPower) *
                             (powerMap->BallsPowerLevel[kind] * static_cast<double>(badges) + 1.0);
        ballPower[kind] =
            rageFactor * (prestigePower * value * static_cast<double>(static_cast<float>(damageSkills)));
        ballPower[kMiniScatterBall] =
            ballPower[static_cast<std::size_t>(BallTypes::Scatter)] * static_cast<double>(miniScatterShare);
    }

    // The assassin ball's speed comes from its card benefit instead of a speed level, and neither
    // a band nor a prestige divisor is applied.
    ballSpeed[kAssassinBall] =
        speedCardFactor * ballSpeedAdjust * badgeSpeed * cards->Benefit(kCardAssassinBall) * perkSpeed;
    ballSpeed[kMegaCashBall] = kMegaCashBallSpeed;

    // Scales a single kind's finished power. The mini scatter ball's share was taken inside the
    // loop, so specialising in Scatter does not carry over to it.
    if (cards->cardActive[kCardBallSpecialization]) {
        const int specialized = cards->ballSpecializationInt;
        if (specialized >= 0 && specialized <= kLastBuyableKind) {
            double& power = ballPower[static_cast<std::size_t>(specialized)];
            power = power * static_cast<double>(cards->Benefit(kCardBallSpecialization)) *
                    static_cast<double>(cards->Mastery(kCardBallSpecialization));
        } else {
            engine::Log::Warning("Specialised ball kind " + std::to_string(specialized) +
                                 " is outside 0-11; its card bonus is left out");
        }
    }

    // Comes after all other speed work because it replaces the results: the fastest unlocked kind
    // sets the speed for the others.
    if (boosts->LeadershipActive) {
        if (uiManager != nullptr) {
            uiManager->ShowLeadershipBestSpeedMark();
        }
        float bestSpeed = 0.0f;
        std::size_t bestKind = 0;
        for (std::size_t kind = 0; kind < static_cast<std::size_t>(ballData->ballsCoded); ++kind) {
            // The strict comparison keeps the lower kind on a tie and ignores speeds of zero.
            if (ballData->ballUnlocked[kind] && ballSpeed[kind] > bestSpeed) {
                bestSpeed = ballSpeed[kind];
                bestKind = kind;
            }
        }
        if (bestSpeed > 0.0f) {
            // The display figure has to divide by the band of the kind that supplied the speed,
            // not by each receiving kind's own band.
            const float visible =
                bestSpeed / kVisibleSpeedScale / ballSpeedAdjust / ballSpeedSpecificAdjust[bestKind];
            for (std::size_t kind = 0; kind < kKinds; ++kind) {
                ballSpeed[kind] = bestSpeed;
                ballSpeedVisible[kind] = visible;
            }
        }
        ballSpeed[kMiniScatterBall] = bestSpeed;
    }

    BallsStatsApply();
}

// Updates only active balls; the spawn code gives a slot its figures when it is next used. This
// changes the stored speed, not the body's velocity, which BallSpeedChecker adjusts on its next
// pass.
void Main::BallsStatsApply() {
    for (std::size_t slot = 0; slot < ballObject.size() && slot < ball.size(); ++slot) {
        Ball* pooled = ball[slot];
        if (!IsActive(ballObject[slot]) || pooled == nullptr) {
            continue;
        }
        assert(pooled->ballType >= 0 && pooled->ballType < static_cast<int>(kKindSlots) &&
               "a pool ball's kind is 0-11 or 17-19");
        const auto type = static_cast<std::size_t>(pooled->ballType);
        pooled->speed = ballSpeed[type];
        pooled->power = ballPower[type];
    }
}

void Main::SetSplashSize() {
    assert(cards != nullptr);
    const float factor = cards->cardActive[kCardSplashSize] ? cards->Benefit(kCardSplashSize) : 1.0f;
    // Each scale is derived from its unchanging base value, so repeated calls do not compound: a
    // base of 2 with factor 1.5 gives 3 every time.
    splashScale = factor * splashScaleBase;
    poisonSplashScale = factor * poisonSplashScaleBase;
    bombSplashScale = factor * bombSplashScaleBase;
    auto resize = [](const std::vector<engine::GameObject*>& pool, float scale) {
        for (engine::GameObject* object : pool) {
            if (object != nullptr) {
                object->GetTransform().SetLocalScale({scale, scale, 0.0f});
            }
        }
    };
    resize(splashObject, splashScale);
    resize(poisonSplashObject, poisonSplashScale);
    resize(bombSplashObject, bombSplashScale);
}

void Main::CalculateMaxBalls() {
    assert(cards != nullptr && prestige != nullptr && perks != nullptr);
    // Each bonus is cut to a whole number before the sum: 3.7 and 4.5 add 3 + 4, giving a cap of
    // 57 rather than 58.
    ballCountMax = kBallCapBase + static_cast<int>(prestige->prestigeRewardBenefit[kBadgeExtraBalls]) +
                   static_cast<int>(perks->perkBenefit[kBallCapPerk]);
    if (cards->cardActive[kCardMaxBalls]) {
        ballCountMax +=
            static_cast<int>(cards->Benefit(kCardMaxBalls)) + static_cast<int>(cards->Mastery(kCardMaxBalls));
    }
    // NewBall and DestroyBall change this counter step by step; here it is rebuilt from the active
    // balls of buyable kinds, so the comparison with the cap rests on what is really in the pool.
    ballCount = 0;
    for (std::size_t slot = 0; slot < ballObject.size() && slot < ball.size(); ++slot) {
        if (IsActive(ballObject[slot]) && ball[slot] != nullptr && ball[slot]->ballType <= kLastBuyableKind) {
            ++ballCount;
        }
    }
    if (ballCount > ballCountMax) {
        StartRoutine(kMaxBallExceededRoutine, MaxBallExceededFunction());
    }
}

// Kind 0 is the starting candidate without an unlock check, so it is also the answer when no other
// unlocked kind is stronger. Ties go to the lower kind.
int Main::HighestBallPower() const {
    assert(ballData != nullptr);
    std::size_t result = 0;
    for (std::size_t kind = 1; kind < ballData->ballUnlocked.size(); ++kind) {
        if (ballData->ballUnlocked[kind] && ballPower[kind] > ballPower[result]) {
            result = kind;
        }
    }
    return static_cast<int>(result);
}

void Main::BallSpeedChecker() {
    for (std::size_t slot = 0; slot < ballObject.size() && slot < ball.size(); ++slot) {
        Ball* pooled = ball[slot];
        engine::Rigidbody2D* body = slot < ballRB.size() ? ballRB[slot] : nullptr;
        if (!IsActive(ballObject[slot]) || pooled == nullptr || body == nullptr) {
            continue;
        }
        // A ball at almost no speed has no usable direction to scale, so it is restarted first.
        // The velocity is then read again below, which picks up the new direction.
        if (body->Velocity().Magnitude() < kStalledSpeed) {
            pooled->RestartMovement();
        }
        // Keeps the direction and corrects only the length: velocity (3, 4) with a Speed() of 10
        // becomes (6, 8).
        body->SetVelocity(body->Velocity().Normalized() * pooled->Speed());
    }
}

// Checks once at the start and then after each wait. The loop has no exit of its own, and the
// co_await is what returns control to the engine between passes; without it, the game would hang
// here.
engine::Routine Main::BallSpeedCheckerFunction() {
    for (;;) {
        BallSpeedChecker();
        co_await engine::Wait(kSpeedCheckSeconds);
    }
}

}  // namespace game
