// Main: the ball pool and purchase: buying and spawning balls into their pool range, removing them, the
// ball cap, unlocking a kind, the ball prestige and the spawners of the internal kinds (mega cash ball 17,
// mini scatter ball 18, assassin ball 19).
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>
#include <vector>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/CircleCollider2D.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "playfield/PierceBall.h"
#include "playfield/SelectBallsSkin.h"
#include "progression/FriendBonusPanel.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "ui/IntSelect.h"
#include "ui/ShowVisualEffects.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

// Kind numbers double as indices into the per-kind arrays, and the tests below compare them by
// order: up to kLastBuyableKind a kind can be bought and counts toward the ball cap, up to
// kLastSkinnedKind its sprite comes from the skin selection, and the internal kinds lie above
// both. Renumbering the enum shifts all of these groups.
constexpr int kBasic = static_cast<int>(BallTypes::Basic);
constexpr int kPierce = static_cast<int>(BallTypes::Pierce);
constexpr int kFire = static_cast<int>(BallTypes::Fire);
constexpr int kLastBuyableKind = static_cast<int>(BallTypes::Proportional);
constexpr int kLastSkinnedKind = 16;

constexpr std::size_t kSpawnEffect = 4;  // entry of brickExplosionParticleEffect

constexpr int kSpawnJitter = 50;  // hundredths, either way
// Only the direction depends on this range, because the drawn vector is normalised before the
// ball's speed is applied.
constexpr float kLaunchRange = 5.0f;
constexpr float kAssassinJitter = 0.3f;
constexpr float kMegaCashBallTurn = -45.0f;
// Both shares are single-precision values widened to double, so they differ from the double
// literals in the last digits. The second is a share of the first reward, not of the world value.
constexpr double kMegaCashBallShare = static_cast<double>(0.28f);
constexpr double kMegaCashBallNoAdShare = static_cast<double>(0.16f);

// Both ends belong to the range, so loops over it must test with <= and the last slot is a usable
// one.
struct SlotRange {
    std::size_t first;
    std::size_t last;  // included
};

// The three ranges adjoin without overlapping: Pierce and Fire have their own slots, and every
// other kind, the mega cash ball included, shares the slots below kFirstPierceSlot. A full Fire
// range therefore never takes slots from the other kinds.
SlotRange RangeOfKind(int kind) {
    if (kind == kPierce) {
        return {Main::kFirstPierceSlot, Main::kFirstFireSlot - 1};
    }
    if (kind == kFire) {
        return {Main::kFirstFireSlot, Main::kBallPoolSize - 1};
    }
    return {0, Main::kFirstPierceSlot - 1};
}

// The selection as a kind index, or -1 (logged) when it names no kind entry.
int SelectedKind() {
    const int kind = IntSelect::ballUpgradeSelect;
    if (kind < 0 || static_cast<std::size_t>(kind) >= Main::kKindSlots) {
        engine::Log::Warning("No ball kind is selected: " + std::to_string(kind));
        return -1;
    }
    return kind;
}

std::size_t Index(int kind) {
    return static_cast<std::size_t>(kind);
}

// Does nothing while the panel is null or closed, so spawning and removal can call it for each
// ball without redrawing a hidden panel.
void RefreshOpenUpgradePanel(UIManager& uiManager) {
    if (uiManager.ballUpgradePanel != nullptr && uiManager.ballUpgradePanel->IsOpen()) {
        uiManager.BallUpgradePanelUpdate();
    }
}

void RefreshOpenDetailPanel(UIManager& uiManager) {
    if (uiManager.ballDetailPanel != nullptr && uiManager.ballDetailPanel->IsOpen()) {
        uiManager.BallDetailPanelUpdate();
    }
}

// Destroys, from the last to the first, every child of the ball that is not one of its own parts.
void DestroyTaggedChildren(engine::GameObject& ballObject) {
    // The list is held in a local vector, so destroying a child cannot shift the entries still to
    // be visited. Counting down with index-- in the condition also ends correctly for an empty
    // list, where an unsigned index could not go below zero.
    const std::vector<engine::Transform*> children = ballObject.GetTransform().Children();
    for (std::size_t index = children.size(); index-- > 0;) {
        engine::GameObject& child = children[index]->GetGameObject();
        if (!child.CompareTag("Untagged")) {
            ballObject.GetScene().Destroy(child);
        }
    }
}

}  // namespace

engine::Vector3 Main::RandomVector(float min, float max) {
    engine::Random& random = GetEngine().GetRandom();
    const float x = random.Range(min, max);
    const float y = random.Range(min, max);
    return {x, y, 0.0f};
}

// Acts on the kind in IntSelect::ballUpgradeSelect, so callers set the selection first. A buyable
// kind outside the game start is first paid for and counted; then each unit takes an inactive pool
// slot, which is configured, placed and launched. Ticket only skips the cash charges: counts,
// missions and spawning stay the same. ballPicked and ballInt keep the result of the last slot
// search for the caller.
void Main::NewBall(bool Ticket) {
    assert(ballData != nullptr && uiManager != nullptr && sounds != nullptr && missions != nullptr &&
           pass != nullptr && skillManager != nullptr && spawnPoint != nullptr);
    const int kind = SelectedKind();
    if (kind < 0) {
        return;
    }
    const std::size_t t = Index(kind);
    int units = 1;

    // Balls created while ballSpawnFromGameStart is set, and the internal kinds, skip the whole
    // purchase: no sound, no cost, no mission progress, and exactly one unit.
    if (!ballSpawnFromGameStart && kind <= kLastBuyableKind) {
        sounds->Sound0();
        if (ballTypeCount[t] == 0 && bestBallUnlockedEver < kind) {
            bestBallUnlockedEver = kind;
        }
        // BallsStatCalc renews ballSpeed and ballPower, which the spawn loop further down copies
        // into the new ball.
        BallUpgradeCostsCalc();
        BallsStatCalc();
        // This flag is set by UnlockKind around its call. The price then depends on how many kinds
        // are already unlocked, not on which kind is chosen: with three unlocked, entry 3 of
        // baseNewBallCost is charged. The unit count stays at one.
        if (chooseNewBallBool) {
            if (!Ticket) {
                const int slot = ballData->ballTypesUnlocked;
                if (slot >= 0 && static_cast<std::size_t>(slot) < BallData::kUnlockSlots) {
                    cash -= ballData->baseNewBallCost[static_cast<std::size_t>(slot)];
                } else {
                    engine::Log::Warning("No unlock slot is left to charge: " + std::to_string(slot));
                }
            }
        } else {
            if (!Ticket) {
                // One charge of newBallCost covers the whole batch. With newBallUpgradeLevels at
                // 5, the price is taken once and five balls are requested.
                cash -= newBallCost[t];
                cashSpentOnNewBallsThisWorld[t] += newBallCost[t];
            }
            units = newBallUpgradeLevels[t];
        }
        uiManager->CashUpdate();
        ballTypeCount[t] += units;
        missions->AddMissionProgress(kMissionBallsBought, units);
        pass->AddPassMissionProgress(kPassBallsBought, units);
        // A high-water mark: removing balls lowers ballTypeCount but leaves this value alone.
        newBallMaxLevel[t] = std::max(newBallMaxLevel[t], ballTypeCount[t]);
        CalculateWorldValue();
        if (units <= 0) {
            return;
        }
    }

    engine::Random& random = GetEngine().GetRandom();
    const SlotRange range = RangeOfKind(kind);
    for (int unit = 0; unit < units; ++unit) {
        // Reset for each unit, so a failed search cannot reuse the slot found for the previous
        // one.
        ballPicked = false;
        // Takes the lowest inactive slot of the kind's range. The second bound covers a pool that
        // holds fewer objects than the range allows for.
        for (std::size_t slot = range.first; slot <= range.last && slot < ballObject.size(); ++slot) {
            if (!ballObject[slot]->ActiveSelf()) {
                ballInt = static_cast<int>(slot);
                ballPicked = true;
                break;
            }
        }
        // The message appears both when no slot is free and when the last slot of the range has
        // just been taken; only the first case skips the spawn.
        if (!ballPicked || static_cast<std::size_t>(ballInt) == range.last) {
            engine::Log::Info("Max Ball Active");
        }
        if (!ballPicked) {
            continue;
        }

        const std::size_t slot = static_cast<std::size_t>(ballInt);
        engine::GameObject& object = *ballObject[slot];
        Ball& slotBall = *ball[slot];
        const float size = ballData->baseSize[t];
        object.GetTransform().SetLocalScale({size, size, 1.0f});

        if (kind == kBasic && FriendBonusCollider != nullptr &&
            skillManager->SkillIsPurchased(kBasicFriendBonus)) {
            object.GetScene().Instantiate(*FriendBonusCollider, &object.GetTransform());
        }

        // Slots are recycled between kinds, so the type must be rewritten on each spawn: the
        // removal code and BallsStatsApply both identify a ball by this field, not by its slot.
        slotBall.ballType = kind;
        slotBall.speed = ballSpeed[t];
        slotBall.power = ballPower[t];
        ballCollider[slot]->SetRadius(ballData->ballColliderRadius[t]);
        slotBall.ResetSkillsInfos();
        slotBall.StopEnrage();

        // Kinds above 16 have no entry in the skin selection. Of those, only the mega cash ball
        // gets its sprite here, along with a fixed turn of -45 degrees.
        if (kind <= kLastSkinnedKind) {
            if (selectBallsSkin != nullptr) {
                ballSR[slot]->sprite = selectBallsSkin->GetSkin(kind);
            }
        } else if (kind == kMegaCashBall) {
            ballSR[slot]->sprite = megaCashBallSprite;
            object.GetTransform().SetLocalRotationZ(kMegaCashBallTurn);
        }

        // Whole hundredths are drawn and divided by 100, which spreads the balls by up to half a
        // unit on each axis. With a = 25 and the spawn point at x = 2, the ball starts at x =
        // 2.25.
        const int a = random.Range(-kSpawnJitter, kSpawnJitter);
        const int b = random.Range(-kSpawnJitter, kSpawnJitter);
        const engine::Vector3 spawn = spawnPoint->Position();
        const engine::Vector3 position{spawn.x + static_cast<float>(a) / 100.0f,
                                       spawn.y + static_cast<float>(b) / 100.0f, 0.0f};
        // The ball is moved while still inactive, so it never shows up at the place where the
        // slot's previous ball ended.
        object.GetTransform().SetPosition(position);
        object.SetActive(true);

        const engine::Vector3 direction = RandomVector(-kLaunchRange, kLaunchRange);
        // Normalising leaves only the direction, so each launch has the same pace whatever was
        // drawn: (3, 4) becomes (0.6, 0.8) and is then multiplied by Speed().
        ballRB[slot]->SetVelocity(engine::Vector2{direction.x, direction.y}.Normalized() * slotBall.Speed());

        // The trail is cleared after the move; otherwise it could draw a streak from the slot's
        // old position to the spawn point. Fire balls are left out, and a slot may have no trail
        // at all.
        if (kind != kFire && ballTR[slot] != nullptr) {
            ballTR[slot]->Clear();
            ballTR[slot]->startColor = ballData->gradientStartColor[t];
            ballTR[slot]->endColor = ballData->gradientEndColor;
            ballTR[slot]->emitting = trailEffectsActive;
        }
        // Only buyable kinds raise ballCount, the number held against ballCountMax.
        // CalculateMaxBalls recounts by the same rule, so the two conditions must change together.
        if (kind <= kLastBuyableKind) {
            ballCount += 1;
            RefreshOpenUpgradePanel(*uiManager);
        }
        slotBall.stagesAlive = 0;

        // The burst belongs to purchases: it is left out for balls made at game start and for the
        // internal kinds.
        if (particleEffectsActive && !ballSpawnFromGameStart && kind <= kLastBuyableKind) {
            if (ballSpawnParticleSystem != nullptr) {
                ballSpawnParticleSystem->startColor = ballData->ballColor[t];
            }
            if (kSpawnEffect < brickExplosionParticleEffect.size() &&
                brickExplosionParticleEffect[kSpawnEffect] != nullptr) {
                engine::GameObject& effect =
                    object.GetScene().Instantiate(*brickExplosionParticleEffect[kSpawnEffect], position);
                effect.GetTransform().SetRotationZ(0.0f);
            }
        }
        if (kind == kBasic && FriendBonusPanel != nullptr) {
            FriendBonusPanel->ShowButtonOpenPanel();
        }
    }
}

// The click sound lives in the button handlers, so MaxBallExceededFunction can call DestroyBall
// repeatedly in silence.
void Main::DestroyBallButton() {
    assert(sounds != nullptr);
    sounds->Sound0();
    DestroyBall();
}

void Main::DestroyAllBallsButton() {
    assert(sounds != nullptr);
    sounds->Sound0();
    DestroyAllBalls();
}

// Gives up one ball of the selected kind. The counters go down first, then the lowest active slot
// holding that kind is switched off. Pool objects are deactivated rather than destroyed, which
// makes the slot available to the next search for an inactive one.
void Main::DestroyBall() {
    assert(uiManager != nullptr);
    const int kind = SelectedKind();
    if (kind < 0) {
        return;
    }
    // The last ball in play stays, and a kind with no ball owned has none to give up, however fast the
    // destroy clicks come: the panel's buttons only follow after its refresh.
    if (ballCount <= 1 || ballTypeCount[Index(kind)] <= 0) {
        return;
    }
    ballTypeCount[Index(kind)] -= 1;
    ballCount -= 1;
    RefreshOpenDetailPanel(*uiManager);
    for (std::size_t slot = 0; slot < ballObject.size(); ++slot) {
        engine::GameObject& object = *ballObject[slot];
        if (!object.ActiveSelf() || ball[slot]->ballType != kind) {
            continue;
        }
        object.SetActive(false);
        if (FriendBonusPanel != nullptr) {
            FriendBonusPanel->ShowButtonOpenPanel();
        }
        ball[slot]->StopAllProcess();
        DestroyTaggedChildren(object);
        // A Pierce ball's own trigger child ends its processes too, so the slot comes back needing its
        // full count of contacts to grow.
        if (kind == kPierce) {
            for (engine::Transform* child : object.GetTransform().Children()) {
                if (auto* pierce = child->GetGameObject().GetComponent<PierceBall>()) {
                    pierce->StopAllProcess();
                }
            }
        }
        // One call removes one ball, so the search ends at the first match.
        return;
    }
    RefreshOpenUpgradePanel(*uiManager);
}

void Main::DestroyAllBalls() {
    assert(uiManager != nullptr);
    const int kind = SelectedKind();
    if (kind < 0) {
        return;
    }
    const std::size_t t = Index(kind);
    const int owned = ballTypeCount[t];
    int toRemove = owned;
    // When the selected kind accounts for every counted ball, one has to stay in play. Owning 8 of
    // 8 leaves a count of 1 and removes 7; owning 3 of 8 leaves 0, removes 3 and brings ballCount
    // to 5.
    if (owned == ballCount) {
        ballTypeCount[t] = 1;
        toRemove = owned - 1;
    } else {
        ballTypeCount[t] = 0;
    }
    ballCount -= toRemove;
    RefreshOpenDetailPanel(*uiManager);
    // Slots are cleared from the low end until toRemove runs out, so if one ball is kept, it is
    // the one in the highest slot.
    for (std::size_t slot = 0; slot < ballObject.size() && toRemove > 0; ++slot) {
        engine::GameObject& object = *ballObject[slot];
        if (!object.ActiveSelf() || ball[slot]->ballType != kind) {
            continue;
        }
        object.SetActive(false);
        if (FriendBonusPanel != nullptr) {
            FriendBonusPanel->ShowButtonOpenPanel();
        }
        DestroyTaggedChildren(object);
        --toRemove;
    }
    RefreshOpenUpgradePanel(*uiManager);
}

// Walks the pool and removes one ball for each active buyable slot until the total fits the cap.
// DestroyBall lowers ballCount, which is what ends the loop: with 53 balls and a cap of 50, it
// stops after three removals.
engine::Routine Main::MaxBallExceededFunction() {
    for (std::size_t slot = 0; slot < ballObject.size() && ballCount > ballCountMax; ++slot) {
        const int kind = ball[slot]->ballType;
        // DestroyBall takes its kind from the selection alone, so the selection has to name this
        // slot's kind before the call.
        IntSelect::ballUpgradeSelect = kind;
        if (kind != kAssassinBall && ballObject[slot]->ActiveSelf() && kind <= kLastBuyableKind) {
            DestroyBall();
        }
    }
    // Nothing is awaited; the co_return is what makes this function a coroutine, and the whole
    // trim happens in one run.
    co_return;
}

namespace {

// The unlock shared by the purchase and the ticket: the kind takes the next unlock slot and gets one ball.
// Returns false (logged) when the kind or the slot is out of range.
bool UnlockKind(Main& main, int kind, bool ticket) {
    assert(main.ballData != nullptr && main.missions != nullptr && main.uiManager != nullptr);
    BallData& ballData = *main.ballData;
    // The count of unlocked kinds is also the index of the next free unlock slot: with kinds in
    // slots 0 to 2, the count is 3 and the new kind takes slot 3.
    const int slot = ballData.ballTypesUnlocked;
    if (kind < 0 || kind > kLastBuyableKind || slot < 0 ||
        static_cast<std::size_t>(slot) >= BallData::kUnlockSlots) {
        engine::Log::Warning("A ball kind cannot be unlocked: kind " + std::to_string(kind) + ", slot " +
                             std::to_string(slot));
        return false;
    }
    const std::size_t t = Index(kind);
    ballData.ballSlotPicked[t] = slot;
    // Kinds 1 to 10 share a numbered mission series and kind 11 has its own mission; kind 0
    // reports no progress.
    if (kind >= 1 && kind <= 10) {
        main.missions->AddMissionProgress(MissionBallKindUnlocked(kind), 1.0);
    } else if (kind == kLastBuyableKind) {
        main.missions->AddMissionProgress(kMissionProportionalUnlocked, 1.0);
    }
    ballData.ballUnlocked[t] = true;
    IntSelect::ballUpgradeSelect = kind;
    main.ballFirstTimeUnlockBool[t] = true;
    ballData.AssignBallArrayValues();

    // Starting from zero lets NewBall treat this as the kind's first ball, which is its condition
    // for raising bestBallUnlockedEver, and leaves the count at exactly one afterwards.
    main.ballTypeCount[t] = 0;
    // The flag must be on only during this call. Left on, the next ordinary purchase would be
    // charged an unlock price and give a single ball instead of its batch.
    main.chooseNewBallBool = true;
    main.NewBall(ticket);
    main.chooseNewBallBool = false;
    // In its unlock branch NewBall takes the cash without recording it, so the spending is
    // recorded here, using the slot index read before the count changes.
    if (!ticket) {
        main.cashSpentOnNewBallsThisWorld[t] += ballData.baseNewBallCost[static_cast<std::size_t>(slot)];
    }

    // Must come after NewBall, which reads the same count to find the unlock price. Raised
    // earlier, it would make the charge use the following slot's price.
    ballData.ballTypesUnlocked += 1;
    ballData.ballTypesUnlockedHigestEver =
        std::max(ballData.ballTypesUnlockedHigestEver, ballData.ballTypesUnlocked);
    ballData.PickNewBalls();
    return true;
}

void ReopenUpgradePanel(Main& main) {
    Window* panel = main.uiManager->ballUpgradePanel;
    if (panel != nullptr) {
        panel->Close();
        panel->Open();
    }
    main.BallsStatCalc();
    if (main.showVisualEffects != nullptr) {
        main.showVisualEffects->CheckButtonsVisibility();
    }
}

// At this point the selection is the position of the clicked offer, not a kind: 0 means the first
// offer and any other value the second. It has to be read before UnlockKind overwrites the
// selection with the real kind.
int OfferedKind(const BallData& ballData) {
    return IntSelect::ballUpgradeSelect == 0 ? ballData.ballCurrentlyAvailableInt1
                                             : ballData.ballCurrentlyAvailableInt2;
}

}  // namespace

// The cash route. If the unlock is refused, it returns before touching any panel, so the choice
// stays open.
void Main::OpenNewBall(int ballTypePicked) {
    if (!UnlockKind(*this, ballTypePicked, false)) {
        return;
    }
    if (uiManager->chooseBallPanel != nullptr) {
        uiManager->chooseBallPanel->Close();
    }
    ReopenUpgradePanel(*this);
}

void Main::ChooseNewBall() {
    assert(ballData != nullptr);
    OpenNewBall(OfferedKind(*ballData));
}

// The ticket route passes true so that no cash is charged or recorded as spent, and it leaves
// chooseBallPanel as it is.
void Main::ChooseNewBallTicket() {
    assert(ballData != nullptr);
    if (UnlockKind(*this, OfferedKind(*ballData), true)) {
        ReopenUpgradePanel(*this);
    }
}

void Main::BallPrestige() {
    assert(sounds != nullptr && uiManager != nullptr);
    const int kind = SelectedKind();
    if (kind < 0 || kind > kLastBuyableKind) {
        return;
    }
    const std::size_t t = Index(kind);
    sounds->Sound0();
    // The pop-up needs the old figures, and BallsStatCalc overwrites both arrays further down, so
    // they are saved before the prestige level rises.
    uiManager->prestigePanelPopUpValueBefore = ballPower[t];
    uiManager->prestigePanelPopUpTimeBefore = ballSpeedVisible[t];
    if (uiManager->ballPrestigeButtonObject[t] != nullptr) {
        uiManager->ballPrestigeButtonObject[t]->SetActive(false);
    }
    // BallsStatCalc turns each level into five times the power and a speed divided by 2.5. With
    // nothing else changing and no leadership boost, power 100 becomes 500 and a displayed speed
    // of 10 becomes 4.
    ballPrestigeInt[t] += 1;
    cash -= ballPrestigeCost[t];
    uiManager->CashUpdate();
    cashSpentOnSpeedUpgradesThisWorld[t] += ballPrestigeCost[t];
    BallsStatCalc();
    uiManager->BallUpgradePanelUpdate();
    uiManager->BallPrestigePopUpStart();
}

// Uses the selected kind, but unlike NewBall it searches the entire pool, so the ball may occupy a
// slot from the Pierce or Fire range. ballCount is not raised.
void Main::AssassinBallSpawn() {
    assert(ballData != nullptr && cards != nullptr && uiManager != nullptr);
    const int kind = SelectedKind();
    if (kind < 0) {
        return;
    }
    const std::size_t t = Index(kind);
    ballPicked = false;
    for (std::size_t slot = 0; slot < ballObject.size(); ++slot) {
        if (!ballObject[slot]->ActiveSelf()) {
            ballInt = static_cast<int>(slot);
            ballPicked = true;
            break;
        }
    }
    if (!ballPicked || static_cast<std::size_t>(ballInt) + 1 == ballObject.size()) {
        engine::Log::Info("Max Ball Active Scatter Ball");
    }
    if (!ballPicked) {
        return;
    }
    const std::size_t slot = static_cast<std::size_t>(ballInt);
    engine::GameObject& object = *ballObject[slot];
    Ball& slotBall = *ball[slot];
    const float size = ballData->baseSize[t];
    object.GetTransform().SetLocalScale({size, size, 1.0f});
    slotBall.ballType = kind;
    const int cardLevel = cards->cardLevel[kCardAssassinBall];
    // The level is used as a column index, so it is checked first; outside the table the kind's
    // calculated speed is used instead.
    if (cardLevel >= 0 && static_cast<std::size_t>(cardLevel) < Cards::kLevelColumns) {
        slotBall.speed = cards->cardBenefit[kCardAssassinBall][static_cast<std::size_t>(cardLevel)];
    } else {
        engine::Log::Warning("Card 15 has a level out of range: " + std::to_string(cardLevel));
        slotBall.speed = ballSpeed[t];
    }
    slotBall.power = ballPower[t];
    ballSR[slot]->color = ballData->ballColor[t];
    ballSR[slot]->sprite = ballData->assassinBallSprite;
    ballCollider[slot]->SetRadius(ballData->ballColliderRadius[t]);

    engine::Random& random = GetEngine().GetRandom();
    // Each axis gets a sign and then a jitter of up to 0.3, so its size stays between about 0.7
    // and 1.3 and the ball always leaves diagonally. The vector is not normalised: at speed 10,
    // direction 1 with jitter -0.2 gives 8, and direction -1 with jitter 0.1 gives -9.
    xDirection = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
    yDirection = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
    const float jx = random.Range(-kAssassinJitter, kAssassinJitter);
    const float jy = random.Range(-kAssassinJitter, kAssassinJitter);
    object.SetActive(true);
    const float assassinSpeed = slotBall.Speed();
    ballRB[slot]->SetVelocity({assassinSpeed * (jx + xDirection), assassinSpeed * (jy + yDirection)});
    RefreshOpenUpgradePanel(*uiManager);
    if (ballTR[slot] != nullptr) {
        ballTR[slot]->emitting = trailEffectsActive;
        if (trailEffectsActive) {
            ballTR[slot]->startColor = ballData->gradientStartColor[t];
            ballTR[slot]->endColor = ballData->gradientEndColor;
        }
    }
    // This ends in BallsStatsApply, which replaces the speed set above with ballSpeed for the
    // ball's kind. The launch velocity therefore comes from the card value alone, and
    // BallSpeedChecker later scales it to the calculated speed.
    BallsStatCalc();
}

// z is the pool slot of the ball the new one starts from, and extraPower is added to the kind's
// calculated power. A full range ends the call without a message, and ballCount stays unchanged
// because this is an internal kind.
void Main::ScatterBallSpawn(int z, double extraPower) {
    assert(ballData != nullptr && uiManager != nullptr);
    if (z < 0 || static_cast<std::size_t>(z) >= ballObject.size()) {
        engine::Log::Warning("A mini scatter ball cannot start at pool ball " + std::to_string(z));
        return;
    }
    ballPicked = false;
    for (std::size_t slot = 0; slot < Main::kFirstPierceSlot && slot < ballObject.size(); ++slot) {
        if (!ballObject[slot]->ActiveSelf()) {
            ballInt = static_cast<int>(slot);
            ballPicked = true;
            break;
        }
    }
    if (!ballPicked) {
        return;
    }
    const std::size_t t = static_cast<std::size_t>(kMiniScatterBall);
    const std::size_t slot = static_cast<std::size_t>(ballInt);
    engine::GameObject& object = *ballObject[slot];
    Ball& slotBall = *ball[slot];
    const float size = ballData->baseSize[t];
    object.GetTransform().SetLocalScale({size, size, 1.0f});
    slotBall.ballType = kMiniScatterBall;
    slotBall.speed = ballSpeed[t];
    slotBall.power = ballPower[t] + extraPower;
    ballSR[slot]->color = ballData->ballColor[t];
    // The position is read into a local before the new ball moves, so the result holds even if
    // slot z is inactive and was itself the slot picked.
    const engine::Vector3 origin = ballObject[static_cast<std::size_t>(z)]->GetTransform().Position();
    object.GetTransform().SetPosition({origin.x, origin.y, 0.0f});
    object.SetActive(true);
    const engine::Vector3 direction = RandomVector(-kLaunchRange, kLaunchRange);
    ballRB[slot]->SetVelocity(engine::Vector2{direction.x, direction.y}.Normalized() * slotBall.Speed());
    if (ballTR[slot] != nullptr) {
        ballTR[slot]->emitting = false;
    }
    ballCollider[slot]->SetRadius(ballData->ballColliderRadius[t]);
    RefreshOpenUpgradePanel(*uiManager);
}

// Goes through NewBall for the slot, sprite and launch. Kind 17 is above the buyable kinds, so the
// purchase branch is skipped and nothing is charged even though the ticket argument is false.
void Main::SpawnMegaCashBall() {
    IntSelect::ballUpgradeSelect = kMegaCashBall;
    NewBall(false);
    if (!ballPicked) {
        // No slot was free: there is no mega cash ball to pay or to switch off.
        megaCashBallInt = -1;
        megaCashBallRewardAmount = 0.0;
        megaCashBallRewardNoAdAmount = 0.0;
        return;
    }
    // The rewards are fixed at spawn time, so later changes to worldValue do not alter them. A
    // world value of 1000 gives about 280, and about 44.8 for the claim without an ad.
    megaCashBallRewardAmount = worldValue * kMegaCashBallShare;
    megaCashBallInt = ballInt;
    megaCashBallRewardNoAdAmount = megaCashBallRewardAmount * kMegaCashBallNoAdShare;
}

void Main::MegaCashBallClaim() {
    assert(uiManager != nullptr);
    const double amount = megaCashBallNoAdBool ? megaCashBallRewardNoAdAmount : megaCashBallRewardAmount;
    AddCash(amount);
    cashEarnedFromMegaCashBalls += amount;
    uiManager->CashUpdate();
    // An index of -1 means that no ball was spawned; only a real slot is switched off.
    if (megaCashBallInt >= 0 && static_cast<std::size_t>(megaCashBallInt) < ballObject.size()) {
        ballObject[static_cast<std::size_t>(megaCashBallInt)]->SetActive(false);
    }
    megaCashBallLastClaimedDate = GetEngine().GetClock().Now();
    // Cleared after each claim, so the smaller reward applies only to the claim that asked for it.
    megaCashBallNoAdBool = false;
    megaCashBallsCollected += 1;
}

void Main::MegaCashBallClaimNoAd() {
    megaCashBallNoAdBool = true;
    MegaCashBallClaim();
}

}  // namespace game
