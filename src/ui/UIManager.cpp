/*
 * Fills and drives the game's windows from the state kept in Main, BallData, Prestige and their
 * neighbours. Opening a ball panel starts a named routine that rewrites its texts and buttons at
 * intervals and ends by itself once the window is found closed. Awake subscribes to the bottom tab
 * windows, so their opening and closing recolours the tab buttons. The ball kind being looked at
 * is shared through IntSelect::ballUpgradeSelect, which is range-checked before it is used as an
 * index. Many scene references may be null and are tested, while the managers a panel depends on
 * are asserted.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "collection/Boosts.h"
#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "core/BallTypes.h"
#include "core/CalculatePercentageDamage.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "core/Utilities.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "engine/Transform.h"
#include "goals/Challenge.h"
#include "playfield/BallData.h"
#include "playfield/SelectBallsSkin.h"
#include "progression/BadgeNumbers.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/SkillsManager.h"
#include "services/Ads.h"
#include "ui/IntSelect.h"
#include "ui/Sounds.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::CloseIfOpen;
using widget_state::IsOpen;
using widget_state::SetActive;
using widget_state::SetInteractable;
using widget_state::SetText;

// Ball prestige: speed-level tiers and the price factor of the tiers 1-3 (1.9^40, 1.9^80, 1.9^120 in single
// precision); perk 3 and the speed-upgrade cost badge are the speed-upgrade cost factors.
constexpr int kPrestigeTierLevels = 40;
// Four tiers of 40 speed levels, found by integer division: levels 0 to 39 are tier 0, 40 to 79
// tier 1, 80 to 119 tier 2 and 120 to 159 tier 3.
constexpr int kPrestigeTierCount = 4;
constexpr float kPrestigeBase = 1.9f;
constexpr double kPrestigeCostMultiplier = 5.0;
constexpr std::size_t kSpeedCostPerk = 3;

constexpr int kScatterLimitStep = 100;
constexpr int kScatterLimitMin = 100;
constexpr int kScatterLimitMax = 1000;

// Positions in Main's tipArrow list; each use compares them with the list's size first, so a
// shorter list just means no arrow to hide.
constexpr std::size_t kBallDetailTipArrow = 5;
constexpr std::size_t kBallUpgradeTipArrow = 7;

// Offline-earnings window: the level limit before the offline level-cap badge.
constexpr float kIdleBaseLevelLimit = 1000.0f;

// The pack advert after the offline-earnings window: a roll of 0 to 99 and its winning highest values, the
// highest levels from which each advert may come, and the starter advert's pause since it last showed.
constexpr int kAdvertRollRange = 100;
// The roll is compared with <=, so a highest value of 4 wins on five of the hundred rolls (5
// percent) and 6 wins on seven (7 percent).
constexpr int kEpicAdvertRollMax = 4;
constexpr int kStarterAdvertRollMax = 6;
constexpr double kEpicAdvertLevel = 100.0;
constexpr double kStarterAdvertLevel = 45.0;
constexpr double kStarterAdvertPauseHours = 48.0;
constexpr double kStarterAdvertSalePauseHours = 8.0;

// The seasonal starter-pack sale, local time, both instants included.
struct SaleWindow {
    int year;
    int month;
    int startDay;
    int endDay;
};
constexpr SaleWindow kStarterPackSale{2020, 12, 24, 28};

// Ball kinds with their own rules in the ball panels, and the caps of the buttons.
constexpr std::size_t kPoisonKind = static_cast<std::size_t>(BallTypes::Poison);
constexpr std::size_t kScatterKind = static_cast<std::size_t>(BallTypes::Scatter);
constexpr std::size_t kCashKind = static_cast<std::size_t>(BallTypes::Cash);
constexpr std::size_t kPierceKind = static_cast<std::size_t>(BallTypes::Pierce);
constexpr int kBallTypeCountMax = 50;
constexpr int kPierceBallCountMax = 40;
// These caps are tested with >=. A kind at or above its cap has its button switched off and its
// price replaced by kMaxText, however much cash there is.
constexpr int kSpeedLevelMax = 99;
constexpr int kCashPowerLevelMax = 199;
constexpr int kPoisonPowerLevelMax = 119;
// Powers from this limit up are shown without decimals: the upgrade tiles test for above it, with
// 100 itself already a whole number, and the detail panel keeps decimals only below it.
constexpr double kWholePowerLimit = 100.0;
constexpr float kOfferSpeedFactor = 1.6666666f;
// Localization terms: the prestige button's title and the detail panel's title of label 0.
constexpr int kPrestigeTitleTerm = 62;
constexpr int kPoisonDamageTerm = 284;
constexpr int kCashEarnedTerm = 285;
constexpr int kDamageDealtTerm = 286;
constexpr int kSkinsTitleTerm = 729;
// The prestige window's button labels and the skill-tree window's reset label.
constexpr int kSkillsTreeButtonTerm = 443;
constexpr int kResetSkillTreeTerm = 444;
constexpr int kAchievementsButtonTerm = 647;
constexpr std::string_view kMaxText = "Max";
constexpr float kBrickLabelDepth = 10.0f;

// The power is computed in double and rounded to float once at the end, so the factor has single
// precision; an exponent of 40 gives about 1.4e11.
float PowerOfBase(int exponent) {
    return static_cast<float>(std::pow(static_cast<double>(kPrestigeBase), exponent));
}

// The kind's chosen picture.
void SetSkin(engine::Image* image, const Main* main, std::size_t kind) {
    // With any link to the skins missing, the image keeps the picture it already has.
    if (image != nullptr && main != nullptr && main->selectBallsSkin != nullptr) {
        image->sprite = main->selectBallsSkin->GetSkin(static_cast<int>(kind));
    }
}

std::string Formatted(double value) {
    // Without a Converter instance the engine's own whole-number format is used, so a panel can
    // still be filled.
    const Converter* converter = Converter::Instance();
    return converter != nullptr ? converter->GetNumberIntoString(value, false, false)
                                : engine::NumberFormat::Format(value, "N0");
}

std::string TwoDecimals(double value) {
    return engine::NumberFormat::Format(value, "F2");
}

std::string TwoDecimals(float value) {
    return engine::NumberFormat::Format(value, "F2");
}

std::string Price(double value) {
    return "$ " + Formatted(value);
}

// "x" and the quantity one click buys; nothing for a single unit.
std::string Quantity(int quantity) {
    return quantity < 2 ? std::string() : "x" + std::to_string(quantity);
}

// Gives object the local position (x, y, z 0) of place; interface elements move through their rect.
void MoveToPlace(engine::GameObject* object, const engine::Transform* place) {
    if (object == nullptr || place == nullptr) {
        return;
    }
    const auto* placeRect = place->GetGameObject().GetComponent<engine::RectTransform>();
    const engine::Vector3 local = place->LocalPosition();
    const engine::Vector2 position =
        placeRect != nullptr ? placeRect->LocalPosition() : engine::Vector2{local.x, local.y};
    // The rect is looked up on the moved object separately from the place, so a plain transform
    // can serve as the place for an interface element and the other way round.
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->SetLocalPosition(position);
    } else {
        object->GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    }
}

// The sign is tested before the cast, because a negative int would turn into a huge unsigned
// index. Kinds taken from IntSelect or from the two ball offers go through this check before they
// index a per-kind array.
bool ValidKind(int kind) {
    return kind >= 0 && static_cast<std::size_t>(kind) < UIManager::kKinds;
}

}  // namespace

UIManager* UIManager::Instance() {
    return instance_.Get();
}

void UIManager::Awake() {
    // Set before the other steps, so code reached through the calls below can already find the
    // manager by Instance().
    instance_ = this;
    LoadingScreenOpen();
    if (ballUpgradePanel != nullptr) {
        // Hooking the window's own event starts the refresh whichever code opens the window, not
        // just BallUpgradePanelOpen.
        ballUpgradePanelOpened_ = ballUpgradePanel->OnOpen.Subscribe([this] { BallUpgradePanelOpened(); });
    }
    // Counts connections rather than tabs: missing windows are skipped and the stored connections
    // stay packed from index 0, two for each window. A prestige manager that is not set by now
    // leaves its window without these subscriptions.
    std::size_t event = 0;
    for (Window* window : BottomTabWindows()) {
        if (window != nullptr) {
            bottomTabWindowEvents_[event++] = window->OnOpen.Subscribe([this] { BottomButtonsUpdate(); });
            bottomTabWindowEvents_[event++] = window->OnClose.Subscribe([this] { BottomButtonsUpdate(); });
        }
    }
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
    // Ends this manager's running refreshes and timers before the texts are written anew. A
    // panel's refresh starts again with the panel's next opening.
    StopAllRoutines();
    LevelTextUpdate();
    CashUpdate();
    GemUpdate();
    BottomButtonsUpdate();
    UpdateAllBrickText();
    // The two bars take their alternative places only with this flag set; otherwise they are left
    // where the scene put them.
    if (safeAreaBool) {
        MoveToPlace(PerkBarGroupObject, perkBarLocation2);
        MoveToPlace(bottomBarObject, bottomBarLocation2);
    }
}

void UIManager::CashUpdate() {
    assert(main != nullptr);
    // This display call also writes to Main: a negative balance is set to 0 before the counter
    // starts, so later price comparisons see 0 too.
    if (main->cash < 0.0) {
        main->cash = 0.0;
        engine::Log::Info("Cash went negative");
    }
    // The start values of a new count are set together: the timer goes back to zero and the figure
    // now on display, not the new balance, becomes the starting point.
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
    // The three lists may differ in length, so the shortest one bounds the loop. The brick flags
    // and hit points are not part of this minimum and must cover the same indices.
    const std::size_t count = std::min({main->brickObject.size(), brickTextObject.size(), brickText.size()});
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* label = brickTextObject[i];
        if (label == nullptr) {
            continue;
        }
        // Cash, bomb and gem bricks carry no number, so their labels are hidden in the same way as
        // those of missing or inactive bricks. Each pass decides a label's visibility afresh,
        // which suits bricks that change type between calls.
        const bool special = main->brickCashBool[i] || main->brickBombBool[i] || main->brickGemBool[i];
        const engine::GameObject* brick = main->brickObject[i];
        if (special || brick == nullptr || !brick->ActiveInHierarchy()) {
            label->SetActive(false);
            continue;
        }
        PlaceBrickLabel(i, camera);
        label->SetActive(true);
        if (brickText[i] != nullptr && converter != nullptr) {
            brickText[i]->text = converter->GetNumberIntoString(main->brickHitpoints[i], false, false);
        }
    }
}

// The caller must have checked that brick i and its label exist; both are dereferenced here
// without a test.
void UIManager::PlaceBrickLabel(std::size_t i, const engine::Camera& camera) {
    const engine::Vector3 world = main->brickObject[i]->GetTransform().Position();
    // The brick's own z is replaced by a fixed depth, so labels are projected from one distance
    // whatever z the bricks have.
    const engine::Vector3 screen = camera.WorldToScreenPoint({world.x, world.y, kBrickLabelDepth});
    if (auto* rect = brickTextObject[i]->GetComponent<engine::RectTransform>()) {
        rect->SetScreenPosition({screen.x, screen.y});
    }
}

void UIManager::Update() {
    if (main == nullptr) {
        return;
    }
    const engine::Camera& camera = GetEngine().GetCamera();
    // Each frame only moves labels that are already showing, so they follow moving bricks. Their
    // text and visibility stay as UpdateAllBrickText left them.
    const std::size_t count = std::min(main->brickObject.size(), brickTextObject.size());
    for (std::size_t i = 0; i < count; ++i) {
        const engine::GameObject* label = brickTextObject[i];
        const engine::GameObject* brick = main->brickObject[i];
        if (label != nullptr && label->ActiveSelf() && brick != nullptr && brick->ActiveInHierarchy()) {
            PlaceBrickLabel(i, camera);
        }
    }
}

std::array<Window*, UIManager::kBottomTabs> UIManager::BottomTabWindows() const {
    // The order must match bottomButtonInnerImage, since BottomButtonsUpdate uses one index for
    // both. It is also the order of precedence when several windows are open.
    return {ballUpgradePanel, cardPanel, boostPanel, prestige != nullptr ? prestige->prestigePanel : nullptr,
            storePanel};
}

// Clears all the buttons and then lights the first tab whose window is open. The early return
// keeps the highlight to one button: with windows 1 and 3 open, only button 1 lights. With none
// open, all stay inactive.
void UIManager::BottomButtonsUpdate() {
    for (engine::Image* inner : bottomButtonInnerImage) {
        if (inner != nullptr) {
            inner->color = bottomButtonInactiveColor;
        }
    }
    const std::array<Window*, kBottomTabs> windows = BottomTabWindows();
    for (std::size_t tab = 0; tab < kBottomTabs; ++tab) {
        if (IsOpen(windows[tab])) {
            if (bottomButtonInnerImage[tab] != nullptr) {
                bottomButtonInnerImage[tab]->color = bottomButtonActiveColor;
            }
            return;
        }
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
    // An action still waiting from an earlier request is replaced, so at most one is kept.
    callbackAction = std::move(callback);
    if (cloudSaveLoadConfirmationPanel != nullptr) {
        cloudSaveLoadConfirmationPanel->Open();
    }
}

// The stored action is taken out before it runs, so a second press finds nothing to do, and an
// empty action just closes the dialog.
void UIManager::CloudSaveConfirmYes() {
    PlayClick();
    CloseIfOpen(cloudSaveLoadConfirmationPanel);
    // The action may open the dialog again with a new one; run the one that was kept.
    if (std::function<void()> action = std::exchange(callbackAction, nullptr)) {
        action();
    }
}

// Declining does not clear callbackAction; the next ConfirmCloudSaveOpen overwrites it.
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
    // A scale of 0 holds scaled game time while the panel is up. Closing writes 1 rather than the
    // scale in force before, so no earlier value needs to be remembered, but none is brought back
    // either.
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
    // This is the same engine-wide scale that the GDPR panel sets. There is no count of pausing
    // panels, so the latest call decides whether time runs.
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

// Waits, opens the tip, waits again and closes it. The second wait runs even without a panel.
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
    // Cancels whichever wait is pending. Otherwise the old routine could still open the tip later
    // or close one that had been opened again.
    StopRoutine(kTipPanelRoutine);
}

void UIManager::IdlePanelOpen() {
    assert(main != nullptr && prestige != nullptr && "the offline-earnings window needs Main and Prestige");
    if (idlePanel != nullptr) {
        idlePanel->Open();
    }
    SetActive(idleClaimButtonObject, true);

    const float maxIdleTime = main->maxIdleTime;
    // Time away is shown as it is only below the limit. With a limit of 7200 seconds, 7199 is
    // formatted directly, while 7200 and 90000 both give ">" followed by the formatted limit.
    if (main->secondsSinceClose < maxIdleTime) {
        SetText(idlePanelTimeGoneText, Utilities::FormatTime(static_cast<double>(main->secondsSinceClose),
                                                             Utilities::FormatTimeType::TwoValues));
    } else {
        std::string capped = ">";
        capped +=
            Utilities::FormatTime(static_cast<double>(maxIdleTime), Utilities::FormatTimeType::TwoValues);
        SetText(idlePanelTimeGoneText, std::move(capped));
    }

    // The badge's benefit is added to the base limit: a benefit of 250 gives 1250, and from 1250
    // gained levels on, the text below gets " (Max)".
    const float levelLimit = prestige->prestigeRewardBenefit[kBadgeOfflineLevelCap] + kIdleBaseLevelLimit;
    const int levelsGained = main->levelsGainedWhileIdle;
    // Without a level in the offline-levels badge the description is hidden and the number
    // emptied, so no figure from an earlier opening stays visible.
    if (prestige->prestigeRewardLevel[kBadgeOfflineLevels] <= 0) {
        SetActive(idleLevelsGainedDescriptionTextObject, false);
        SetText(idleLevelsGainedText, "");
    } else {
        SetActive(idleLevelsGainedDescriptionTextObject, true);
        std::string levels = engine::NumberFormat::Format(levelsGained, "f0");
        if (static_cast<float>(levelsGained) >= levelLimit) {
            levels += " (Max)";
        }
        SetText(idleLevelsGainedText, std::move(levels));
    }

    SetText(idlePanelCashEarnedText, "$ " + Formatted(main->cashEarnedWhileAway));

    SetText(LevelLimitValue, engine::NumberFormat::ToString(levelLimit));
    // The limit's value and title are shown only when levels were gained. This tests the number of
    // levels and not the badge, separately from the block above.
    for (engine::Text* label : {LevelLimitValue, LevelLimitTitle}) {
        if (label != nullptr) {
            label->GetGameObject().SetActive(levelsGained > 0);
        }
    }
}

void UIManager::IdlePanelClose() {
    assert(main != nullptr && prestige != nullptr && "the pack adverts need Main and Prestige");
    CloseIfOpen(idlePanel);
    PlayClick();

    engine::Random& random = GetEngine().GetRandom();
    const engine::DateTime now = GetEngine().GetClock().Now();
    const bool prestiged = prestige->prestigeCount > 0;
    // Owners of the starter pack can only get the epic advert, and the return at the end of this
    // block keeps them from the starter rules. The roll stands last in the condition, so a random
    // number is drawn only for a player who qualifies and does not own the epic pack.
    if (main->starterPackUnlockedBool) {
        if ((main->highestLevelEver >= kEpicAdvertLevel || prestiged) && !main->epicPackUnlockedBool &&
            random.Range(0, kAdvertRollRange) <= kEpicAdvertRollMax) {
            if (epicPackAdPanel != nullptr) {
                epicPackAdPanel->Open();
            }
            epicPackLastAdvertisedDate = now;
        }
        return;
    }
    // Either condition is enough to go on: a player who has prestiged may see the advert even with
    // a highest level under 45.
    if (main->highestLevelEver < kStarterAdvertLevel && !prestiged) {
        return;
    }
    // Must come before the pause is chosen, because it brings starterPackSaleAvailabeBool up to
    // date for the current time.
    StarterPackSaleCheck();
    const double pauseHours =
        starterPackSaleAvailabeBool ? kStarterAdvertSalePauseHours : kStarterAdvertPauseHours;
    // A winning roll shows the advert regardless of the pause. Otherwise the pause decides: with
    // the last advert 10 hours ago it shows during the sale (10 >= 8) but not outside it (10 <
    // 48).
    const bool lucky = random.Range(0, kAdvertRollRange) <= kStarterAdvertRollMax;
    // Measured from now back, so a saved date at the end of the calendar cannot overflow.
    if (lucky || now - starterPackLastAdvertisedDate >= engine::TimeSpan::FromHours(pauseHours)) {
        StarterPackAdPanelOpen();
        starterPackLastAdvertisedDate = now;
    }
}

void UIManager::RateGamePanelOpen() {
    if (rateGamePanel != nullptr) {
        rateGamePanel->Open();
    }
}

void UIManager::RateGamePanelClose() {
    PlayClick();
    CloseIfOpen(rateGamePanel);
}

// The engine has no way to hand an address to the system's browser yet, so the store page is named in
// the log for now. Only an https address is taken from the settings.
void UIManager::RateGame() {
    assert(main != nullptr && "the rate prompt needs Main");
    // Set before the address is read, so the flag is recorded even when no usable address is
    // configured.
    main->rateGameBetaBool = true;
    RateGamePanelClose();
    const std::string address = GetEngine().GetSettings().GetString(kStorePageSetting);
    // An empty setting or another scheme fails this prefix test and ends in the warning.
    if (address.starts_with("https://")) {
        engine::Log::Info("Store page: " + address);
    } else {
        engine::Log::Warning("No https store page address is set");
    }
}

// The store panel follows with the store.
void UIManager::StorePanelUpdate() {}

void UIManager::StarterPackAdPanelOpen() {
    PlayClick();
    if (starterPackAdPanel != nullptr) {
        starterPackAdPanel->Open();
    }
}

void UIManager::StarterPackAdPanelClose() {
    PlayClick();
    CloseIfOpen(starterPackAdPanel);
}

// Has three outcomes: outside the dates the flag is cleared, inside them it is set for a player
// without the starter pack, and inside them for an owner it keeps its previous value. Callers
// should run this before reading the flag, since nothing here updates it as time passes.
void UIManager::StarterPackSaleCheck() {
    assert(main != nullptr);
    const engine::DateTime now = GetEngine().GetClock().Now();
    const engine::DateTime start(kStarterPackSale.year, kStarterPackSale.month, kStarterPackSale.startDay);
    const engine::DateTime end(kStarterPackSale.year, kStarterPackSale.month, kStarterPackSale.endDay);
    if (now < start || now > end) {
        starterPackSaleAvailabeBool = false;
    } else if (!main->starterPackUnlockedBool) {
        starterPackSaleAvailabeBool = true;
    }
}

void UIManager::NotEnoughGemsPanelOpen() {
    PlayClick();
    if (notEnoughGemsPanel != nullptr) {
        notEnoughGemsPanel->Open();
    }
}

void UIManager::NotEnoughGemsPanelClose() {
    PlayClick();
    CloseIfOpen(notEnoughGemsPanel);
}

void UIManager::MegaCashBallPanelOpen() {}

void UIManager::MegaCashBallAdStart() {
    assert(main != nullptr);
    if (main->ads != nullptr) {
        main->ads->ShowRewardedAd();
    }
}

void UIManager::MegaCashBallPanelClose() {
    assert(main != nullptr);
    // The index may stand for no ball at all. The sign is checked before the cast, and an index
    // outside the list hides nothing.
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
    // Without the window the hint has not shown, so it stays due.
    if (main->DisableSkillsEffectsWarning == nullptr) {
        return;
    }
    main->DisableSkillsEffectsWarning->Open();
    main->ShowWarningDisableEffects = false;
}

void UIManager::WarningSkillsEffectsClose() {
    assert(main != nullptr);
    CloseIfOpen(main->DisableSkillsEffectsWarning);
}

void UIManager::UpdatePrestigePanel() {
    assert(main != nullptr && prestige != nullptr && "the prestige window needs Main and Prestige");
    const engine::Localization& localization = GetEngine().GetLocalization();
    if (SkillsTreeButton_Text != nullptr) {
        SkillsTreeButton_Text->text = localization.Get(kSkillsTreeButtonTerm);
    }
    if (AchievementsButton_Text != nullptr) {
        AchievementsButton_Text->text = localization.Get(kAchievementsButtonTerm);
    }
    // Padlock and label are opposites: exactly one of the pair is shown, and each may be missing
    // without affecting the other.
    const auto lock = [](engine::Image* padlock, engine::Text* label, bool unlocked) {
        if (padlock != nullptr) {
            padlock->GetGameObject().SetActive(!unlocked);
        }
        if (label != nullptr) {
            label->GetGameObject().SetActive(unlocked);
        }
    };
    const bool prestiged = prestige->prestigeCount > 0;
    const SkillsManager* skills = SkillsManager::Instance();
    // An owned skill keeps the skill tree unlocked even when the prestige count is 0; the manager,
    // its list object and the list's contents are tested in that order.
    const bool skillOwned =
        skills != nullptr && skills->PurchasedSkills != nullptr && !skills->PurchasedSkills->List.empty();
    const PowerMap* powerMap = main->powerMap;
    // Either sign is enough, so a map whose points have all been spent stays unlocked as long as
    // entry 0 of the power levels has risen above 1.
    const bool powerMapReached =
        powerMap != nullptr && (powerMap->PowerMapPoints > 0.0 || powerMap->BallsPowerLevel[0] > 1.0);
    lock(NewBadgePadlock_Image, NewBadgeText_Text, prestiged);
    lock(SkillsTreePadlock_Image, SkillsTreeButton_Text, prestiged || skillOwned);
    lock(PowerMapPadlock_Image, PowerMap_Text, powerMapReached);
}

void UIManager::OpenSkillsTreePopup() {
    if (ResetSkillTreeButton_Text != nullptr) {
        ResetSkillTreeButton_Text->text = GetEngine().GetLocalization().Get(kResetSkillTreeTerm);
    }
    if (skillTree != nullptr) {
        skillTree->Open();
    }
}

// Ball panels
// ------------------------------------------------------------------------------------------------

float UIManager::BallPrestigeCostFactor(int speedLevel) {
    const int tier = speedLevel / kPrestigeTierLevels;
    // Levels under 40 and from 160 up use the level itself as exponent; those between use the
    // first level of their tier. Level 30 gives 1.9^30, while 95 is in tier 2 and gives 1.9^80,
    // the same as any level from 80 to 119.
    if (speedLevel < kPrestigeTierLevels || tier >= kPrestigeTierCount) {
        return PowerOfBase(speedLevel);
    }
    return PowerOfBase(tier * kPrestigeTierLevels);
}

// Gives the tier that the speed level has reached: level 85 yields 85 / 40 = 2. The sign needs its
// own test, because -5 / 40 truncates to 0 and would pass for tier 0. A level outside the four
// tiers keeps the value passed in as current.
int UIManager::BallPrestigeAvailable(int speedLevel, int current) {
    const int tier = speedLevel / kPrestigeTierLevels;
    return speedLevel >= 0 && tier < kPrestigeTierCount ? tier : current;
}

void UIManager::BallUpgradePanelUpdate() {
    assert(main != nullptr && ballData != nullptr && perks != nullptr && prestige != nullptr);
    // Comes first, because the loop below both displays Main's cost arrays and compares them with
    // the cash.
    main->BallUpgradeCostsCalc();
    SetText(ballCountText, std::to_string(main->ballCount) + "/" + std::to_string(main->ballCountMax));
    const double cash = main->cash;
    const double perkFactor = perks->perkBenefit[kSpeedCostPerk];
    const double badgeFactor = prestige->prestigeRewardBenefit[kBadgeSpeedUpgradeCost];
    const std::string prestigeTitle = GetEngine().GetLocalization().Get(kPrestigeTitleTerm);
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        // Locked kinds are passed over before their slot is read, so their widgets and their
        // prestige figures in Main stay as they were.
        if (!ballData->ballUnlocked[kind]) {
            continue;
        }
        const int speedLevel = main->ballSpeedLevel[kind];
        // Updated before the comparison further down, which decides from this value whether a
        // prestige is on offer.
        main->ballPrestigeAvailableInt[kind] =
            BallPrestigeAvailable(speedLevel, main->ballPrestigeAvailableInt[kind]);
        // The base cost belongs to the slot in which the kind was picked, not to the kind, so two
        // kinds swapped in picking order swap costs too. An unlocked kind must therefore hold a
        // valid slot.
        const double baseCost =
            ballData->baseSpeedCost[static_cast<std::size_t>(ballData->ballSlotPicked[kind])];
        // Stored in Main as well as displayed. With a base cost of 10, speed level 85 and both
        // reduction factors at 1, this is 10 * 1.9^80 * 5, about 1.0e24.
        main->ballPrestigeCost[kind] = baseCost * static_cast<double>(BallPrestigeCostFactor(speedLevel)) *
                                       perkFactor * badgeFactor * kPrestigeCostMultiplier;
        // The offer stands while the prestige taken is behind the tier reached. With prestige 1
        // and speed level 85 the tier is 2, so the title names Lv. 2, the next step and not the
        // highest one available.
        if (main->ballPrestigeInt[kind] < main->ballPrestigeAvailableInt[kind]) {
            SetActive(ballPrestigeButtonObject[kind], true);
            SetText(ballPrestigeTitleText[kind],
                    prestigeTitle + " Lv. " + std::to_string(main->ballPrestigeInt[kind] + 1));
            SetText(ballPrestigeCostText[kind], Price(main->ballPrestigeCost[kind]));
            SetInteractable(ballPrestigeButton[kind], cash >= main->ballPrestigeCost[kind]);
        }

        SetText(ballNewBallCostText[kind], Price(main->newBallCost[kind]));
        SetText(ballSpeedUpgradeCostText[kind], Price(main->ballSpeedUpgradeCost[kind]));
        SetText(ballPowerUpgradeCostText[kind], Price(main->ballPowerUpgradeCost[kind]));
        const int count = main->ballTypeCount[kind];
        SetText(ballsTypeActiveText[kind], std::to_string(count));
        SetText(ballSpeedUpgradeText[kind], TwoDecimals(main->ballSpeedVisible[kind]));
        SetText(ballSpeedLevelText[kind], "Lv." + std::to_string(speedLevel));
        SetText(ballPowerLevelText[kind], "Lv." + std::to_string(main->ballPowerLevel[kind]));
        SetText(ballNewballUpgradeLevels[kind], Quantity(main->newBallUpgradeLevels[kind]));
        SetText(ballSpeedUpgradeLevels[kind], Quantity(main->ballSpeedUpgradeLevels[kind]));
        SetText(ballPowerUpgradeLevels[kind], Quantity(main->ballPowerUpgradeLevels[kind]));
        // Large or whole powers go through the number converter and the rest get two decimals: 12
        // and 250.7 take the first way, 12.5 becomes 12.50.
        const double power = main->ballPower[kind];
        SetText(ballPowerUpgradeText[kind], power > kWholePowerLimit || power == std::floor(power)
                                                ? Formatted(power)
                                                : TwoDecimals(power));

        // A new ball needs the cash, room in the total ball count and room within its own kind.
        // Only the kind's limit turns the price into Max; a full total just switches the button
        // off.
        const int countMax = kind == kPierceKind ? kPierceBallCountMax : kBallTypeCountMax;
        SetInteractable(ballNewballButton[kind], cash >= main->newBallCost[kind] &&
                                                     main->ballCount < main->ballCountMax &&
                                                     count < countMax);
        // Has to follow the line that wrote the price, or the price would overwrite the word
        // again. The speed and power caps below depend on the same order.
        if (count >= countMax) {
            SetText(ballNewBallCostText[kind], std::string(kMaxText));
        }
        // An upgrade also needs at least one ball of the kind in play, so a kind with a count of 0
        // can only buy a ball.
        SetInteractable(ballSpeedButton[kind],
                        cash >= main->ballSpeedUpgradeCost[kind] && count > 0 && speedLevel < kSpeedLevelMax);
        if (speedLevel >= kSpeedLevelMax) {
            SetText(ballSpeedUpgradeCostText[kind], std::string(kMaxText));
        }
        const int powerLevel = main->ballPowerLevel[kind];
        // Power is capped here for the cash and poison kinds alone; for other kinds only the cash
        // and the ball count limit the button.
        const bool powerAtCap = (kind == kCashKind && powerLevel >= kCashPowerLevelMax) ||
                                (kind == kPoisonKind && powerLevel >= kPoisonPowerLevelMax);
        if (powerAtCap) {
            SetText(ballPowerUpgradeCostText[kind], std::string(kMaxText));
        }
        SetInteractable(ballPowerButton[kind],
                        !powerAtCap && cash >= main->ballPowerUpgradeCost[kind] && count > 0);
    }
}

void UIManager::BallUpgradePanelOpen() {
    assert(main != nullptr && ballData != nullptr);
    PlayClick();
    // The arrow is hidden on every press, even when there is no panel to open or the press closes
    // one.
    if (kBallUpgradeTipArrow < main->tipArrow.size()) {
        SetActive(main->tipArrow[kBallUpgradeTipArrow], false);
    }
    if (ballUpgradePanel == nullptr) {
        return;
    }
    if (ballUpgradePanel->IsOpen()) {
        // The ad-boost window opens over the panel: the first press closes that window only.
        Window* adBoostPanel = main->boosts != nullptr ? main->boosts->adBoostPanel : nullptr;
        if (IsOpen(adBoostPanel)) {
            adBoostPanel->Close();
        } else {
            BallUpgradePanelClose();
        }
    } else {
        CloseAll();
        // No refresh is started here: the window's OnOpen event leads to BallUpgradePanelOpened,
        // which does that.
        ballUpgradePanel->Open();
    }
    // Runs after closing as well as after opening, so the tiles match the unlocked kinds in both
    // cases.
    BallTilesUpdate();
}

void UIManager::BallUpgradePanelOpened() {
    // A loop from an earlier opening notices a closed window only after its wait. If the window is
    // reopened within that wait the old loop would live on, so it is stopped before a new one
    // starts.
    StopRoutine(kBallUpgradePanelRoutine);
    StartRoutine(kBallUpgradePanelRoutine, BallUpgradePanelRefresh());
    BallTilesUpdate();
}

void UIManager::BallTilesUpdate() {
    assert(ballData != nullptr);
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const bool unlocked = ballData->ballUnlocked[kind];
        // A kind's badge marker shows from its first challenge badge on; only a new game hides it.
        if (Challenge* challenge = main->challenge;
            challenge != nullptr && kind < Challenge::kBadgeSlots && challenge->resourceBadges[kind] >= 1) {
            SetActive(challenge->resourceBadgeObject[kind], true);
            SetText(challenge->resourceBadgeBenefitText[kind],
                    std::to_string(challenge->resourceBadges[kind]));
        }
        // Visibility has to be settled before SortBallPanel at the end, which gives places only to
        // tiles that are active.
        SetActive(ballUpgradePanelTileObject[kind], unlocked);
        if (unlocked) {
            SetSkin(ballUpgradePanelImage[kind], main, kind);
            SetText(ballUpgradeNameText[kind], ballData->ballName[kind]);
        }
    }
    // The number of unlocked kinds doubles as the index of the next one: with 3 unlocked, the lock
    // tile shows baseNewBallCost[3]. The three tests keep that index non-negative, within the
    // coded kinds and within the cost table.
    const int unlockedKinds = ballData->ballTypesUnlocked;
    const bool kindsLeft = unlockedKinds >= 0 && unlockedKinds < ballData->ballsCoded &&
                           static_cast<std::size_t>(unlockedKinds) < BallData::kUnlockSlots;
    SetActive(ballUpgradePanelLockObject, kindsLeft);
    if (kindsLeft) {
        SetText(ballUpgradePanelLockCostText,
                Price(ballData->baseNewBallCost[static_cast<std::size_t>(unlockedKinds)]));
    }
    SortBallPanel();
}

void UIManager::BallUpgradePanelClose() {
    PlayClick();
    CloseIfOpen(ballUpgradePanel);
}

// Fills the panel at once and then after each wait, so changes in cash show up in the buttons
// without any call from the purchase code. The window is tested again after each wait, and a
// closed one ends the routine.
engine::Routine UIManager::BallUpgradePanelRefresh() {
    while (IsOpen(ballUpgradePanel)) {
        BallUpgradePanelUpdate();
        co_await engine::Wait(kBallUpgradePanelRefreshSeconds);
    }
}

// Lays the visible tiles out from top to bottom in the order their kinds were picked, with the
// lock tile after the last one. It relies on the tiles' active state and on ballSlotPicked being
// up to date.
void UIManager::SortBallPanel() {
    assert(ballData != nullptr);
    std::vector<std::pair<int, engine::GameObject*>> shown;
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        engine::GameObject* tile = ballUpgradePanelTileObject[kind];
        if (tile == nullptr) {
            continue;
        }
        // Hidden tiles get their slot number too, so it is right by the time they are shown.
        if (auto* select = tile->GetComponent<IntSelect>()) {
            select->numberSelect = ballData->ballSlotPicked[kind];
        }
        // Tests the tile's own flag and not its parents', so the layout also comes out right while
        // the panel is closed.
        if (tile->ActiveSelf()) {
            shown.emplace_back(ballData->ballSlotPicked[kind], tile);
        }
    }
    // The stable sort keeps kinds with equal slot numbers in kind order, so they do not change
    // places between calls.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto place = [this](engine::GameObject* tile, std::size_t position) {
        if (auto* rect = tile->GetComponent<engine::RectTransform>()) {
            // Each position lies one pitch lower: with a first y of -100 and a pitch of 200,
            // position 2 is at -100 - 200 * 2 = -500. The x is the same for all.
            rect->anchoredPosition = {ballTileFirstPosition.x,
                                      ballTileFirstPosition.y - ballTilePitch * static_cast<float>(position)};
        }
    };
    for (std::size_t position = 0; position < shown.size(); ++position) {
        place(shown[position].second, position);
    }
    if (ballUpgradePanelLockObject != nullptr) {
        // With four visible tiles at positions 0 to 3 the lock takes position 4. It is placed even
        // while hidden.
        place(ballUpgradePanelLockObject, shown.size());
    }
}

void UIManager::BallDetailPanelOpen() {
    assert(main != nullptr);
    PlayClick();
    if (ballDetailPanel != nullptr) {
        // The window is opened before the routine is started, because the routine's first test
        // ends it if the window is closed. The previous routine is stopped, since it could still
        // be sleeping from an earlier opening.
        ballDetailPanel->Open();
        StopRoutine(kBallDetailPanelRoutine);
        StartRoutine(kBallDetailPanelRoutine, BallDetailPanelRefresh());
    }
    if (kBallDetailTipArrow < main->tipArrow.size()) {
        SetActive(main->tipArrow[kBallDetailTipArrow], false);
    }
    ballDetailPanelOpenFirstTimeBool = true;
}

void UIManager::BallDetailPanelClose() {
    PlayClick();
    CloseIfOpen(ballDetailPanel);
}

engine::Routine UIManager::BallDetailPanelRefresh() {
    while (IsOpen(ballDetailPanel)) {
        BallDetailPanelUpdate();
        co_await engine::Wait(kBallDetailPanelRefreshSeconds);
    }
}

void UIManager::BallDetailPanelLeftButton() {
    BallDetailPanelStep(-1);
}

void UIManager::BallDetailPanelRightButton() {
    BallDetailPanelStep(1);
}

void UIManager::BallDetailPanelStep(int step) {
    assert(ballData != nullptr);
    PlayClick();
    const int kinds = static_cast<int>(kKinds);
    // An invalid selection counts as kind 0, so the step starts from a usable index.
    int kind = ValidKind(IntSelect::ballUpgradeSelect) ? IntSelect::ballUpgradeSelect : 0;
    for (int tries = 0; tries < kinds; ++tries) {
        // Adding the number of kinds keeps the remainder from going negative: with 10 kinds,
        // stepping left from 0 gives (0 - 1 + 10) % 10 = 9, and stepping right from 9 gives 0.
        kind = (kind + step + kinds) % kinds;
        // Locked kinds are stepped over. The loop makes at most one full round, and its last try
        // is the starting kind, so with no other kind unlocked the selection does not change.
        if (ballData->ballUnlocked[static_cast<std::size_t>(kind)]) {
            break;
        }
    }
    IntSelect::ballUpgradeSelect = kind;
    // Shows the new kind at once instead of leaving the old one up until the next timed refresh.
    BallDetailPanelUpdate();
}

void UIManager::BallDetailPanelUpdate() {
    assert(main != nullptr && ballData != nullptr);
    // Without a valid selection the panel keeps its present contents; the refresh routine goes on
    // and tries again after its wait.
    if (!ValidKind(IntSelect::ballUpgradeSelect)) {
        return;
    }
    const auto kind = static_cast<std::size_t>(IntSelect::ballUpgradeSelect);
    SetSkin(ballDetailImage, main, kind);
    SetText(ballDetailName, ballData->ballName[kind]);
    SetText(ballDetailDescription, ballData->ballDescription[kind]);

    // Small scatter balls have their own damage entry, which is added here so that the scatter
    // kind reports the damage of both.
    double damage = main->ballDamageDealtThisWorld[kind];
    if (kind == kScatterKind) {
        damage += main->ballDamageDealtThisWorld[kMiniScatterBall];
    }
    const int count = main->ballTypeCount[kind];
    SetText(ballDetailText[1], std::to_string(count));
    SetText(ballDetailText[2], TwoDecimals(main->ballSpeedVisible[kind]));
    const double power = main->ballPower[kind];
    // Decimals are kept for poison and cash alone, and only under 100. This differs from the
    // upgrade tiles, where a fractional power of up to 100 gets them for every kind.
    const bool decimalPower = (kind == kPoisonKind || kind == kCashKind) && power < kWholePowerLimit;
    SetText(ballDetailText[3], decimalPower ? TwoDecimals(power) : Formatted(power));
    // Destroying one ball needs two or more balls in total, so the last ball in play cannot be
    // removed with this button. The button for all balls looks at this kind alone and needs more
    // than one of them.
    SetInteractable(ballDetailDestroyBallButton, count > 0 && main->ballCount >= 2);
    SetInteractable(DestroyAllBalls_Button, count > 1);

    const engine::Localization& localization = GetEngine().GetLocalization();
    // The first figure and its title change together: poison shows its own damage total and cash
    // the money earned, both from separate counters, while other kinds show the damage computed
    // above.
    if (kind == kPoisonKind) {
        SetText(damageDealtText, localization.Get(kPoisonDamageTerm));
        SetText(ballDetailText[0], Formatted(main->damageCausedByPoisonThisWorld));
    } else if (kind == kCashKind) {
        SetText(damageDealtText, localization.Get(kCashEarnedTerm));
        SetText(ballDetailText[0], "$" + Formatted(main->cashEarnedFromCashBallsThisWorld));
    } else {
        SetText(damageDealtText, localization.Get(kDamageDealtTerm));
        SetText(ballDetailText[0], Formatted(damage));
    }

    const Cards* cards = main->cards;
    // The icon needs both the card to be active and its chosen kind to be the one on view.
    SetActive(ballDetailSpecializationIconObject,
              cards != nullptr && cards->ballSpecializationInt == IntSelect::ballUpgradeSelect &&
                  cards->cardActive[kCardBallSpecialization]);

    // The shares are recomputed for each refresh, so the open panel follows the damage as it is dealt
    // rather than showing the figures of the last cleared stage.
    if (CalculatePercentageDamage* share = CalculatePercentageDamage::CalculatePercentageDamageInstance()) {
        // The total has to be worked out before the share is read on the next line.
        share->CalculatePercentageTotal();
        SetText(ballDetailText[4], share->GetPercentageDamage(IntSelect::ballUpgradeSelect));
    }
    // Cash balls get no damage share, and poison gets one only once its decay has done damage in
    // this world. The text has already been written by then; hiding covers the value and its title
    // together.
    const bool shareShown =
        kind != kCashKind && (kind != kPoisonKind || main->damageCausedByPoisonDecayThisWorld > 0.0);
    if (ballDetailText[4] != nullptr) {
        SetActive(&ballDetailText[4]->GetGameObject(), shareShown);
    }
    if (ballPercentageDamageTitle != nullptr) {
        SetActive(&ballPercentageDamageTitle->GetGameObject(), shareShown);
    }
}

void UIManager::ChooseBallPanelOpen() {
    assert(main != nullptr && ballData != nullptr);
    if (chooseBallPanel == nullptr) {
        return;
    }
    // Opened before the routine starts, as the refresh loop ends at once on a closed window.
    chooseBallPanel->Open();
    PlayClick();
    StopRoutine(kChooseBallPanelRoutine);
    StartRoutine(kChooseBallPanelRoutine, ChooseBallPanelRefresh());

    // With every kind unlocked there is no offer: the stale offer is hidden rather than shown for sale.
    const bool kindsLeft = ballData->ballTypesUnlocked < ballData->ballsCoded;
    SetActive(chooseBallPanelTileObject[0], kindsLeft);
    // A second offer needs at least two kinds left: with 12 coded and 11 unlocked the first tile
    // shows and this one does not.
    SetActive(chooseBallPanelTileObject[1], ballData->ballTypesUnlocked < ballData->ballsCoded - 1);
    SetActive(chooseBallPanelNoNewBallsObject, !kindsLeft);
    SetActive(chooseBallMaxBallsTextObject, main->ballCount >= main->ballCountMax);

    const std::array<int, kBallOffers> offers = {ballData->ballCurrentlyAvailableInt1,
                                                 ballData->ballCurrentlyAvailableInt2};
    for (std::size_t offer = 0; offer < kBallOffers; ++offer) {
        // An offer without a valid kind counts as having no badges, which hides its marker instead
        // of reading outside the array.
        const int badges = main->challenge != nullptr && ValidKind(offers[offer])
                               ? main->challenge->resourceBadges[static_cast<std::size_t>(offers[offer])]
                               : 0;
        SetActive(chooseBallBadgeObject[offer], badges > 0);
        if (badges > 0) {
            SetText(chooseBallBadgeCountText[offer], std::to_string(badges));
        }
    }
    SortBallPanel();
}

void UIManager::SkinsOptionsPanelOpen() {
    PlayClick();
    SetText(skinsOptionsPanelTitle, GetEngine().GetLocalization().Get(kSkinsTitleTerm));
    if (skinsOptionsPanel != nullptr) {
        skinsOptionsPanel->Open();
    }
    // Main is optional here, unlike in the ball panels: without it the window still opens, but its
    // contents are not refreshed.
    if (main != nullptr && main->selectBallsSkin != nullptr) {
        main->selectBallsSkin->UpdateSkinsWindow();
    }
}

void UIManager::SkinsOptionsPanelClose() {
    CloseIfOpen(skinsOptionsPanel);
    PlayClick();
}

void UIManager::ChooseBallPanelClose() {
    CloseIfOpen(chooseBallPanel);
    PlayClick();
}

engine::Routine UIManager::ChooseBallPanelRefresh() {
    while (IsOpen(chooseBallPanel)) {
        ChooseBallPanelUpdate();
        co_await engine::Wait(kChooseBallPanelRefreshSeconds);
    }
}

void UIManager::ChooseBallPanelUpdate() {
    assert(main != nullptr && ballData != nullptr);
    // The offers are priced and valued at the next unlock slot; once every kind is unlocked there is none.
    const int slot = ballData->ballTypesUnlocked;
    // The offers' tiles are shown or hidden by ChooseBallPanelOpen; returning here just leaves
    // their texts alone.
    if (slot < 0 || slot >= ballData->ballsCoded ||
        static_cast<std::size_t>(slot) >= BallData::kUnlockSlots) {
        return;
    }
    const auto next = static_cast<std::size_t>(slot);
    const std::array<int, kBallOffers> offers = {ballData->ballCurrentlyAvailableInt1,
                                                 ballData->ballCurrentlyAvailableInt2};
    for (std::size_t offer = 0; offer < kBallOffers; ++offer) {
        if (!ValidKind(offers[offer])) {
            continue;
        }
        const auto kind = static_cast<std::size_t>(offers[offer]);
        SetText(chooseBallPanelBallNameText[offer], ballData->ballName[kind]);
        SetText(chooseBallPanelDescriptionText[offer], ballData->ballDescription[kind]);
        SetSkin(chooseBallPanelImage[offer], main, kind);
        // Speed and power are looked up by kind and by unlock slot, so the same kind offered at a
        // later unlock can have other values. Both offers use the one slot and therefore share one
        // price.
        SetText(chooseBallPanelSpeedText[offer],
                TwoDecimals(ballData->ballSpeedArray[kind][next] * kOfferSpeedFactor));
        const double power = ballData->ballPowerArray[kind][next];
        // Powers under 1 keep two decimals, so 0.25 stays readable as 0.25; from 1 up the
        // converter formats them.
        SetText(chooseBallPanelPowerText[offer], power >= 1.0 ? Formatted(power) : TwoDecimals(power));
    }
    const double cost = ballData->baseNewBallCost[next];
    SetText(chooseBallPanelCostText, "$" + Formatted(cost));
    // One result serves all the select buttons. Enough cash is not sufficient when the total
    // number of balls has reached its maximum, because choosing a kind needs room for a ball.
    const bool payable = main->cash >= cost && main->ballCount < main->ballCountMax;
    for (engine::Button* button : chooseBallPanelSelectButton) {
        SetInteractable(button, payable);
    }
}

void UIManager::ShowLeadershipBestSpeedMark() {
    assert(main != nullptr && ballData != nullptr);
    // Kind 0 unless an unlocked kind is faster than 0; on a tie the lower kind keeps the mark.
    std::size_t best = 0;
    float bestSpeed = 0.0f;
    // A negative count is raised to 0 before the cast, as it would otherwise become a huge number
    // and make the search cover all kinds. The upper bound protects the per-kind arrays.
    const auto coded = std::min(static_cast<std::size_t>(std::max(ballData->ballsCoded, 0)), kKinds);
    for (std::size_t kind = 0; kind < coded; ++kind) {
        // The strict comparison keeps the earlier kind on a tie: speeds of 5, 7 and 7 mark kind 1.
        if (ballData->ballUnlocked[kind] && main->ballSpeed[kind] > bestSpeed) {
            best = kind;
            bestSpeed = main->ballSpeed[kind];
        }
    }
    // Writes every mark and not just the winner's, which clears the one shown before.
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        SetActive(LeadershipBestSpeedMark_Image[kind], kind == best);
    }
}

void UIManager::HideAllLeadershipMarks() {
    for (engine::GameObject* mark : LeadershipBestSpeedMark_Image) {
        SetActive(mark, false);
    }
}

void UIManager::BallPrestigePopUpStart() {
    // Ends the countdown of a pop-up that is still showing; left running, it would close the new
    // one too early.
    StopRoutine(kBallPrestigePopUpRoutine);
    StartRoutine(kBallPrestigePopUpRoutine, BallPrestigePopUp());
}

engine::Routine UIManager::BallPrestigePopUp() {
    assert(main != nullptr && ballData != nullptr);
    if (prestigePanelPopUpPanel != nullptr) {
        prestigePanelPopUpPanel->Open();
    }
    if (ValidKind(IntSelect::ballUpgradeSelect)) {
        const auto kind = static_cast<std::size_t>(IntSelect::ballUpgradeSelect);
        SetSkin(prestigePanelPopUpBallImage, main, kind);
        SetText(prestigePanelPopUpBallNumberText, ballData->ballName[kind]);
        SetText(prestigePanelPopUpBallPrestigeLvText,
                "Prestige Lv " + std::to_string(main->ballPrestigeInt[kind]));
        // The values from before the prestige come from fields that have to be set before the
        // pop-up starts, while those after it are read from Main at this point. The prestige must
        // therefore have been applied by then.
        SetText(prestigePanelPopUpBallValueBeforeText, Formatted(prestigePanelPopUpValueBefore));
        SetText(prestigePanelPopUpBallValueAfterText, Formatted(main->ballPower[kind]));
        SetText(prestigePanelPopUpTimeBeforeText, TwoDecimals(prestigePanelPopUpTimeBefore));
        SetText(prestigePanelPopUpTimeAfterText, TwoDecimals(main->ballSpeedVisible[kind]));
    }
    // Without interface animations a pop-up left off its place by an earlier slide is put back at once.
    BallPrestigePopUpRect =
        prestigePanelPopUpPanel != nullptr
            ? prestigePanelPopUpPanel->GetGameObject().GetComponent<engine::RectTransform>()
            : nullptr;
    if (BallPrestigePopUpRect != nullptr && !main->uiAnimationActive &&
        BallPrestigePopUpRect->anchoredPosition.x > kBallPrestigePopUpMaxX) {
        BallPrestigePopUpRect->anchoredPosition.x = kBallPrestigePopUpRestX;
    }
    co_await engine::Wait(kBallPrestigePopUpSeconds);
    // Has to stay the last step, because the call also stops the routine it is made from.
    BallPrestigePopUpClose();
}

void UIManager::BallPrestigePopUpClose() {
    CloseIfOpen(prestigePanelPopUpPanel);
    // When the pop-up is closed early this cancels the remaining wait, so the routine does not
    // close a later pop-up.
    StopRoutine(kBallPrestigePopUpRoutine);
}

// The playfield's tap input
// ----------------------------------------------------------------------------------

void UIManager::TapArea() {
    if (tapCircleObject == nullptr || tapCircleCollider == nullptr) {
        return;
    }
    // A tap is ignored while the circle of the previous one is still active, so a new circle can
    // start only after the earlier one has ended.
    if (tapCircleCollider->IsActiveAndEnabled()) {
        return;
    }
    const engine::Vector3 screen = GetEngine().GetInput().MousePosition();
    const engine::Vector3 world = GetEngine().GetCamera().ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // The position is kept in a field because the routine takes it from there and not as a
    // parameter.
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
        // Brings the index back into range, for instance after the list has become shorter, before
        // it is used.
        if (tapParticleIndex < 0 || static_cast<std::size_t>(tapParticleIndex) >= tapParticles.size()) {
            tapParticleIndex = 0;
        }
        engine::ParticleSystem* particles = tapParticles[static_cast<std::size_t>(tapParticleIndex)];
        // The systems take turns, so bursts close together do not restart one another: with three
        // of them the order is 0, 1, 2, 0. The index moves on before the null test, so an empty
        // entry costs one tap its particles but does not block the turn.
        tapParticleIndex = (tapParticleIndex + 1) % static_cast<int>(tapParticles.size());
        if (particles != nullptr) {
            particles->GetTransform().SetPosition(point);
            particles->GetGameObject().SetActive(true);
            particles->Play();
        }
    }
    co_await engine::Wait(kTapCircleSeconds);
    // Switching the collider off is what lets TapArea accept the next tap.
    tapCircleCollider->SetEnabled(false);
    tapCircleObject->SetActive(false);
}

// Visual and game options
// ------------------------------------------------------------------------------------

void UIManager::ToggleUiAnimations() {
    // Main must be set before any of these option handlers is called, as they use it without a
    // test.
    main->uiAnimationActive = !main->uiAnimationActive;
}

void UIManager::ToggleParticleEffects() {
    main->particleEffectsActive = !main->particleEffectsActive;
}

void UIManager::ToggleTrailEffects() {
    main->trailEffectsActive = !main->trailEffectsActive;
    // Unlike the other toggles here, which just flip their flag, this one also calls Main so that
    // the trails follow the new setting.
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
    // The sum is clamped, not rejected: 950 + 100 becomes 1000, and 150 - 100 becomes 100. At
    // either end a further press plays the click and leaves the limit as it is.
    main->ScatterBallLimit = std::clamp(main->ScatterBallLimit + Value, kScatterLimitMin, kScatterLimitMax);
}

}  // namespace game
