/*
 * Gives a ball its launch heading, runs the rules of its ballType when it touches a brick or a
 * border, and counts down its timed effects in routines. A brick contact passes through
 * KindCounters, then Main's damage or poison call, then AreaEffects; Main's stageGeneration is
 * read before the hit so that the later steps notice a stage change. A border contact leads to
 * SniperTargetSelect or MakeScatterChildren. The enrage routine writes enrageMultiplier, which
 * Speed() applies at the next launch or steering. Scene references must be set before the ball
 * wakes, since Awake may already use skillsManager and main.
 */
#include "playfield/Ball.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Collider2D.h"
#include "engine/Collision2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PhysicsSystem.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "playfield/ArcherSniperArrow.h"
#include "playfield/BombTimeAoE.h"
#include "playfield/Stages.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

constexpr int kBasic = static_cast<int>(BallTypes::Basic);
constexpr int kSplash = static_cast<int>(BallTypes::Splash);
constexpr int kSniper = static_cast<int>(BallTypes::Sniper);
constexpr int kPoison = static_cast<int>(BallTypes::Poison);
constexpr int kDemo = static_cast<int>(BallTypes::Demo);
constexpr int kScatter = static_cast<int>(BallTypes::Scatter);
constexpr int kCash = static_cast<int>(BallTypes::Cash);
constexpr int kPierce = static_cast<int>(BallTypes::Pierce);
constexpr int kSword = static_cast<int>(BallTypes::Sword);

// Retarget classes.
constexpr int kTargetNonGem = 2;
constexpr int kTargetBomb = 7;
constexpr int kTargetShield = 8;

constexpr float kSplashRadiusFactor = 0.81f;
// The cast keeps the float's rounding: 0.4f widens to about 0.400000006, so results differ
// slightly from a double 0.4.
constexpr double kSplashDamageFactor = static_cast<double>(0.4f);
constexpr float kLaunchRange = 5.0f;
constexpr int kRespawnJitter = 30;  // hundredths, either way
// Starting value of the nearest-brick search; a brick has to be closer than this to be chosen.
constexpr float kFarAway = 100000.0f;
// A ScatterBallLimit above this value switches the limit on mini scatter balls off.
constexpr double kNoLimitAbove = 900.0;
constexpr int kArrowDirections = 4;
constexpr float kDemoEnrageEffectScale = 1.5f;
constexpr float kPoisonEnrageEffectScale = 0.6f;

// Entry `column` of a card row; a column out of the row (a level from a save) is logged and reads as the
// neutral factor 1.
template <std::size_t N>
float CardColumn(const std::array<float, N>& row, int column, std::size_t card) {
    // The sign is tested first because a negative column cast to size_t would become a huge index.
    if (column < 0 || static_cast<std::size_t>(column) >= N) {
        engine::Log::Warning("Card " + std::to_string(card) +
                             " has a level out of range: " + std::to_string(column));
        return 1.0f;
    }
    return row[static_cast<std::size_t>(column)];
}

engine::Vector2 Planar(const engine::Vector3& v) {
    return {v.x, v.y};
}

}  // namespace

float Ball::Speed() const {
    // The clamp comes after the multiplication, so a speed of 60 with a multiplier of 2 gives 100,
    // not 120.
    return std::clamp(speed * enrageMultiplier, 0.0f, kMaxSpeed);
}

void Ball::Awake() {
    // rb has to be looked up first, because LaunchMiniScatter sets a velocity on it.
    rb = GetComponent<engine::Rigidbody2D>();
    ResetSkillsInfos();
    if (ballType == kMiniScatterBall) {
        LaunchMiniScatter();
    }
}

void Ball::InitialMovement() {
    assert(main != nullptr && rb != nullptr);
    engine::Random& random = GetEngine().GetRandom();
    xDirection = random.Range(0, 2) == 1 ? -1 : 1;
    yDirection = random.Range(0, 2) == 1 ? -1 : 1;
    GetGameObject().SetActive(true);
    const engine::Vector3 direction = main->RandomVector(-kLaunchRange, kLaunchRange);
    // Normalizing drops the length of the random vector, so the draw decides the heading alone:
    // (3, 4) at speed 10 gives (6, 8).
    rb->SetVelocity(Planar(direction).Normalized() * Speed());
}

void Ball::Respawn() {
    assert(main != nullptr && main->spawnPoint != nullptr);
    engine::Random& random = GetEngine().GetRandom();
    const int dx = random.Range(-kRespawnJitter, kRespawnJitter);
    const int dy = random.Range(-kRespawnJitter, kRespawnJitter);
    const engine::Vector3 spawn = main->spawnPoint->Position();
    GetTransform().SetPosition(
        {spawn.x + static_cast<float>(dx) / 100.0f, spawn.y + static_cast<float>(dy) / 100.0f, 0.0f});
    InitialMovement();
    stagesAlive = 0;
    if (ballType == kMiniScatterBall) {
        // Replaces the velocity InitialMovement has just set with one at the kind's own speed, and
        // restarts the speed keeper.
        LaunchMiniScatter();
    }
}

void Ball::RestartMovement() {
    assert(rb != nullptr);
    rb->SetVelocity({Speed(), Speed()});
}

void Ball::UpdateSpeed(float value) {
    // The body keeps its present velocity; the new value counts from the next launch or steering
    // that calls Speed().
    speed = value;
}

void Ball::LaunchMiniScatter() {
    assert(main != nullptr && rb != nullptr);
    const float kindSpeed = main->ballSpeed[kMiniScatterBall];
    // Written as a negation so that a speed that is not a number is rejected along with zero and
    // negative ones. The return comes before the keeper is started.
    if (!(kindSpeed > 0.0f)) {
        RemoveSelf();
        return;
    }
    const engine::Vector3 direction = main->RandomVector(-kLaunchRange, kLaunchRange);
    rb->SetVelocity(Planar(direction).Normalized() * kindSpeed);
    // Stopping the old keeper first leaves one per ball, even when Respawn launches the ball
    // again.
    StopRoutine(_SmallScatterSpeed);
    _SmallScatterSpeed = StartRoutine(SmallScatterSetSpeed());
}

// Compares object addresses after checking the index. Without main the answer is false, in which
// case RemoveSelf destroys the object and OnDisable skips its clean-up.
bool Ball::IsPoolSlot() const {
    if (main == nullptr || ballInt < 0 || static_cast<std::size_t>(ballInt) >= main->ballObject.size()) {
        return false;
    }
    return main->ballObject[static_cast<std::size_t>(ballInt)] == &GetGameObject();
}

void Ball::RemoveSelf() {
    // A pool slot is reused by later spawns, so it is only switched off; a mini ball copy goes for good.
    if (IsPoolSlot()) {
        GetGameObject().SetActive(false);
    } else {
        GetScene().Destroy(GetGameObject());
    }
}

bool Ball::Owns(std::string_view skillName) const {
    assert(skillsManager != nullptr);
    return skillsManager->SkillIsPurchased(skillName);
}

double Ball::SkillValue(std::string_view skillName) const {
    assert(skillsManager != nullptr);
    return skillsManager->GetOwnedSkillValue(skillName);
}

float Ball::SplashSizeMultiplier(int kind) const {
    assert(skillsManager != nullptr);
    return static_cast<float>(skillsManager->GetBallSplashSizeMultiplier(static_cast<BallTypes>(kind)));
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject& other = collision.GetGameObject();
    if (other.CompareTag("brick")) {
        OnBrickContact(other);
    } else if (other.CompareTag("border")) {
        OnBorderContact();
    }
}

void Ball::OnBrickContact(engine::GameObject& brickObject) {
    assert(main != nullptr && stages != nullptr);
    // Any brick contact breaks the run of border contacts that OnBorderContact counts, so a ball
    // that keeps reaching bricks is not steered.
    wallCollNumber = 0;

    const bool poisonEnrage = ballType == kPoison && Owns(kPoisonEnrageSkill);
    const bool demoEnrage = ballType == kDemo && Owns(kDemoEnrageSkill);
    if (GetGameObject().ActiveInHierarchy() && (poisonEnrage || demoEnrage)) {
        // A new contact replaces the running window, so the two seconds start over. The stopped
        // routine never reaches its closing lines, which is why StackLimit survives and the next
        // Demo contact can add a stack.
        StopRoutine(_enrageRoutine);
        _enrageRoutine = StartRoutine(EnrageIE(ballType));
    }

    // While a stage is loading, a contact deals no damage and moves no counter; the ball goes back
    // to the spawn point.
    if (stages->stageLoading) {
        Respawn();
    } else {
        const IntSelect* select = brickObject.GetComponent<IntSelect>();
        const int brick = select != nullptr ? select->numberSelect : -1;
        if (brick < 0 || static_cast<std::size_t>(brick) >= main->brickObject.size()) {
            engine::Log::Warning("A ball touched a brick with no valid brick number: " +
                                 std::to_string(brick));
            return;
        }
        // Gem bricks do not advance the time-bomb or treasure counters.
        if (!main->brickGemBool[static_cast<std::size_t>(brick)]) {
            KindCounters(brick);
        }
        // Taken before the damage call, which can clear the stage and move the number on. Read
        // afterwards, it would already match the new stage and AreaEffects could not tell the
        // difference.
        const unsigned int stageAtHit = main->stageGeneration;
        // A Poison ball does not go through BrickHit; the bricks around it, the touched one
        // included if it overlaps the circle, are poisoned in AreaEffects.
        if (ballType == kPoison) {
            main->PoisonStart(ballInt);
        } else {
            main->BrickHit(brick, power, ballInt, ballType, friendBonusMarked, StackLimit, enraged, false);
        }
        if (enrageMultiplier > 1.0f) {
            enraged = true;
        }
        AreaEffects(stageAtHit);
    }

    if (ballType == kSniper || ballType == kSword) {
        sniperWallBool = false;
    }
}

void Ball::KindCounters(int brick) {
    if (ballType == kSplash && Owns(kSplashTimeBomb)) {
        // The counter is tested before it is lowered, so a start value of 10 takes ten contacts to
        // reach 0 and the eleventh fires the bomb.
        if (BombTimeCooldown <= 0.0) {
            FireTimeBomb();
            SetStartBombTimeCooldown();
        } else {
            BombTimeCooldown -= 1.0;
        }
    } else if (ballType == kCash && Owns(kCashBuryingTreasures)) {
        // Here the counter is lowered before the test, so a start value of 10 buries on the tenth
        // contact. If that brick already holds a treasure, the counter stays at or below 0 and the
        // next contact with a brick that has none buries at once.
        BuryingCooldown -= 1.0;
        if (BuryingCooldown <= 0.0 && !main->brickTreasureBool[static_cast<std::size_t>(brick)]) {
            main->TreasureBrick(brick);
            SetBuryingTreasuresCooldown();
        }
    }
}

// Builds the bomb's power as a product of factors, writes it to the template and places a copy at
// the ball. With power 100, a friend bonus of 2 and a skill value of 3 the product is 600 before
// cards. The result is returned even when there is no template to copy.
double Ball::FireTimeBomb() {
    assert(main != nullptr && cards != nullptr && missions != nullptr && pass != nullptr);
    const double friendFactor =
        friendBonusMarked && Owns(kBasicFriendBonus) ? SkillValue(kBasicFriendBonus) : 1.0;
    double bombPower = power * friendFactor * SkillValue(kSplashTimeBomb);
    if (cards->cardActive[kCardSplashDamage]) {
        bombPower *= cards->Benefit(kCardSplashDamage);
        bombPower *= cards->Mastery(kCardSplashDamage);
        // Mission and pass progress are credited with the ball's plain power, not with the
        // multiplied bomb power.
        missions->AddMissionProgress(kMissionSplashCardDamage, power);
        pass->AddPassMissionProgress(kPassSplashCardDamage, power);
    }
    const int splashCardLevel = cards->cardLevel[kCardSplashSize];
    // The damage row belongs to the card's second tier, so its column is the level less the tier
    // offset and the level has to be checked first. A level beyond the row gives factor 1 through
    // CardColumn and leaves the power as it is.
    if (cards->cardActive[kCardSplashSize] && splashCardLevel >= kCardSecondTierFirstLevel) {
        bombPower *= CardColumn(cards->cardSplashRadiusBenefitSplashDamage,
                                splashCardLevel - kCardSecondTierOffset, kCardSplashSize);
    }
    // Kept apart from the tier test above, because mastery counts at any level of an active card.
    if (cards->cardActive[kCardSplashSize]) {
        bombPower *= cards->Mastery(kCardSplashSize);
    }
    if (BombTimeAoE != nullptr) {
        // The values go to the template before it is copied, so the copy has them when it is
        // switched on. The game:: prefix is needed because the member BombTimeAoE hides the class
        // of the same name.
        if (game::BombTimeAoE* area = BombTimeAoE->GetComponent<game::BombTimeAoE>()) {
            area->main = main;
            area->skillsManager = skillsManager;
            area->uiManager = uiManager;
            area->power = bombPower;
        }
        BombTimeAoE->GetTransform().SetLocalRotationZ(GetTransform().RotationZ());
        GetScene().Instantiate(*BombTimeAoE, GetTransform().Position()).SetActive(true);
    }
    return bombPower;
}

// Collects brick numbers, one for each matching collider found, so a brick with two colliders in
// the circle is listed twice. The list is complete before the caller deals any damage, which means
// later numbers can go stale if that damage ends the stage.
std::vector<int> Ball::BricksInCircle(float radius) const {
    std::vector<int> bricks;
    const engine::Vector3 centre = GetTransform().Position();
    for (engine::Collider2D* collider : GetEngine().GetPhysics().OverlapCircleAll(Planar(centre), radius)) {
        engine::GameObject& object = collider->GetGameObject();
        if (!object.CompareTag("brick")) {
            continue;
        }
        const IntSelect* select = object.GetComponent<IntSelect>();
        if (select == nullptr || select->numberSelect < 0 ||
            static_cast<std::size_t>(select->numberSelect) >= main->brickObject.size()) {
            engine::Log::Warning("A splash found a brick with no valid brick number");
            continue;
        }
        bricks.push_back(select->numberSelect);
    }
    return bricks;
}

void Ball::AreaEffects(unsigned int stageAtHit) {
    // A hit that cleared the stage has laid out the next one: its bricks are not this contact's business.
    auto stageChanged = [this, stageAtHit] { return main->stageGeneration != stageAtHit; };
    if (stageChanged()) {
        // A mini scatter ball is used up by its hit even when that hit ended the stage, so it is
        // removed before the early return.
        if (ballType == kMiniScatterBall) {
            RemoveSelf();
        }
        return;
    }

    if (ballType == kBasic || ballType == kSplash) {
        const float multiplier = SplashSizeMultiplier(ballType);
        // A Splash ball has an area at any multiplier, a Basic ball just when its multiplier is
        // above 1.
        if (ballType == kSplash || multiplier > 1.0f) {
            // For power 100 this is about 40, and a friend bonus of 1.5 raises it to about 60. The
            // radius below, with a splash scale of 2 and a multiplier of 1.5, is 2.43.
            double splashPower = power * kSplashDamageFactor;
            if (friendBonusMarked && Owns(kBasicFriendBonus)) {
                splashPower *= SkillValue(kBasicFriendBonus);
            }
            const float radius = main->splashScale * multiplier * kSplashRadiusFactor;
            for (int target : BricksInCircle(radius)) {
                main->SplashDamage(target, splashPower, ballInt);
                // Tested after each target, because one splash can end the stage; the remaining
                // numbers would then name bricks of the next layout.
                if (stageChanged()) {
                    break;
                }
            }
        }
    } else if (ballType == kPoison) {
        for (int target : BricksInCircle(main->poisonSplashScale * kSplashRadiusFactor)) {
            main->PoisonBrick(target, power, friendBonusMarked);
        }
    } else if (ballType == kSword) {
        assert(cards != nullptr);
        const float multiplier = SplashSizeMultiplier(kSword);
        // Card and skill are both factors around 1, so the skill contributes its part above 1: a
        // benefit of 1.5 and a multiplier of 1.2 give 1.7. With no bonus the radius stays at 1 and
        // the test below skips the area.
        const float radius = cards->cardActive[kCardSplashSize]
                                 ? cards->Benefit(kCardSplashSize) + multiplier - 1.0f
                                 : multiplier;
        if (radius > 1.0f && Owns(kSwordSplashDamage)) {
            for (int target : BricksInCircle(radius)) {
                main->SplashShieldRemove(target, ballInt);
            }
        }
    } else if (ballType == kMiniScatterBall) {
        // One brick hit ends a mini scatter ball.
        RemoveSelf();
    }
}

void Ball::OnBorderContact() {
    assert(main != nullptr && stages != nullptr);
    switch (ballType) {
        case kPierce:
            if (Owns(kPierceDetonateBombSquad) && cards != nullptr && cards->cardActive[kCardBombBricks]) {
                // Looks for an active bomb brick before steering, because SniperTargetSelect falls
                // back to the previous target when it finds no candidate and would bend the ball's
                // path for nothing.
                for (std::size_t index = 0; index < main->brickObject.size(); ++index) {
                    if (main->brickBombBool[index] && main->brickObject[index]->ActiveInHierarchy()) {
                        sniperWallBool = true;
                        SniperTargetSelect(kTargetBomb);
                        break;
                    }
                }
            }
            break;
        case kScatter: {
            const double inScene = GetMiniScatterInScene();
            const int limit = main->ScatterBallLimit;
            // The count is taken before the new children exist and the comparison is inclusive:
            // with a limit of 5, a ball that finds 5 still sheds its children.
            if (limit > kNoLimitAbove || inScene <= limit) {
                MakeScatterChildren();
            }
            break;
        }
        case kSniper:
            sniperWallBool = true;
            SniperTargetSelect(kTargetNonGem);
            break;
        case kSword:
            if (stages->shieldBricksSpawned >= 1) {
                sniperWallBool = true;
                SniperTargetSelect(kTargetShield);
            }
            break;
        case kMiniScatterBall:
        case kAssassinBall:
            ++wallCollNumber;
            // Resetting after the match makes this happen on the 20th border contact in a row,
            // then again after 20 more.
            if (wallCollNumber == kWallContactsBeforeRetarget) {
                SniperTargetSelect(kTargetNonGem);
                wallCollNumber = 0;
            }
            break;
        default:
            break;
    }
}

void Ball::MakeScatterChildren() {
    assert(skillsManager != nullptr);
    if (SmallScatterBall == nullptr) {
        engine::Log::Warning("A Scatter ball has no mini scatter template");
        return;
    }
    const int count = skillsManager->GetScatterBallCount();
    const double childPower = main->ballPower[kMiniScatterBall];
    const bool oneStrongChild = Owns(kScatterSmallerStrongerLitters);
    const int children = oneStrongChild ? 1 : count;
    // The single child carries the power of the whole litter: with a count of 3 and a child power
    // of 50 it gets 150, in place of three children with 50 each.
    const double eachPower = oneStrongChild ? count * childPower : childPower;
    const engine::Vector3 position = GetTransform().Position();
    const float rotation = GetTransform().RotationZ();
    for (int child = 0; child < children; ++child) {
        // The template is switched off, and so is its copy until its fields are set: its first activation
        // then launches it.
        engine::GameObject& object = GetScene().Instantiate(*SmallScatterBall, position);
        object.GetTransform().SetRotationZ(rotation);
        Ball* mini = object.GetComponent<Ball>();
        assert(mini != nullptr && "the mini scatter template carries a Ball");
        // speed is not set here, because LaunchMiniScatter and the speed keeper read Main's
        // ballSpeed for the kind, and SniperTargetSelect copies that value before it calls
        // Speed().
        mini->ballType = kMiniScatterBall;
        mini->power = eachPower;
        mini->main = main;
        mini->stages = stages;
        mini->skillsManager = skillsManager;
        mini->cards = cards;
        mini->missions = missions;
        mini->pass = pass;
        mini->uiManager = uiManager;
        mini->friendBonusMark = friendBonusMark;
        mini->BombTimeAoE = BombTimeAoE;
        mini->archerSniperArrow = archerSniperArrow;
        mini->SmallScatterBall = SmallScatterBall;
        object.SetActive(true);
    }
}

double Ball::GetMiniScatterInScene() const {
    double count = 0.0;
    for (engine::GameObject* object : GetScene().FindGameObjectsWithTag("ball")) {
        const Ball* other = object->GetComponent<Ball>();
        // Other kinds of ball share the tag, so the kind has to be compared as well.
        if (other != nullptr && other->ballType == kMiniScatterBall) {
            count += 1.0;
        }
    }
    return count;
}

// Scans for the nearest active brick of the wanted class, then points the velocity at it.
// sniperTargetTemp is not cleared beforehand, which is how the previous target stays in force when
// nothing matches. A class that does not scan, such as bombs without the skill, goes straight to
// that fallback.
void Ball::SniperTargetSelect(int sniperBallType) {
    assert(main != nullptr && rb != nullptr);
    sniperClosestDistance = kFarAway;
    const bool scans = sniperBallType == kTargetNonGem || sniperBallType == kTargetShield ||
                       (sniperBallType == kTargetBomb && Owns(kPierceDetonateBombSquad));
    const engine::Vector2 here = Planar(GetTransform().Position());
    for (std::size_t index = 0; scans && index < main->brickObject.size(); ++index) {
        if (!main->brickObject[index]->ActiveInHierarchy()) {
            continue;
        }
        const bool candidate = (sniperBallType == kTargetNonGem && !main->brickGemBool[index]) ||
                               (sniperBallType == kTargetBomb && main->brickBombBool[index]) ||
                               (sniperBallType == kTargetShield && main->shieldBrickBool[index]);
        if (!candidate) {
            continue;
        }
        const engine::Vector2 there = Planar(main->brickObject[index]->GetTransform().Position());
        const float dx = there.x - here.x;
        const float dy = there.y - here.y;
        sniperDistanceTemp = std::sqrt(dx * dx + dy * dy);
        // The strict comparison lets the lowest index win when two bricks are equally far away.
        if (sniperDistanceTemp < sniperClosestDistance) {
            sniperClosestDistance = sniperDistanceTemp;
            sniperTargetTemp = static_cast<int>(index);
        }
    }
    // The index may be left over from an earlier call, so it is checked against the present brick
    // list before use.
    if (sniperTargetTemp < 0 || static_cast<std::size_t>(sniperTargetTemp) >= main->brickObject.size()) {
        return;
    }
    sniperTarget = sniperTargetTemp;
    // A mini scatter ball is created without a speed of its own, and Speed() below would otherwise
    // use the template's.
    if (ballType == kMiniScatterBall) {
        speed = main->ballSpeed[kMiniScatterBall];
    }
    const engine::Vector2 target =
        Planar(main->brickObject[static_cast<std::size_t>(sniperTarget)]->GetTransform().Position());
    const engine::Vector2 velocity = (target - here).Normalized() * Speed();
    movementVector = {velocity.x, velocity.y, 0.0f};
    rb->SetVelocity(velocity);
}

void Ball::OnEnable() {
    if (archerPending_) {
        // Cleared before the call, because StartArcherSniper sets it again if the ball is still
        // inactive in the hierarchy.
        archerPending_ = false;
        StartArcherSniper();
    }
}

void Ball::OnDisable() {
    // A ball being destroyed needs no clean-up, and one outside the pool has no later life to
    // prepare for.
    if (!GetGameObject().DestroyRequested() && IsPoolSlot()) {
        StopAllProcess();
    }
}

void Ball::ResetSkillsInfos() {
    switch (ballType) {
        case kSplash:
            SetStartBombTimeCooldown();
            break;
        case kSniper:
            if (Owns(kSniperArcherSniper)) {
                // Stops the old volley loop even when the ball is off, so that it cannot run on
                // with the counter set below. Starting then waits for OnEnable, through
                // archerPending_.
                StopRoutine(kArcherSniperRoutine);
                ArcherSniperCooldown = ArcherCounter();
                if (GetGameObject().ActiveInHierarchy()) {
                    StartArcherSniper();
                } else {
                    archerPending_ = true;
                }
            }
            break;
        case kCash:
            SetBuryingTreasuresCooldown();
            break;
        default:
            break;
    }
}

void Ball::SetStartBombTimeCooldown() {
    BombTimeCooldown =
        Owns(kSplashProgrammedTimeBomb) ? SkillValue(kSplashProgrammedTimeBomb) : kDefaultBombTimeCooldown;
}

void Ball::SetBuryingTreasuresCooldown() {
    BuryingCooldown =
        Owns(kCashBuryingManyTreasures) ? SkillValue(kCashBuryingManyTreasures) : kDefaultBuryingCooldown;
}

float Ball::ArcherCounter() const {
    return Owns(kSniperArcherSniperNinja) ? static_cast<float>(SkillValue(kSniperArcherSniperNinja))
                                          : kDefaultArcherSniperCooldown;
}

void Ball::StartArcherSniper() {
    // Stopping by name first makes repeated calls harmless to the rhythm: one loop runs per ball,
    // and it carries on from the present counter.
    StopRoutine(kArcherSniperRoutine);
    if (!GetGameObject().ActiveInHierarchy()) {
        archerPending_ = true;
        return;
    }
    StartRoutine(kArcherSniperRoutine, ArcherSniper());
}

engine::Routine Ball::ArcherSniper() {
    for (;;) {
        co_await engine::Wait(kTickSeconds);
        // The volley takes a tick of its own after the counter has run out. From 10, ten ticks
        // bring it to 0 and the eleventh fires, so volleys are 11 seconds apart.
        if (ArcherSniperCooldown > 0.0f) {
            ArcherSniperCooldown -= 1.0f;
        } else {
            FireArcherVolley();
            ArcherSniperCooldown = ArcherCounter();
        }
    }
}

void Ball::FireArcherVolley() {
    assert(main != nullptr);
    // The volley size comes from skill data: anything below one arrow (or not a number) is one arrow,
    // anything from four up is all four directions, so no draw ever removes from an empty list.
    int arrows = 1;
    if (Owns(kSniperShuriken)) {
        const double value = SkillValue(kSniperShuriken);
        if (!(value >= 1.0)) {
            arrows = 1;
        } else if (value >= static_cast<double>(kArrowDirections)) {
            arrows = kArrowDirections;
        } else {
            // The fraction is cut off: a value of 2.7 gives two arrows, and the loop below then
            // drops two of the four directions.
            arrows = static_cast<int>(value);
        }
    }
    std::vector<int> directions{1, 2, 3, 4};
    engine::Random& random = GetEngine().GetRandom();
    // Removing entries instead of drawing them keeps the directions distinct without any check for
    // repeats.
    for (int drop = 0; drop < kArrowDirections - arrows; ++drop) {
        const int index = random.Range(0, static_cast<int>(directions.size()));
        engine::Log::Info("RANGED NUMBER IS: " + std::to_string(index));
        directions.erase(directions.begin() + index);
    }
    if (archerSniperArrow == nullptr) {
        engine::Log::Warning("A Sniper ball has no arrow template");
        return;
    }
    double arrowPower = power * SkillValue(kSniperArcherSniper);
    if (Owns(kBasicFriendBonus) && friendBonusMarked) {
        arrowPower *= SkillValue(kBasicFriendBonus);
    }
    // Written again for each volley, since the ball's power and its friend bonus can change
    // between two volleys.
    if (ArcherSniperArrow* arrow = archerSniperArrow->GetComponent<ArcherSniperArrow>()) {
        arrow->main = main;
        arrow->uiManager = uiManager;
        arrow->power = arrowPower;
    }
    for (const int direction : directions) {
        float rotation = 0.0f;
        switch (direction) {
            case 1:
                rotation = ArcherSniperArrow::kUpRotation;
                break;
            case 2:
                rotation = ArcherSniperArrow::kRightRotation;
                break;
            case 3:
                rotation = ArcherSniperArrow::kDownRotation;
                break;
            case 4:
                rotation = ArcherSniperArrow::kLeftRotation;
                break;
            default:
                engine::Log::Info("Arrow not localized!");
                continue;
        }
        // The copy takes the template's turn as it is made, and reads it when it wakes.
        archerSniperArrow->GetTransform().SetLocalRotationZ(rotation);
        engine::GameObject& copy = GetScene().Instantiate(*archerSniperArrow, GetTransform().Position());
        copy.SetActive(true);
    }
}

void Ball::StopEnrage() {
    assert(main != nullptr);
    // The enrage fields go back to neutral before BallsStatCalc, so the statistics are worked out
    // with the enrage off. A window still running is left alone and sets the same values when it
    // ends.
    enrageMultiplier = 1.0f;
    StackLimit = 0;
    enraged = false;
    main->BallsStatCalc();
    DestroyChildren(kEnrageEffectTag);
}

void Ball::DestroyChildren(std::string_view tag, bool except) {
    // Works on its own copy of the child list, so destroying children cannot disturb the loop.
    // Counting down with the test before the decrement also handles an empty list with an unsigned
    // index.
    const std::vector<engine::Transform*> children = GetTransform().Children();
    for (std::size_t index = children.size(); index-- > 0;) {
        engine::GameObject& child = children[index]->GetGameObject();
        // Comparing with except flips the choice: false picks the children that have the tag, true
        // picks those that do not.
        if (child.CompareTag(tag) != except) {
            GetScene().Destroy(child);
        }
    }
}

void Ball::ShowEnrageEffect(std::size_t index, float scale) {
    // An index past the list or an empty entry adds no visual, but the loop below still adjusts
    // those already there.
    if (index < EnrageLevelEffect.size() && EnrageLevelEffect[index] != nullptr) {
        GetScene().Instantiate(*EnrageLevelEffect[index], &GetTransform()).SetActive(true);
    }
    for (engine::Transform* child : GetTransform().Children()) {
        engine::GameObject& effect = child->GetGameObject();
        // DestroyChildren has just asked for the old visuals to go, and they may still be in the
        // child list; those are passed over.
        if (effect.CompareTag(kEnrageEffectTag) && !effect.DestroyRequested()) {
            child->SetRotationZ(0.0f);
            child->SetLocalScale({scale, scale, 1.0f});
        }
    }
}

engine::Routine Ball::EnrageIE(int BallType) {
    assert(main != nullptr);
    if (BallType == kDemo && Owns(kDemoEnrageSkill)) {
        const auto value = static_cast<float>(SkillValue(kDemoEnrageSkill));
        // With a value of 1.5 the first contact sets the multiplier to 1.5, and with the stacking
        // skill the next two add up to 3.0 and 4.5. Later contacts within the window add nothing
        // and merely extend it, as do repeat contacts without that skill.
        if (StackLimit <= 0) {
            enrageMultiplier = value;
            StackLimit += 1;
            enraged = true;
            DestroyChildren(kEnrageEffectTag);
            if (main->EnrageLevelEffectActive) {
                ShowEnrageEffect(0, kDemoEnrageEffectScale);
            }
        } else if ((StackLimit == 1 || StackLimit == 2) && Owns(kDemoEnrageStackSkill)) {
            enrageMultiplier += value;
            StackLimit += 1;
            enraged = true;
            DestroyChildren(kEnrageEffectTag);
            if (main->EnrageLevelEffectActive) {
                // StackLimit has already been raised, so the second stack shows visual 1 and the
                // third visual 2; the first stack uses visual 0.
                ShowEnrageEffect(static_cast<std::size_t>(StackLimit - 1), kDemoEnrageEffectScale);
            }
        }
    } else if (BallType == kPoison && Owns(kPoisonEnrageSkill)) {
        // Assigned, not added: Poison enrage does not stack, so a repeat contact gives the same
        // multiplier.
        enrageMultiplier = static_cast<float>(SkillValue(kPoisonEnrageSkill));
        enraged = true;
        DestroyChildren(kEnrageEffectTag);
        if (main->EnrageLevelEffectActive) {
            ShowEnrageEffect(0, kPoisonEnrageEffectScale);
        }
    }
    if (BallType == kDemo || BallType == kPoison) {
        main->BallsStatCalc();
    }
    // Reached again only if no further contact has restarted the routine during the wait; the
    // lines after it end the enrage and drop all stacks together.
    co_await engine::Wait(kEnrageWindowSeconds);
    StackLimit = 0;
    enrageMultiplier = 1.0f;
    enraged = false;
    DestroyChildren(kEnrageEffectTag);
}

void Ball::StartFriendBonusCount() {
    StopRoutine(_markOffBasicBallBuff);
    _markOffBasicBallBuff = StartRoutine(MarkOffBasicBallBuff());
}

engine::Routine Ball::MarkOffBasicBallBuff() {
    if (!friendBonusMarked) {
        co_return;
    }
    co_await engine::Wait(kTickSeconds);
    for (;;) {
        // The count is tested before it is lowered, so the mark outlasts it by one tick: from 3,
        // the ticks leave 2, 1 and 0, and the fourth removes the mark.
        if (friendBonusCount <= 0) {
            friendBonusMarked = false;
            HideFriendBonusMark();
            co_return;
        }
        friendBonusCount -= 1;
        // The mark may have been cleared elsewhere while the routine waited; the countdown then
        // ends without touching the visuals.
        if (!friendBonusMarked) {
            co_return;
        }
        co_await engine::Wait(kTickSeconds);
    }
}

void Ball::ShowFriendBonusMark() {
    if (friendBonusMark == nullptr) {
        engine::Log::Warning("A ball has no friend-bonus mark template");
        return;
    }
    // HideFriendBonusMark finds the copy by its tag, so the template has to carry
    // kFriendBonusMarkTag. Calling this twice adds two marks, and hiding removes both.
    GetScene().Instantiate(*friendBonusMark, &GetTransform()).SetActive(true);
}

void Ball::HideFriendBonusMark() {
    DestroyChildren(kFriendBonusMarkTag);
}

void Ball::StopAllProcess() {
    DestroyChildren(kOwnPartTag, true);
    friendBonusMarked = false;
    friendBonusCount = 0;
    StopRoutine(_markOffBasicBallBuff);
    StopRoutine(kArcherSniperRoutine);
    // Without this, a slot switched on again would start an archer meant for its previous ball. It
    // also means that arming has to come after the slot was switched off.
    archerPending_ = false;
}

engine::Routine Ball::SmallScatterSetSpeed() {
    assert(main != nullptr && rb != nullptr);
    for (;;) {
        co_await engine::Wait(kMiniScatterSpeedKeeperSeconds);
        // Collisions can change how fast the ball moves, so the heading is kept and the length
        // reset: (3, 4) at a kind speed of 10 becomes (6, 8). The speed is read anew on each pass,
        // so a change in Main takes hold at the next one.
        rb->SetVelocity(rb->Velocity().Normalized() * main->ballSpeed[kMiniScatterBall]);
    }
}

}  // namespace game
