// Brick hits, brick destruction and area damage of Main.
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "collection/Boosts.h"
#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/CalculatePercentageDamage.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "playfield/Ball.h"
#include "playfield/BrickAnimation.h"
#include "playfield/BurningFloor.h"
#include "playfield/ChainLightning.h"
#include "playfield/Poison.h"
#include "playfield/Splash.h"
#include "playfield/SplashManager.h"
#include "playfield/Stages.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Brick kinds.
constexpr int kPinkBrick = 2;
constexpr int kBlueBrick = 1;

// Single-precision factors of the rules.
constexpr float kBombPowerFactor = 0.6f;
// Scales bombSplashScale into the radius of a blast's overlap query in BrickDestroy: a scale of 2
// reaches 1.62 units from the brick's centre.
constexpr float kAreaRadiusFactor = 0.81f;
// Each chained brick takes this share of the damage the struck brick has built up by then, shield
// and critical factors included: a hit of 100 sends 30 to every other brick of the chain.
constexpr float kLightningChainPowerFactor = 0.3f;
// Applies to the pink kind; the blue kind uses the factor below, and other kinds take a
// Proportional hit unscaled.
constexpr double kProportionalPinkFactor = 25.0;
constexpr double kProportionalBlueFactor = 2.0;
constexpr float kLightningVisualSeconds = 0.2f;
// Upper bound that starts the nearest-brick search. A brick at this distance or farther would
// never be picked.
constexpr float kClosestBrickStart = 100000.0f;

// Break-effect templates by brick kind (0-2), then these.
constexpr std::size_t kCashBrickEffect = 3;
// These values index brickExplosionParticleEffect, so they must match the order in which that list
// is filled. BrickDestroy bounds-checks the index and skips null entries.
constexpr std::size_t kBombBrickEffect = 5;
constexpr std::size_t kGoldenLevelEffect = 6;

// The kinds whose hits report the per-kind hit event here; the Proportional kind has its own event.
constexpr int kFirstHitEventKind = static_cast<int>(BallTypes::Basic);
// BrickHit tests first to last as an inclusive range, so the order of the BallTypes enumerators
// decides which kinds report a hit. Inserting or moving an enumerator can change that set.
constexpr int kLastHitEventKind = static_cast<int>(BallTypes::Lightning);

// For events that have a mission but no pass counterpart; Report feeds both trackers.
void ReportMission(Main& main, int mission, double amount = 1.0) {
    main.missions->AddMissionProgress(mission, amount);
}

// Mission and pass numbers are separate sets, so callers pass one of each. Both trackers receive
// the same amount.
void Report(Main& main, int mission, int passMission, double amount = 1.0) {
    main.missions->AddMissionProgress(mission, amount);
    main.pass->AddPassMissionProgress(passMission, amount);
}

// The next slot of a pooled effect's ring.
int NextInRing(int cursor, std::size_t poolSize) {
    // With a pool of 3 the cursor runs 0, 1, 2, 0. An empty pool gives 0, which is still no valid
    // slot, so callers test for emptiness before indexing.
    const int next = cursor + 1;
    return next >= static_cast<int>(poolSize) ? 0 : next;
}

// The comparison is inclusive: a brick sitting exactly on the threshold counts as used up.
bool ThresholdReached(double hitpoints) {
    return hitpoints <= static_cast<double>(Main::kBrickDestroyThreshold);
}

// Adds to the slot instead of overwriting it, so several payouts made while the timer stands on
// one slot accumulate.
void AddToCashRate(Main& main, double value) {
    assert(main.timer >= 0 && static_cast<std::size_t>(main.timer) < main.cashPerSecArray.size() &&
           "the cash-rate slot is one of the ring's");
    main.cashPerSecArray[static_cast<std::size_t>(main.timer)] += value;
}

// Accepts BallTypes values as well as internal kinds such as kAssassinBall. Callers pass hit
// points really removed or about to be removed, not raw power, so overkill does not inflate the
// shares.
void CreditBallDamage(Main& main, int kind, double amount) {
    assert(kind >= 0 && static_cast<std::size_t>(kind) < Main::kKindSlots && "a ball kind or internal kind");
    main.ballDamageDealtThisWorld[static_cast<std::size_t>(kind)] += amount;
    main.ballDamageDealtTotal[static_cast<std::size_t>(kind)] += amount;
}

engine::Vector3 BrickPosition(const Main& main, std::size_t brick) {
    return main.brickObject[brick]->GetTransform().Position();
}

void HitAnimation(int brickInt) {
    // Without an animation instance the hit simply goes unanimated.
    if (BrickAnimation* animation = BrickAnimation::Instance()) {
        animation->BrickHitAnimation(brickInt);
    }
}

}  // namespace

// Brick hit rules
// -------------------------------------------------------------------------------------------------------

double Main::PoisonFriendFactor(std::size_t brick) const {
    // Returns the neutral factor 1.0 unless the brick carries the friend mark and the skill is
    // owned. Ownership is looked up on each call, so buying the skill also strengthens poison that
    // was marked earlier.
    if (!brickPoisonFriendBonus[brick] || !skillManager->SkillIsPurchased(kBasicFriendBonus)) {
        return 1.0;
    }
    return skillManager->GetOwnedSkillValue(kBasicFriendBonus);
}

// Removes up to power hit points, never going below zero, and returns what was really taken. With
// 100 left, a power of 30 leaves 70 and returns 30; a power of 150 leaves 0 and returns 100. The
// result is never negative, so callers can credit it directly.
double Main::TakeHitpoints(std::size_t brick, double power) {
    double& hitpoints = brickHitpoints[brick];
    if (power >= hitpoints) {
        const double taken = hitpoints > 0.0 ? hitpoints : 0.0;
        hitpoints = 0.0;
        return taken;
    }
    hitpoints -= power;
    return power > 0.0 ? power : 0.0;
}

// Resolves one touch of a brick. The damage is first scaled by friend, Demo, critical and poison
// rules; then a tap subtracts it directly, while a ball hit passes through shield and kind rules,
// TakeHitpoints and the kind's own action. Last come the label and, if the hit points are used up,
// BrickDestroy. For a Cash hit ballDamage is not damage but the share of the brick's hit points
// paid out as cash. The ballInt must be a valid pool slot even for taps.
void Main::BrickHit(int brickInt, double ballDamage, int ballInt, int BallType, bool friendBonusMarked,
                    int enrageLevel, bool enraged, bool tapBool) {
    assert(brickInt >= 0 && static_cast<std::size_t>(brickInt) < brickObject.size() && "a brick number");
    assert(ballInt >= 0 && static_cast<std::size_t>(ballInt) < ball.size() && "a pool slot");
    const auto brick = static_cast<std::size_t>(brickInt);
    // BrickDestroy raises stageGeneration before it calls NextLevel, so comparing with this copy
    // tells whether something triggered by this hit ended the stage. After that, the same brick
    // number belongs to the next layout.
    const unsigned int generation = stageGeneration;
    const Cards& cardState = *cards;
    const SkillsManager& skills = *skillManager;
    const bool gemBrick = brickGemBool[brick];
    const bool shielded = shieldBrickBool[brick];
    // A mini scatter ball is no pool ball: its slot number is the template's and says nothing about it.
    const int hitterKind =
        BallType == kMiniScatterBall ? kMiniScatterBall : ball[static_cast<std::size_t>(ballInt)]->ballType;
    double damage = ballDamage;

    // Events of the touch.
    if (tapBool && !gemBrick) {
        // The tap test comes first, so a tap never counts as a ball hit. Gem bricks report neither
        // event.
        ReportMission(*this, MissionTapBrick(brickTypeInt[brick]));
        ReportMission(*this, kMissionTapAnyBrick);
    } else if (!gemBrick && BallType >= kFirstHitEventKind && BallType <= kLastHitEventKind) {
        Report(*this, MissionBallHit(BallType), PassBallHit(BallType));
    }

    if (friendBonusMarked) {
        damage *= skills.GetOwnedSkillValue(kBasicFriendBonus);
    }

    if (BallType == static_cast<int>(BallTypes::Demo)) {
        // Both Demo skills need the enraged state; the second one also needs at least one enrage
        // level.
        if (enraged && skills.SkillIsPurchased(kDemoEnrageFight)) {
            damage *= skills.GetOwnedSkillValue(kDemoEnrageFight);
        }
        if (enrageLevel >= 1 && enraged && skills.SkillIsPurchased(kDemoCumulativeStrength)) {
            const double stackFactor = skills.GetOwnedSkillValue(kDemoCumulativeStrength);
            // The factor compounds once per level: with a factor of 1.5 and level 3 the damage
            // grows by 3.375.
            for (int stack = 0; stack < enrageLevel; ++stack) {
                damage *= stackFactor;
            }
        }
    }

    // A value of 1.0 means no critical hit; the later checks test for a value above it.
    float critical = 1.0f;
    if (cardState.cardActive[kCardCriticalHit]) {
        const float roll = GetEngine().GetRandom().Range(0.0f, 1.0f);
        // The card's benefit is the chance as a fraction, so 0.25 passes about a quarter of the
        // rolls. Its mastery is the damage multiplier, not part of the chance.
        if (roll <= cardState.Benefit(kCardCriticalHit)) {
            critical = cardState.Mastery(kCardCriticalHit);
        }
    }

    // Cash hits are left out because their damage is a payout rate, which poison must not raise.
    if (brickPoisonBool[brick] && BallType != static_cast<int>(BallTypes::Cash)) {
        const double poisonPower = ballPower[static_cast<std::size_t>(BallTypes::Poison)];
        // The part of the damage owed to poison alone: damage 10 with a poison power of 3 gives 20
        // extra.
        double extra = damage * poisonPower - damage;
        // Scales only the statistic. The damage of a ball hit gets the shield modifier separately,
        // further down.
        if (shielded && BallType != static_cast<int>(BallTypes::Sword)) {
            extra *= static_cast<double>(shieldBrickDmgModifier);
        }
        // Capped by the hit points left, so an extra of 20 on a brick with 5 left counts as 5. The
        // test below drops negative amounts, which a poison power under 1 would produce.
        const double poisonCredit = std::fmin(extra, brickHitpoints[brick]);
        if (poisonCredit > 0.0) {
            damageCausedByPoisonThisWorld += poisonCredit;
        }
        float cardBonus = 1.0f;
        // The two cards stack by multiplication: a benefit of 2 with a mastery of 1.5 gives 3, and
        // a poisoned-bricks mastery of 1.2 raises that to 3.6.
        if (cardState.cardActive[kCardPoisonDamage]) {
            cardBonus = cardState.Benefit(kCardPoisonDamage) * cardState.Mastery(kCardPoisonDamage);
        }
        if (cardState.cardActive[kCardPoisonedBricks]) {
            cardBonus *= cardState.Mastery(kCardPoisonedBricks);
        }
        poisonDamageCardBonus = cardBonus;
        const double factor = poisonPower * static_cast<double>(poisonDamageCardBonus);
        // Must run before damage is scaled, since it reports the difference the factor makes. The
        // friend factor and the shield are not part of the reported amount.
        Report(*this, kMissionPoisonedBrickBonus, kPassPoisonedBrickBonus, damage * factor - damage);
        damage *= factor;
        // Depends on the mark left on the brick by the poison, independently of friendBonusMarked.
        // A marked hitter on a brick with marked poison therefore gets the skill factor twice.
        damage *= PoisonFriendFactor(brick);
    }

    if (tapBool) {
        // Tap damage also reaches gem bricks, and it skips the shield modifier, the critical
        // multiplier and the per-kind credit. Hit points may drop below zero here, which the
        // threshold test at the end accepts.
        brickHitpoints[brick] -= damage;
    } else {
        // A ball takes no hit points from a gem brick, yet the kind actions further down still run
        // for it.
        if (!gemBrick) {
            // Sword hits ignore the shield, and the payout rate of a Cash hit must not be reduced
            // by it.
            if (shielded && BallType != static_cast<int>(BallTypes::Cash) &&
                BallType != static_cast<int>(BallTypes::Sword)) {
                damage *= static_cast<double>(shieldBrickDmgModifier);
                // Applied on top of the shield modifier: a hit of 100 with a modifier of 0.5 and a
                // skill value of 1.6 ends at 80.
                if (BallType == static_cast<int>(BallTypes::Sniper) &&
                    skills.SkillIsPurchased(kSniperShieldSkill)) {
                    damage *= skills.GetOwnedSkillValue(kSniperShieldSkill);
                }
            }

            if (critical > 1.0f) {
                // Only the part above the normal hit is credited, limited by the hit points left.
                // Damage 10 with a critical of 3 has 20 extra; a brick with 12 left credits 12,
                // while the mission further down still receives 20.
                const float criticalExtra = critical - 1.0f;
                const double criticalCredit =
                    std::fmin(damage * static_cast<double>(criticalExtra), brickHitpoints[brick]);
                damageCausedByCriticalHitTotal += criticalCredit;
                damageCausedByCriticalHitThisWorld += criticalCredit;
                Report(*this, kMissionCriticalHit, kPassCriticalHit);
                const double before = damage;
                damage *= static_cast<double>(critical);
                Report(*this, kMissionCriticalExtraDamage, kPassCriticalExtraDamage, damage - before);
            }

            if (BallType == static_cast<int>(BallTypes::Proportional)) {
                Report(*this, kMissionProportionalHit, kPassProportionalHit);
                if (brickTypeInt[brick] == kPinkBrick) {
                    ReportMission(*this, kMissionProportionalHitPinkBrick);
                    damage *= kProportionalPinkFactor;
                } else if (brickTypeInt[brick] == kBlueBrick) {
                    ReportMission(*this, kMissionProportionalHitBlueBrick);
                    damage *= kProportionalBlueFactor;
                    if (skills.SkillIsPurchased(kProportionalBlueBricksDamage)) {
                        damage *= skills.GetOwnedSkillValue(kProportionalBlueBricksDamage);
                    }
                }
                // Evaluated after the colour factors and for every brick kind, not only pink and
                // blue.
                if (skills.SkillIsPurchased(kProportionalInstantDestruction)) {
                    const int roll = GetEngine().GetRandom().Range(1, 101);
                    if (skills.GetOwnedSkillValue(kProportionalInstantDestruction) >= roll) {
                        InstantDestructionSkillThisWorld += 1.0;
                        InstantDestructionSkillTotal += 1.0;
                        // Adding twice the remaining hit points makes sure that TakeHitpoints
                        // empties the brick. With damage 5 and 100 left the damage becomes 205:
                        // the ball is credited 100, but the uncapped damage missions see 205.
                        damage += 2.0 * brickHitpoints[brick];
                    }
                }
            } else if (BallType == static_cast<int>(BallTypes::Lightning)) {
                // The struck brick is one of the tagged objects, so a chain needs at least one
                // more.
                if (GetEngine().GetScene().CountActiveWithTag("brick") >= 2) {
                    // Runs before this brick takes its own damage. The chain can destroy bomb
                    // bricks whose blasts clear the stage, this brick included; continuing would
                    // then hit a brick of the next layout.
                    ChainLightning(brickInt, damage * static_cast<double>(kLightningChainPowerFactor));
                    if (stageGeneration != generation) {
                        return;
                    }
                }
            } else if (BallType == static_cast<int>(BallTypes::Fire)) {
                // The sprite is refreshed only when the brick catches fire. The flag deals no
                // damage here; BrickDestroy reads it to leave an ember.
                if (!brickFireBool[brick]) {
                    brickFireBool[brick] = true;
                    BrickSpriteCheck(brickInt);
                }
            }

            // Cash balls leave the hit points alone at this point; their branch below pays out
            // from them instead.
            if (BallType != static_cast<int>(BallTypes::Cash)) {
                // The credit is capped by what the brick had left, whereas the mission reports
                // below use the full damage: 80 against 50 hit points credits 50 and reports 80.
                const double credit = TakeHitpoints(brick, damage);
                if (credit > 0.0) {
                    CreditBallDamage(*this, BallType, credit);
                }
                // BallType can also hold internal kinds, which fall to the default. The
                // Proportional and mini scatter hits have their own events below.
                switch (static_cast<BallTypes>(BallType)) {
                    case BallTypes::Basic:
                    case BallTypes::Splash:
                    case BallTypes::Sniper:
                    case BallTypes::Demo:
                    case BallTypes::Scatter:
                    case BallTypes::Pierce:
                    case BallTypes::Sword:
                    case BallTypes::Fire:
                    case BallTypes::Lightning:
                        Report(*this, MissionBallDamage(BallType), PassBallDamage(BallType), damage);
                        break;
                    default:
                        break;
                }
                if (BallType == static_cast<int>(BallTypes::Proportional)) {
                    Report(*this, kMissionProportionalDamage, kPassProportionalDamage, damage);
                }
                // Uses the shield state read at the start of the hit, even though the shield did
                // not weaken this damage.
                if (BallType == static_cast<int>(BallTypes::Sword) && shielded) {
                    Report(*this, kMissionSwordShieldDamage, kPassSwordShieldDamage, damage);
                }
                if (BallType == kMiniScatterBall) {
                    Report(*this, kMissionMiniScatterDamage, kPassMiniScatterDamage, damage);
                }
                if (cardState.cardActive[kCardBallPower]) {
                    Report(*this, kMissionDamageWithBallPowerCard, kPassDamageWithBallPowerCard, damage);
                }
                if (cardState.cardActive[kCardQualityControl]) {
                    Report(*this, kMissionDamageWithQualityControlCard, kPassDamageWithQualityControlCard,
                           damage);
                }
                if (cardState.cardActive[kCardRageBattery] && cardState.RageModeActive) {
                    Report(*this, kMissionRageDamage, kPassRageDamage, damage);
                }
                // An assassin hit destroys the brick whatever is left, so the remainder is
                // credited to the assassin. With 100 hit points and 30 damage, 30 go to BallType
                // and 70 to kAssassinBall.
                if (hitterKind == kAssassinBall && brickHitpoints[brick] > 0.0) {
                    CreditBallDamage(*this, kAssassinBall, brickHitpoints[brick]);
                }
            }
        }

        // Kind actions, gem bricks included.
        const bool splashesLikeSplash =
            (BallType == static_cast<int>(BallTypes::Basic) ||
             BallType == static_cast<int>(BallTypes::Sword)) &&
            hitterKind >= 0 && skills.GetBallSplashSizeMultiplier(static_cast<BallTypes>(hitterKind)) > 1.0;
        // Basic and Sword hits also splash when the size multiplier of the hitter's kind is above
        // 1. The test uses the pool ball's own kind, which can differ from BallType.
        if (BallType == static_cast<int>(BallTypes::Splash) || splashesLikeSplash) {
            if (!splashObject.empty()) {
                assert(static_cast<std::size_t>(splashInt) < splash.size() && "a record per splash sprite");
                // The record gets its ball before the splash starts, and the cursor moves on only
                // afterwards, so splashInt names this slot throughout SplashStart.
                splash[static_cast<std::size_t>(splashInt)]->ballInt = ballInt;
                if (SplashManager* splashManager = SplashManager::Instance()) {
                    splashManager->SplashStart(ballInt);
                }
                splashInt = NextInRing(splashInt, splashObject.size());
            }
        } else if (BallType == static_cast<int>(BallTypes::Cash)) {
            const double hitpoints = brickHitpoints[brick];
            // A brick with nothing left pays nothing. Otherwise the payout is a share of its
            // current hit points: a rate of 0.1 on 500 gives 50 before bonuses.
            if (hitpoints > 0.0) {
                double payout = damage * hitpoints;
                if (brickCashBool[brick] && skills.SkillIsPurchased(kCashGenerationSkill1)) {
                    payout *= skills.GetOwnedSkillValue(kCashGenerationSkill1);
                }
                // The two bonuses add up here: 2 and 3 give a factor of 4. BrickDestroy multiplies
                // the same two, which would give 6.
                payout *= cashIAPBonus + static_cast<double>(boosts->adBoostBonus) - 1.0;
                ReportMission(*this, kMissionCashBallCash, payout);
                AddCash(payout);
                AddToCashRate(*this, payout);
                uiManager->CashUpdate();
                cashEarnedFromCashBallsThisWorld += payout;
                cashEarnedFromCashBallsTotal += payout;
                if (skills.SkillIsPurchased(kCashDegenerationSkill)) {
                    const double degenerated =
                        hitpoints - hitpoints * skills.GetOwnedSkillValue(kCashDegenerationSkill);
                    // Degeneration stops above 1, so this skill alone never uses a brick up: 100
                    // with a skill value of 0.05 becomes 95, while a result of 0.9 is discarded.
                    // The label is set here because the final step does not refresh it for Cash
                    // hits.
                    if (degenerated > 1.0) {
                        brickHitpoints[brick] = degenerated;
                        uiManager->brickText[brick]->text =
                            Converter::Instance()->GetNumberIntoString(degenerated, false, false);
                    }
                }
            }
        } else if (hitterKind == kAssassinBall && !gemBrick) {
            const int roll = GetEngine().GetRandom().Range(1, 101);
            // The mastery is truncated to a whole number before the comparison, so 12.9 counts as
            // 12.
            const int assassinChance = static_cast<int>(cardState.Mastery(kCardAssassinBall));
            if (assassinChance >= roll) {
                const double levelAtStart = currentLevel;
                for (std::size_t other = 0; other < brickObject.size(); ++other) {
                    // Destroying the last brick lays out the next stage inside the call. Without
                    // this check the loop would go on to wipe out the new bricks as well.
                    if (currentLevel != levelAtStart || stageGeneration != generation) {
                        break;
                    }
                    // Tested afresh for each brick, because a bomb destroyed earlier in the loop
                    // may already have taken later ones, and BrickDestroy requires an active
                    // brick.
                    if (brickObject[other]->ActiveInHierarchy() && !brickGemBool[other]) {
                        BrickDestroy(static_cast<int>(other), kAssassinBall);
                    }
                }
            } else if (brickObject[brick]->ActiveInHierarchy()) {
                // When the chance fails, only the struck brick dies, regardless of its remaining
                // hit points.
                BrickDestroy(brickInt, kAssassinBall);
            }
            Report(*this, kMissionAssassinKill, kPassAssassinKill);
        }
    }

    // Finish: nothing more for the brick number once the stage it belonged to has ended.
    if (stageGeneration == generation) {
        if (BallType == static_cast<int>(BallTypes::Cash)) {
            HitAnimation(brickInt);
        } else {
            uiManager->brickText[brick]->text =
                Converter::Instance()->GetNumberIntoString(brickHitpoints[brick], false, false);
            // The brick may already be gone through the assassin branch or a chained blast. The
            // active check keeps it from being destroyed, paid and counted twice.
            if (ThresholdReached(brickHitpoints[brick]) && brickObject[brick]->ActiveInHierarchy()) {
                // Passes the hitter's own kind rather than BallType, which decides the cash
                // multiplier of a cash brick.
                BrickDestroy(brickInt, hitterKind);
            } else {
                HitAnimation(brickInt);
            }
        }
    }

    if (critical > 1.0f && particleEffectsActive && hitterKind != kAssassinBall &&
        !criticalHitParticles.empty()) {
        assert(static_cast<std::size_t>(criticalHitParticlesIndex) < criticalHitParticles.size() &&
               "the critical-hit cursor names a slot of its pool");
        // The pool is reused in a ring, so with more critical hits than slots the oldest effect is
        // moved and restarted.
        engine::ParticleSystem& particles =
            *criticalHitParticles[static_cast<std::size_t>(criticalHitParticlesIndex)];
        particles.GetTransform().SetPosition(
            ballObject[static_cast<std::size_t>(ballInt)]->GetTransform().Position());
        particles.GetGameObject().SetActive(true);
        particles.Play();
        criticalHitParticlesIndex = NextInRing(criticalHitParticlesIndex, criticalHitParticles.size());
    }
}

// Strikes the bricks nearest to brickInt and draws one visual through all of them. Distances are
// measured from the original brick each time, not from the last one struck. An active origin is
// its own nearest brick and uses up the first search, so a chain size of 3 hits at most 2 others.
void Main::ChainLightning(int brickInt, double power) {
    const int chainSize = skillManager->GetLightningChainSize(BallTypes::Lightning);
    const unsigned int generation = stageGeneration;
    std::vector<int> ignoreList;
    std::vector<engine::Vector3> points{BrickPosition(*this, static_cast<std::size_t>(brickInt))};

    // Advances once per chain and wraps to 0, also when the stored index was out of range. With an
    // empty pool the index is not used, because of the check before Play.
    ++chainLightningIndex;
    if (chainLightningIndex < 0 || chainLightningIndex >= static_cast<int>(chainLightnings.size())) {
        chainLightningIndex = 0;
    }

    for (int search = 0; search < chainSize; ++search) {
        const int found = GetClosestBrick(brickInt, ignoreList);
        if (found == -1) {
            continue;
        }
        // Added before the origin test, so the origin is skipped once and not found again by every
        // later search.
        ignoreList.push_back(found);
        if (found == brickInt) {
            continue;
        }
        // The position is stored before the damage, because the strike can destroy the brick or
        // start a new layout.
        points.push_back(BrickPosition(*this, static_cast<std::size_t>(found)));
        LightningDamage(found, power);
        // The visual is dropped as well, since its points belong to bricks of the finished stage.
        if (stageGeneration != generation) {
            return;
        }
    }

    if (LightningChainEffectsActive && !chainLightnings.empty()) {
        chainLightnings[static_cast<std::size_t>(chainLightningIndex)]->Play(kLightningVisualSeconds, points);
    }
}

// The hit is reported even when there is no splash sprite to show.
void Main::PoisonStart(int ballInt) {
    Report(*this, MissionBallHit(static_cast<int>(BallTypes::Poison)),
           PassBallHit(static_cast<int>(BallTypes::Poison)));
    if (poisonSplashObject.empty()) {
        return;
    }
    assert(static_cast<std::size_t>(poisonSplashInt) < poison.size() && "a record per poison-splash sprite");
    // Same order as for the splash ring: fill the record, start the effect, then advance the
    // cursor.
    poison[static_cast<std::size_t>(poisonSplashInt)]->ballInt = ballInt;
    if (SplashManager* splashManager = SplashManager::Instance()) {
        splashManager->PoisonStart(ballInt);
    }
    poisonSplashInt = NextInRing(poisonSplashInt, poisonSplashObject.size());
}

// Only sets marks. The power argument is ignored because the strength of the poison is read from
// ballPower when the brick is damaged.
void Main::PoisonBrick(int brickInt, double /*power*/, bool friendBonus) {
    const auto brick = static_cast<std::size_t>(brickInt);
    if (brickGemBool[brick]) {
        return;
    }
    // The mark is only ever set here, so a later poisoning without the bonus does not remove it.
    if (friendBonus) {
        brickPoisonFriendBonus[brick] = true;
    }
    brickPoisonBool[brick] = true;
    BrickSpriteCheck(brickInt);
}

// The mark has no effect until BrickDestroy, where it can add a second payout.
void Main::TreasureBrick(int brickInt) {
    const auto brick = static_cast<std::size_t>(brickInt);
    if (brickGemBool[brick]) {
        return;
    }
    brickTreasureBool[brick] = true;
    BrickSpriteCheck(brickInt);
}

// Brick destruction
// -------------------------------------------------------------------------------------------------------

namespace {

// The caller must have checked shieldBrickBool, since the assigned icon is meaningful only for a
// shielded brick. Clearing the flag keeps the icon and the counters from being handled again when
// the brick is destroyed later.
void RemoveShield(Main& main, std::size_t brick) {
    Stages& stages = *main.stages;
    const int icon = main.shieldBrickAssignedInt[brick];
    assert(icon >= 0 && static_cast<std::size_t>(icon) < stages.shieldBrickIcons.size() &&
           "a shield brick holds one of the shield icons");
    stages.shieldBrickIcons[static_cast<std::size_t>(icon)]->SetActive(false);
    main.shieldBrickBool[brick] = false;
    stages.shieldBricksSpawned -= 1;
    main.shieldBricksDestroyedThisWorld += 1;
    main.shieldBricksDestroyedTotal += 1;
}

// Kinds without a template give null, and the caller then leaves no ember.
engine::GameObject* EmberTemplate(Main& main, int brickKind) {
    switch (brickKind) {
        case 0:
            return main.BurningFloor1;
        case 1:
            return main.BurningFloor2;
        case 2:
            return main.BurningFloor3;
        default:
            return nullptr;
    }
}

}  // namespace

// Takes a brick out of play: counts it, pays its cash, sets off its bomb, shows the break effect
// and, if it was the last one, starts the next level. A blast can re-enter this method through
// BombDamage, so state needed after the blast is copied first. The ballType matters only for the
// cash multiplier of a cash brick.
void Main::BrickDestroy(int brickInt, int ballType) {
    assert(brickInt >= 0 && static_cast<std::size_t>(brickInt) < brickObject.size() && "a brick number");
    const auto brick = static_cast<std::size_t>(brickInt);
    assert(brickObject[brick]->ActiveInHierarchy() && "only an active brick is destroyed");
    const unsigned int generation = stageGeneration;
    const Cards& cardState = *cards;
    const SkillsManager& skills = *skillManager;
    // What the break effect shows is read now: a blast can lay out the next stage before it plays.
    const int brickKind = brickTypeInt[brick];
    const bool cashBrick = brickCashBool[brick];
    const bool bombBrick = brickBombBool[brick];
    const bool goldenStage = goldenLevel;
    const engine::Transform& brickTransform = brickObject[brick]->GetTransform();
    const engine::Vector3 position = brickTransform.Position();
    engine::Scene& scene = GetEngine().GetScene();

    Achievements::Instance()->UpdateAchievement(1.0, AchievementBricksDestroyed(brickKind));
    cards->RageBatteryAddCharge();
    if (cashBrick) {
        Report(*this, kMissionCashBrickDestroyed, kPassCashBrickDestroyed);
    }

    // Must come before the blast. BombDamage ignores inactive bricks, so two neighbouring bombs
    // cannot set each other off endlessly.
    brickObject[brick]->SetActive(false);
    uiManager->brickTextObject[brick]->SetActive(false);
    // Lowered before any nested destruction, so whichever call removes the last brick sees a count
    // of zero.
    bricksActiveCount -= 1;
    Report(*this, kMissionBrickDestroyed, kPassBrickDestroyed);
    if (cardState.cardActive[kCardBallSpeed]) {
        Report(*this, kMissionBrickDestroyedWithBallSpeedCard, kPassBrickDestroyedWithBallSpeedCard);
    }

    if (brickFireBool[brick] && skills.SkillIsPurchased(kFireWalkingOnEmbers)) {
        if (engine::GameObject* ember = EmberTemplate(*this, brickKind)) {
            if (BurningFloor* floor = ember->GetComponent<BurningFloor>()) {
                // The links are set on the template before Instantiate, so the copy is made from a
                // template that already has them.
                floor->main = this;
                floor->uiManager = uiManager;
                floor->skillsManager = skillManager;
            }
            scene.Instantiate(*ember, position).GetTransform().SetRotationZ(brickTransform.RotationZ());
        }
    }

    // The brick's cash, in double precision.
    const double value = brickValue[brick];
    double cardFactor = 1.0;
    if (cardState.cardActive[kCardBrickCash]) {
        cardFactor = static_cast<double>(cardState.Benefit(kCardBrickCash)) *
                     static_cast<double>(cardState.Mastery(kCardBrickCash));
        // Reports only what the card adds: a value of 10 with a factor of 3 gives 20.
        Report(*this, kMissionBrickCashCardExtra, kPassBrickCashCardExtra, value * cardFactor - value);
    }
    // Ordinary bricks pay the same whatever destroyed them. Bomb, laser and chain lightning kills
    // arrive here as BallTypes::None.
    const double skillFactor =
        cashBrick ? skills.GetBallCashMultiplier(static_cast<BallTypes>(ballType)) : 1.0;
    // All bonuses multiply. A value of 10 with a card factor of 2, an ad boost of 2 and a badge
    // benefit of 1.5 gives 60 when the other factors are 1.
    double cashValue =
        skillFactor *
        (cashIAPBonus * (cardFactor * value * static_cast<double>(boosts->adBoostBonus) *
                         static_cast<double>(prestige->prestigeRewardBenefit[kBadgeBrickCash])));
    if (goldenStage) {
        cashValue *= static_cast<double>(prestige->prestigeRewardBenefit[kBadgeGoldenLevelCash]);
    }
    // Paid in addition to the normal cash, and not included in the cash rate or the cash-brick
    // totals: 60 with a skill value of 0.5 brings 30 extra.
    if (brickTreasureBool[brick] && skills.SkillIsPurchased(kCashBuryingTreasures)) {
        AddCash(cashValue * skills.GetOwnedSkillValue(kCashBuryingTreasures));
    }
    AddCash(cashValue);
    AddToCashRate(*this, cashValue);
    uiManager->CashUpdate();
    if (cashBrick) {
        cashEarnedFromCashBricksThisWorld += cashValue;
        cashEarnedFromCashBricksTotal += cashValue;
    }

    if (bombBrick) {
        // BombDamage compares this with currentLevel and refuses a mismatch, so it has to be set
        // before any blast damage is dealt.
        CurrentStageOfBomb = currentLevel;
        Report(*this, kMissionBombBrickExploded, kPassBombBrickExploded);
        if (!bombSplashObject.empty()) {
            if (SplashManager* splashManager = SplashManager::Instance()) {
                splashManager->BombStart(brickInt);
            }
            bombSplashInt = NextInRing(bombSplashInt, bombSplashObject.size());
        }
        // The card's mastery replaces the default factor instead of multiplying it.
        const double blastFactor = cardState.cardActive[kCardBombBricks]
                                       ? static_cast<double>(cardState.Mastery(kCardBombBricks))
                                       : static_cast<double>(kBombPowerFactor);
        // Based on the brick's full hit points, because the remaining ones are usually used up by
        // now: 200 with the default factor gives 120.
        const double blastPower = brickHitpoinsFull[brick] * blastFactor;
        const float radius = bombSplashScale * kAreaRadiusFactor;
        // The list is gathered once. Nested blasts may destroy some of its bricks before their
        // turn comes, and TakesAreaDamage then filters them out.
        const auto inBlast = GetEngine().GetPhysics().OverlapCircleAll({position.x, position.y}, radius);
        for (engine::Collider2D* collider : inBlast) {
            // A blast that ended the stage leaves the next stage's bricks alone.
            if (stageGeneration != generation) {
                break;
            }
            const engine::GameObject& other = collider->GetGameObject();
            if (!other.CompareTag("brick")) {
                continue;
            }
            const IntSelect* number = other.GetComponent<IntSelect>();
            assert(number != nullptr && "every brick carries its number");
            // Can recurse through BrickDestroy into another blast. The depth is bounded, since
            // each brick is deactivated before its own blast begins.
            BombDamage(number->numberSelect, blastPower);
        }
    }

    if (particleEffectsActive) {
        // Cash takes precedence over bomb, and bomb over golden level; the plain kind is used only
        // when none applies.
        std::size_t effect = static_cast<std::size_t>(brickKind);
        if (cashBrick) {
            effect = kCashBrickEffect;
        } else if (bombBrick) {
            effect = kBombBrickEffect;
        } else if (goldenStage) {
            effect = kGoldenLevelEffect;
        }
        if (effect < brickExplosionParticleEffect.size() && brickExplosionParticleEffect[effect] != nullptr) {
            scene.Instantiate(*brickExplosionParticleEffect[effect], {position.x, position.y, 0.0f})
                .GetTransform()
                .SetRotationZ(0.0f);
        }
    }

    // The rest belongs to this brick's stage: when a blast ended it, the next stage is already laid out.
    if (stageGeneration != generation) {
        return;
    }
    // SplashShieldRemove may have taken the shield earlier, in which case the flag is already
    // clear and nothing is counted twice.
    if (shieldBrickBool[brick]) {
        RemoveShield(*this, brick);
    }
    // In nested blasts only the innermost call that finds no brick left gets here; the outer ones
    // have returned at the generation check, so NextLevel runs once. The damage shares are
    // computed before it.
    if (bricksActiveCount <= 0) {
        if (CalculatePercentageDamage* shares =
                CalculatePercentageDamage::CalculatePercentageDamageInstance()) {
            shares->CalculatePercentageTotal();
        }
        // Raised before NextLevel, so every caller still on the stack can see that its brick
        // numbers are out of date.
        ++stageGeneration;
        NextLevel();
    }
}

// Strips the shield without touching hit points. Repeated calls on the same brick do nothing after
// the first.
void Main::SplashShieldRemove(int brickInt, int /*ballInt*/) {
    const auto brick = static_cast<std::size_t>(brickInt);
    if (shieldBrickBool[brick]) {
        RemoveShield(*this, brick);
    }
}

// Area damage
// -------------------------------------------------------------------------------------------------------

namespace {

// Inactive bricks are refused because they are already paid for and counted, and gem bricks are
// immune to area damage.
bool TakesAreaDamage(const Main& main, std::size_t brick) {
    return main.brickObject[brick]->ActiveInHierarchy() && !main.brickGemBool[brick];
}

// The Poison kind's power on a poisoned brick, with the friend's share when the poison carries it.
double PoisonFactor(const Main& main, std::size_t brick) {
    if (!main.brickPoisonBool[brick]) {
        return 1.0;
    }
    return main.ballPower[static_cast<std::size_t>(BallTypes::Poison)] * main.PoisonFriendFactor(brick);
}

double ShieldFactor(const Main& main, std::size_t brick) {
    return main.shieldBrickBool[brick] ? static_cast<double>(main.shieldBrickDmgModifier) : 1.0;
}

// The splash card's second tier, the splash-damage card (reported) and the splash card's mastery.
double SplashCardFactors(Main& main, double power) {
    const Cards& cards = *main.cards;
    // The level test also protects the index: below the second tier the subtraction could go
    // negative and turn into a huge unsigned value.
    if (cards.cardActive[kCardSplashSize] && cards.cardLevel[kCardSplashSize] >= kCardSecondTierFirstLevel) {
        const auto tier = static_cast<std::size_t>(cards.cardLevel[kCardSplashSize] - kCardSecondTierOffset);
        assert(tier < cards.cardSplashRadiusBenefitSplashDamage.size() && "card levels end at 12");
        power *= static_cast<double>(cards.cardSplashRadiusBenefitSplashDamage[tier]);
    }
    if (cards.cardActive[kCardSplashDamage]) {
        power = power * static_cast<double>(cards.Benefit(kCardSplashDamage)) *
                static_cast<double>(cards.Mastery(kCardSplashDamage));
        // Reports the whole power, not just the card's share, and before the splash-size mastery
        // below is applied.
        Report(main, kMissionSplashCardDamage, kPassSplashCardDamage, power);
    }
    if (cards.cardActive[kCardSplashSize]) {
        power *= static_cast<double>(cards.Mastery(kCardSplashSize));
    }
    return power;
}

// Refreshes the brick's label and reports whether its hit points are used up while it is active.
bool LabelAndCheck(Main& main, std::size_t brick) {
    main.uiManager->brickText[brick]->text =
        Converter::Instance()->GetNumberIntoString(main.brickHitpoints[brick], false, false);
    return ThresholdReached(main.brickHitpoints[brick]) && main.brickObject[brick]->ActiveInHierarchy();
}

}  // namespace

// Damage of a splash on one brick. Poison and shield are applied before the cards, so the amount
// reported for the splash-damage card contains them. The kind is that of the pool ball in the
// slot, so Basic or Sword splashes are credited to their own kind.
void Main::SplashDamage(int brickInt, double power, int ballInt) {
    const auto brick = static_cast<std::size_t>(brickInt);
    if (!TakesAreaDamage(*this, brick)) {
        return;
    }
    assert(ballInt >= 0 && static_cast<std::size_t>(ballInt) < ball.size() && "a pool slot");
    const int kind = ball[static_cast<std::size_t>(ballInt)]->ballType;
    double finalPower = power * PoisonFactor(*this, brick);
    finalPower *= ShieldFactor(*this, brick);
    finalPower = SplashCardFactors(*this, finalPower);

    const double credit = TakeHitpoints(brick, finalPower);
    if (credit > 0.0) {
        CreditBallDamage(*this, kind, credit);
    }
    // Reports the full power, even if the brick had fewer hit points left.
    if (kind == static_cast<int>(BallTypes::Splash)) {
        Report(*this, kMissionSplashAreaDamage, kPassSplashAreaDamage, finalPower);
    }
    if (LabelAndCheck(*this, brick)) {
        BrickDestroy(brickInt, kind);
    }
}

// Unlike SplashDamage, the card factors come first: with power 10 and a poison factor of 3, the
// splash-damage card reports from 10 here and from 30 there. The final power is the same product
// either way.
void Main::BombDamage(int brickInt, double power) {
    const auto brick = static_cast<std::size_t>(brickInt);
    // Drops damage from a blast that was set off on a different level than the current one.
    if (!TakesAreaDamage(*this, brick) || CurrentStageOfBomb != currentLevel) {
        return;
    }
    double finalPower = SplashCardFactors(*this, power);
    finalPower *= PoisonFactor(*this, brick);
    finalPower *= ShieldFactor(*this, brick);

    const double credit = TakeHitpoints(brick, finalPower);
    if (credit > 0.0) {
        damageCausedByBombThisWorld += credit;
        damageCausedByBombTotal += credit;
    }
    if (LabelAndCheck(*this, brick)) {
        BrickDestroy(brickInt, static_cast<int>(BallTypes::None));
    }
}

// Gets poison and shield factors but none of the splash cards.
void Main::LaserDamage(int brickInt, double power) {
    const auto brick = static_cast<std::size_t>(brickInt);
    if (!TakesAreaDamage(*this, brick)) {
        return;
    }
    double finalPower = power * PoisonFactor(*this, brick);
    finalPower *= ShieldFactor(*this, brick);

    const double credit = TakeHitpoints(brick, finalPower);
    if (credit > 0.0) {
        damageCausedByLaserThisWorld += credit;
        damageCausedByLaserTotal += credit;
    }
    if (LabelAndCheck(*this, brick)) {
        BrickDestroy(brickInt, static_cast<int>(BallTypes::None));
        // Follows the destruction, which may already have laid out the next stage, so nothing here
        // may use the brick number any more.
        Report(*this, kMissionLaserDestroyedBrick, kPassLaserDestroyedBrick);
    } else {
        HitAnimation(brickInt);
    }
}

// Adds no poison or shield factor for the target; the power was derived from the original hit,
// which already went through those rules for the struck brick.
void Main::LightningDamage(int brickInt, double power) {
    const auto brick = static_cast<std::size_t>(brickInt);
    if (!TakesAreaDamage(*this, brick)) {
        return;
    }
    const double credit = TakeHitpoints(brick, power);
    if (credit > 0.0) {
        damageCausedByLightningThisWorld += credit;
        damageCausedByLightningTotal += credit;
        // The same amount goes into the lightning totals and the Lightning ball's share, so adding
        // the two would count it twice.
        CreditBallDamage(*this, static_cast<int>(BallTypes::Lightning), credit);
    }
    Report(*this, kMissionLightningDamage, kPassLightningDamage, power);
    if (LabelAndCheck(*this, brick)) {
        BrickDestroy(brickInt, static_cast<int>(BallTypes::None));
    } else {
        HitAnimation(brickInt);
    }
}

// Damage from objects that act on behalf of a ball kind. The ballType must be a valid credit slot,
// and it is passed on so that a cash brick pays that kind's multiplier.
void Main::SkillObjectsHitBrick(int brickInt, int ballType, double power) {
    const auto brick = static_cast<std::size_t>(brickInt);
    if (!TakesAreaDamage(*this, brick)) {
        return;
    }
    double finalPower = power * PoisonFactor(*this, brick);
    finalPower *= ShieldFactor(*this, brick);

    const double credit = TakeHitpoints(brick, finalPower);
    if (credit > 0.0) {
        CreditBallDamage(*this, ballType, credit);
    }
    if (LabelAndCheck(*this, brick)) {
        BrickDestroy(brickInt, ballType);
    }
}

// Linear search over active bricks that are not gems, returning -1 when none qualifies. The origin
// is not excluded by itself; callers that do not want it must list it in ignoreList.
int Main::GetClosestBrick(int originBrick, const std::vector<int>& ignoreList) const {
    const engine::Vector3 origin = BrickPosition(*this, static_cast<std::size_t>(originBrick));
    float bestDistance = kClosestBrickStart;
    int closest = -1;
    for (std::size_t brick = 0; brick < brickObject.size(); ++brick) {
        if (!brickObject[brick]->ActiveInHierarchy() || brickGemBool[brick]) {
            continue;
        }
        const int number = static_cast<int>(brick);
        bool ignored = false;
        for (const int skipped : ignoreList) {
            ignored = ignored || skipped == number;
        }
        if (ignored) {
            continue;
        }
        const engine::Vector3 position = BrickPosition(*this, brick);
        const float dx = position.x - origin.x;
        const float dy = position.y - origin.y;
        // Measured in the plane only, ignoring z: offsets of 3 and 4 give 5.
        const float distance = std::sqrt(dx * dx + dy * dy);
        // The strict comparison means that, of two equally distant bricks, the lower number wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            closest = number;
        }
    }
    return closest;
}

}  // namespace game
