// The prestige: paying the points, counting and reporting the prestige, and the reset of the run.
#include <string>

#include "collection/Perks.h"
#include "core/BuyMultiplier.h"
#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "persistence/SaveLoad.h"
#include "playfield/Ball.h"
#include "playfield/BurningFloor.h"
#include "playfield/Stages.h"
#include "progression/Prestige.h"
#include "progression/SkillsManager.h"
#include "services/AnalyticsEvents.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::CloseIfOpen;
using widget_state::SetActive;

// Balls of different kinds are found under this one tag, so the kind has to be read from the Ball
// component afterwards.
constexpr std::string_view kBallTag = "ball";
constexpr int kBasicBall = static_cast<int>(BallTypes::Basic);

}  // namespace

// Runs both for a plain prestige and as the second half of SellGalaxyDouble. Everything that is
// paid, counted or added to a total happens here before PrestigeFunction starts to clear the run.
void Prestige::PrestigeStart() {
    PlayClick();
    // Read once, so that the currency and the earned points grow by the same number.
    const int points = prestigePointsGalaxyCurrent;
    main->PrestigeCurrencyDouble += static_cast<double>(points);
    AddPointsEarned(static_cast<double>(points));
    ++prestigeCount;

    if (Achievements* achievements = Achievements::Instance()) {
        achievements->UpdateAchievement(1.0, kAchievementPrestiges);
    }
    // The count was already raised above, so the first prestige arrives here as 1. The arrow is
    // shown only while the purchased list has no entry at all.
    if (prestigeCount <= 1 && skillsManager->PurchasedSkills->List.empty()) {
        SetActive(main->prestigeArrow, true);
    }
    missions->AddMissionProgress(kMissionPrestige, 1.0);
    pass->AddPassMissionProgress(kPassPrestige, 1.0);
    missions->ShowOpenPanelButton();
    if (prestigeCount == 1) {
        SetActive(missions->MissionsButtonNotification, true);
    }

    // The value is recalculated first, because the next line adds it to the all-time total.
    main->CalculateWorldValue();
    main->worldValueAllTotal += main->worldValue;
    if (AnalyticsEvents* analytics = AnalyticsEvents::instance.Get()) {
        analytics->PrestigeCount(prestigeCount);
    }
    main->worldStartedDate = GetEngine().GetClock().Now();
    // The amounts of this world go into the totals before the reset routine is started.
    main->damageCausedByPoisonTotal += main->damageCausedByPoisonThisWorld;
    main->cashEarnedFromCashBallsTotal += main->cashEarnedFromCashBallsThisWorld;
    PrestigeCurrencyUpdate();

    StartRoutine(kPrestigeRoutine, PrestigeFunction());
    CloseIfOpen(doublePrestigePanel);
    CloseIfOpen(uIManager->idlePanel);
    uIManager->UpdatePrestigePanel();
}

// Pays the points once here and lets PrestigeStart pay them again: with 40 points, 80 are credited
// while the prestige count rises by one. Holding exactly the price is enough.
void Prestige::SellGalaxyDouble() {
    if (main->gems < kDoublePrestigeGems) {
        engine::Log::Warning("A double prestige needs " + std::to_string(kDoublePrestigeGems) +
                             " gems; there are " + std::to_string(main->gems) + ". Nothing was done");
        return;
    }
    const int points = prestigePointsGalaxyCurrent;
    main->PrestigeCurrencyDouble += static_cast<double>(points);
    AddPointsEarned(static_cast<double>(points));
    main->gems -= kDoublePrestigeGems;
    PrestigeStart();
    uIManager->GemUpdate();
}

void Prestige::SellGalaxyButtonFunction() {
    if (prestigeConfirmDblBool) {
        // Cleared before the call, so one confirmation serves one press. It is used up even when
        // the gems do not suffice and no prestige follows.
        prestigeConfirmDblBool = false;
        SellGalaxyDouble();
    } else {
        PrestigeStart();
    }
}

engine::Routine Prestige::PrestigeFunction() {
    main->ClearToLoad();
    CloseIfOpen(prestigeAreYouSurePanel);
    CloseIfOpen(prestigeDetailPanel);
    PrestigePanelUpdate();
    saveLoad->ResetCommon();
    SetActive(uIManager->CashWindfall, true);

    IntSelect::ballUpgradeSelect = kBasicBall;
    // Raised only around NewBall, so that this ball alone is made as a starting ball.
    main->ballSpawnFromGameStart = true;
    main->NewBall(false);
    // Both counts are assigned rather than raised, so they end at 1 whatever NewBall did to them.
    main->ballTypeCount[static_cast<std::size_t>(kBasicBall)] = 1;
    main->ballCount = 1;
    main->ballSpawnFromGameStart = false;

    engine::Scene& scene = GetScene();
    for (engine::GameObject* floor : scene.FindGameObjectsWithTag(BurningFloor::kTag)) {
        scene.Destroy(*floor);
    }
    for (engine::GameObject* object : scene.FindGameObjectsWithTag(kBallTag)) {
        const Ball* ball = object->GetComponent<Ball>();
        // Only the mini scatter balls are removed here; other tagged objects, including the new
        // Basic ball, stay.
        if (ball != nullptr && ball->ballType == kMiniScatterBall) {
            scene.Destroy(*object);
        }
    }

    IntSelect::ballSpecializationInt = 0;
    main->BallsStatCalc();
    main->stageCompleteBonus = 0.0;

    // The steps above are done before this pause; choosing and setting the stage, and the values
    // and texts refreshed after it, wait until it has passed.
    co_await engine::Wait(kPrestigeStepSeconds);

    stages->StageSelect();
    stages->SetStage();
    main->CalculateWorldValue();
    CalculateGalaxyValue();
    uIManager->LevelTextUpdate();
    perks->PerkTierCheck();
    if (buyMultiplier != nullptr) {
        buyMultiplier->CheckPrestige();
    }
}

}  // namespace game
