#include "ui/UIManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "collection/Perks.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "playfield/BallData.h"
#include "progression/Prestige.h"
#include "ui/Sounds.h"
#include "ui/Window.h"

namespace game {

namespace {

// Ball prestige: speed-level tiers and the price factor of the tiers 1-3 (1.9^40, 1.9^80, 1.9^120 in single
// precision); perk 3 and badge 7 are the speed-upgrade cost factors.
constexpr int kPrestigeTierLevels = 40;
constexpr int kPrestigeTierCount = 4;
constexpr float kPrestigeBase = 1.9f;
constexpr double kPrestigeCostMultiplier = 5.0;
constexpr std::size_t kSpeedCostPerk = 3;
constexpr std::size_t kSpeedCostBadge = 7;

constexpr int kScatterLimitStep = 100;
constexpr int kScatterLimitMin = 100;
constexpr int kScatterLimitMax = 1000;

constexpr std::size_t kBallDetailTipArrow = 5;
constexpr float kBrickLabelDepth = 10.0f;

float PowerOfBase(int exponent) {
    return static_cast<float>(std::pow(static_cast<double>(kPrestigeBase), exponent));
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void CloseIfOpen(Window* window) {
    if (window != nullptr && window->IsOpen()) {
        window->Close();
    }
}

}  // namespace

UIManager* UIManager::Instance() {
    return instance_.Get();
}

void UIManager::Awake() {
    instance_ = this;
    LoadingScreenOpen();
}

void UIManager::PlayClick() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

// Refreshing after a change
// ----------------------------------------------------------------------------------

void UIManager::Initialization() {
    GetEngine().GetInput().SetMultiTouchEnabled(false);
    StopAllRoutines();
    LevelTextUpdate();
    CashUpdate();
    GemUpdate();
    UpdateAllBrickText();
}

void UIManager::CashUpdate() {
    assert(main != nullptr);
    if (main->cash < 0.0) {
        main->cash = 0.0;
        engine::Log::Info("Cash went negative");
    }
    cashAnimTimer = 0.0f;
    savedDisplayedCash = displayedCash;
    SetActive(cashCounter, true);
}

void UIManager::GemUpdate() {
    assert(main != nullptr);
    if (gemText != nullptr) {
        gemText->text = engine::NumberFormat::Format(main->gems, "f0");
    }
}

void UIManager::LevelTextUpdate() {
    assert(main != nullptr);
    if (levelText != nullptr) {
        levelText->text = "Level " + engine::NumberFormat::Format(main->currentLevel, "f0");
    }
}

void UIManager::UpdateAllBrickText() {
    assert(main != nullptr);
    const Converter* converter = Converter::Instance();
    const engine::Camera& camera = GetEngine().GetCamera();
    const std::size_t count = std::min({main->brickObject.size(), brickTextObject.size(), brickText.size()});
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* label = brickTextObject[i];
        if (label == nullptr) {
            continue;
        }
        const bool special = main->brickCashBool[i] || main->brickBombBool[i] || main->brickGemBool[i];
        const engine::GameObject* brick = main->brickObject[i];
        if (special || brick == nullptr || !brick->ActiveInHierarchy()) {
            label->SetActive(false);
            continue;
        }
        const engine::Vector3 world = brick->GetTransform().Position();
        const engine::Vector3 screen = camera.WorldToScreenPoint({world.x, world.y, kBrickLabelDepth});
        if (auto* rect = label->GetComponent<engine::RectTransform>()) {
            rect->SetScreenPosition({screen.x, screen.y});
        }
        label->SetActive(true);
        if (brickText[i] != nullptr && converter != nullptr) {
            brickText[i]->text = converter->GetNumberIntoString(main->brickHitpoints[i], false, false);
        }
    }
}

void UIManager::CloseAll() {
    for (Window* window :
         {storePanel, starterPackAdPanel, prestigePackAdPanel, idlePanel, tipPanel, rateGamePanel,
          ballUpgradePanel, ballDetailPanel, chooseBallPanel, shieldBrickPanel,
          googlePlayDisconnectConfirmationPanel, cloudSaveLoadConfirmationPanel}) {
        CloseIfOpen(window);
    }
}

void UIManager::LoadingScreenOpen() {
    SetActive(loadingScreen, true);
}

void UIManager::LoadingScreenClose() {
    SetActive(loadingScreen, false);
}

// Confirmation dialogs
// ---------------------------------------------------------------------------------------

void UIManager::ConfirmCloudSaveOpen(std::function<void()> callback) {
    callbackAction = std::move(callback);
    if (cloudSaveLoadConfirmationPanel != nullptr) {
        cloudSaveLoadConfirmationPanel->Open();
    }
}

void UIManager::CloudSaveConfirmYes() {
    PlayClick();
    CloseIfOpen(cloudSaveLoadConfirmationPanel);
    // The action may open the dialog again with a new one; run the one that was kept.
    if (std::function<void()> action = std::exchange(callbackAction, nullptr)) {
        action();
    }
}

void UIManager::CloudSaveConfirmNo() {
    PlayClick();
    CloseIfOpen(cloudSaveLoadConfirmationPanel);
}

void UIManager::GooglePlayDisconnectConfirmationOpen() {
    PlayClick();
    if (googlePlayDisconnectConfirmationPanel != nullptr) {
        googlePlayDisconnectConfirmationPanel->Open();
    }
}

void UIManager::CancelGooglePlayDisconnection() {
    CloseIfOpen(googlePlayDisconnectConfirmationPanel);
}

void UIManager::GDPRPanelOpen() {
    SetActive(GDPRPanel, true);
    GetEngine().GetTime().SetTimeScale(0.0f);
}

void UIManager::GDPRPanelClose() {
    SetActive(GDPRPanel, false);
    GetEngine().GetTime().SetTimeScale(1.0f);
}

void UIManager::ShieldBrickPanelOpen() {
    if (shieldBrickPanel != nullptr) {
        shieldBrickPanel->Open();
    }
    GetEngine().GetTime().SetTimeScale(0.0f);
}

void UIManager::ShieldBrickPanelClose() {
    CloseIfOpen(shieldBrickPanel);
    GetEngine().GetTime().SetTimeScale(1.0f);
}

// Help and pop-up panels
// -------------------------------------------------------------------------------------

void UIManager::TipPanelStart() {
    StartRoutine(kTipPanelRoutine, TipPanelFunction());
}

engine::Routine UIManager::TipPanelFunction() {
    co_await engine::Wait(kTipPanelDelaySeconds);
    if (tipPanel != nullptr) {
        tipPanel->Open();
    }
    co_await engine::Wait(kTipPanelShowSeconds);
    CloseIfOpen(tipPanel);
}

void UIManager::TipPanelClose() {
    PlayClick();
    CloseIfOpen(tipPanel);
    StopRoutine(kTipPanelRoutine);
}

void UIManager::IdlePanelOpen() {
    if (idlePanel != nullptr) {
        idlePanel->Open();
    }
}

void UIManager::RateGamePanelOpen() {
    if (rateGamePanel != nullptr) {
        rateGamePanel->Open();
    }
}

// The store panel follows with the store.
void UIManager::StorePanelUpdate() {}

void UIManager::StarterPackAdPanelClose() {
    PlayClick();
    CloseIfOpen(starterPackAdPanel);
}

void UIManager::MegaCashBallPanelOpen() {}

void UIManager::MegaCashBallPanelClose() {
    assert(main != nullptr);
    if (main->megaCashBallInt >= 0 &&
        static_cast<std::size_t>(main->megaCashBallInt) < main->ballObject.size()) {
        SetActive(main->ballObject[static_cast<std::size_t>(main->megaCashBallInt)], false);
    }
}

void UIManager::WarningSkillsEffectsOpen() {
    assert(main != nullptr);
    if (!main->ShowWarningDisableEffects) {
        return;
    }
    if (main->DisableSkillsEffectsWarning != nullptr) {
        main->DisableSkillsEffectsWarning->Open();
    }
    main->ShowWarningDisableEffects = false;
}

// Ball panels
// ------------------------------------------------------------------------------------------------

float UIManager::BallPrestigeCostFactor(int speedLevel) {
    const int tier = speedLevel / kPrestigeTierLevels;
    if (speedLevel < kPrestigeTierLevels || tier >= kPrestigeTierCount) {
        return PowerOfBase(speedLevel);
    }
    return PowerOfBase(tier * kPrestigeTierLevels);
}

int UIManager::BallPrestigeAvailable(int speedLevel, int current) {
    const int tier = speedLevel / kPrestigeTierLevels;
    return speedLevel >= 0 && tier < kPrestigeTierCount ? tier : current;
}

void UIManager::BallUpgradePanelUpdate() {
    assert(main != nullptr && ballData != nullptr && perks != nullptr && prestige != nullptr);
    main->BallUpgradeCostsCalc();
    const double perkFactor = perks->perkBenefit[kSpeedCostPerk];
    const double badgeFactor = prestige->prestigeRewardBenefit[kSpeedCostBadge];
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        if (!ballData->ballUnlocked[kind]) {
            continue;
        }
        const int speedLevel = main->ballSpeedLevel[kind];
        main->ballPrestigeAvailableInt[kind] =
            BallPrestigeAvailable(speedLevel, main->ballPrestigeAvailableInt[kind]);
        const double baseCost =
            ballData->baseSpeedCost[static_cast<std::size_t>(ballData->ballSlotPicked[kind])];
        main->ballPrestigeCost[kind] = baseCost * static_cast<double>(BallPrestigeCostFactor(speedLevel)) *
                                       perkFactor * badgeFactor * kPrestigeCostMultiplier;
        SetActive(ballPrestigeButtonObject[kind],
                  main->ballPrestigeInt[kind] < main->ballPrestigeAvailableInt[kind]);
    }
}

void UIManager::BallUpgradePanelOpen() {
    if (ballUpgradePanel == nullptr) {
        return;
    }
    if (ballUpgradePanel->IsOpen()) {
        ballUpgradePanel->Close();
    } else {
        ballUpgradePanel->Open();
    }
}

void UIManager::BallUpgradePanelClose() {
    CloseIfOpen(ballUpgradePanel);
}

void UIManager::BallDetailPanelOpen() {
    assert(main != nullptr);
    PlayClick();
    if (ballDetailPanel != nullptr) {
        ballDetailPanel->Open();
    }
    if (kBallDetailTipArrow < main->tipArrow.size()) {
        SetActive(main->tipArrow[kBallDetailTipArrow], false);
    }
    ballDetailPanelOpenFirstTimeBool = true;
}

void UIManager::ShowLeadershipBestSpeedMark() {
    assert(main != nullptr && ballData != nullptr);
    std::size_t best = kKinds;
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        if (ballData->ballUnlocked[kind] &&
            (best == kKinds || main->ballSpeed[kind] > main->ballSpeed[best])) {
            best = kind;
        }
    }
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        SetActive(LeadershipBestSpeedMark_Image[kind], kind == best);
    }
}

// The playfield's tap input
// ----------------------------------------------------------------------------------

void UIManager::TapArea() {
    if (tapCircleObject == nullptr || tapCircleCollider == nullptr) {
        return;
    }
    if (tapCircleCollider->IsActiveAndEnabled()) {
        return;
    }
    const engine::Vector3 screen = GetEngine().GetInput().MousePosition();
    const engine::Vector3 world = GetEngine().GetCamera().ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    tapVector = {world.x, world.y};
    StopRoutine(kTapAreaRoutine);
    tapCircleObject->SetActive(false);
    StartRoutine(kTapAreaRoutine, TapAreaFunction());
}

engine::Routine UIManager::TapAreaFunction() {
    const engine::Vector3 point{tapVector.x, tapVector.y, 0.0f};
    tapCircleObject->SetActive(true);
    tapCircleCollider->SetEnabled(true);
    tapCircleObject->GetTransform().SetPosition(point);
    if (!tapParticles.empty()) {
        if (tapParticleIndex < 0 || static_cast<std::size_t>(tapParticleIndex) >= tapParticles.size()) {
            tapParticleIndex = 0;
        }
        engine::ParticleSystem* particles = tapParticles[static_cast<std::size_t>(tapParticleIndex)];
        tapParticleIndex = (tapParticleIndex + 1) % static_cast<int>(tapParticles.size());
        if (particles != nullptr) {
            particles->GetTransform().SetPosition(point);
            particles->GetGameObject().SetActive(true);
            particles->Play();
        }
    }
    co_await engine::Wait(kTapCircleSeconds);
    tapCircleCollider->SetEnabled(false);
    tapCircleObject->SetActive(false);
}

// Visual and game options
// ------------------------------------------------------------------------------------

void UIManager::ToggleUiAnimations() {
    main->uiAnimationActive = !main->uiAnimationActive;
}

void UIManager::ToggleParticleEffects() {
    main->particleEffectsActive = !main->particleEffectsActive;
}

void UIManager::ToggleTrailEffects() {
    main->trailEffectsActive = !main->trailEffectsActive;
    main->UpdateTrails();
}

void UIManager::ToggleSplashVisuals() {
    main->splashVisualsActive = !main->splashVisualsActive;
}

void UIManager::ToggleBrickHitAnimation() {
    main->BrickHitAnimationActive = !main->BrickHitAnimationActive;
}

void UIManager::ToggleSkillsEffects() {
    main->SkillsEffectsActive = !main->SkillsEffectsActive;
}

void UIManager::ToggleLightningChainEffects() {
    main->LightningChainEffectsActive = !main->LightningChainEffectsActive;
}

void UIManager::ToggleEnrageNumberEffect() {
    main->EnrageLevelEffectActive = !main->EnrageLevelEffectActive;
}

void UIManager::IncreaseScatterLimit() {
    ChangeScatterLimit(kScatterLimitStep);
}

void UIManager::DecreaseScatterLimit() {
    ChangeScatterLimit(-kScatterLimitStep);
}

void UIManager::ChangeScatterLimit(int Value) {
    PlayClick();
    main->ScatterBallLimit = std::clamp(main->ScatterBallLimit + Value, kScatterLimitMin, kScatterLimitMax);
}

}  // namespace game
