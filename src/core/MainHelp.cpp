// Main's help schedule: the tips and tip arrows for new players, each shown once when progress first makes
// it useful, the ad-boost button and the starter-pack icon once they apply, and the rating prompt on its
// schedule of days. One routine checks every 4 s of game time; its progress lives in saved fields.

#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <utility>

#include "collection/Boosts.h"
#include "collection/Perks.h"
#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Text.h"
#include "engine/TimeSpan.h"
#include "progression/Prestige.h"
#include "services/Ads.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

// The routine's waits (scaled game seconds).
constexpr double kFirstCheckSeconds = 2.0;
constexpr double kCheckEverySeconds = 4.0;

// Tip numbers (entries of tipBool); the arrows of tips 1-4 and 7 share their number, tips 5 and 6 both
// point with arrow 5 at the ball detail button.
constexpr std::size_t kTapTip = 0;
constexpr std::size_t kAdBoostTip = 1;
constexpr std::size_t kPerkTip = 2;
constexpr std::size_t kCardTip = 3;
constexpr std::size_t kPrestigeTip = 4;
constexpr std::size_t kBallCapTip = 5;
constexpr std::size_t kBallDetailTip = 6;
constexpr std::size_t kBallUpgradeTip = 7;
constexpr std::size_t kBallDetailArrow = 5;

constexpr const char* kTapTipText = "You can tap bricks to cause 1 damage";
constexpr int kBallCapTipTerm = 28;
constexpr int kBallDetailTipTerm = 29;

// Thresholds of the checks.
constexpr double kTapTipGameAgeSeconds = 10.0;
constexpr double kTapTipDamageBelow = 2.0;
constexpr double kAdBoostLevel = 4.0;
constexpr double kCardTipLevel = 6.0;
constexpr double kPrestigeTipWorldValue = 1e7;
constexpr double kBallDetailTipWorldValue = 3e4;
constexpr double kBallUpgradeTipWorldValue = 60.0;
constexpr int kBallUpgradeTipMaxBalls = 1;
constexpr double kStarterPackIconLevel = 30.0;
constexpr double kRatePromptWorldValue = 1e5;

// Days after the previous rating prompt before the next, by prompts shown so far; the first comes at once
// and after the last entry no further prompt comes.
constexpr std::array<double, 5> kRatePromptDays{0.0, 2.0, 4.0, 6.0, 20.0};

bool IsOpen(const Window* window) {
    return window != nullptr && window->IsOpen();
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

engine::Routine Main::HelpChecker() {
    co_await engine::Wait(kFirstCheckSeconds);
    while (true) {
        HelpCheck();
        co_await engine::Wait(kCheckEverySeconds);
    }
}

void Main::HelpCheck() {
    assert(uiManager != nullptr && prestige != nullptr && perks != nullptr && boosts != nullptr &&
           ads != nullptr && "the help checker needs its scene references");

    const auto showArrow = [this](std::size_t arrow) {
        if (arrow < tipArrow.size()) {
            SetActive(tipArrow[arrow], true);
        }
    };
    const auto startTip = [this](std::string text) {
        if (uiManager->tipPanelText != nullptr) {
            uiManager->tipPanelText->text = std::move(text);
        }
        uiManager->TipPanelStart();
    };
    const engine::Localization& localization = GetEngine().GetLocalization();
    const int prestigeCount = prestige->prestigeCount;
    const bool ballUpgradePanelOpen = IsOpen(uiManager->ballUpgradePanel);

    CalculateWorldValue();
    const engine::DateTime now = GetEngine().GetClock().Now();
    gameAge = now - gameStartedDate;

    if (gameAge.TotalSeconds() > kTapTipGameAgeSeconds && !tipBool[kTapTip] &&
        damageCausedByTappingTotal < kTapTipDamageBelow) {
        startTip(kTapTipText);
        tipBool[kTapTip] = true;
    }

    engine::GameObject* adBoostButton = boosts->adBoostMainButtonObject;
    if (currentLevel >= kAdBoostLevel || prestigeCount > 0) {
        if (adBoostButton != nullptr && !adBoostButton->ActiveSelf()) {
            adBoostButton->SetActive(true);
            if (!tipBool[kAdBoostTip]) {
                tipBool[kAdBoostTip] = true;
                showArrow(kAdBoostTip);
            }
        }
    } else if (!tipBool[kAdBoostTip]) {
        SetActive(adBoostButton, false);
    }

    if (prestigeCount == 0 && perks->perkRewardsAvailable > 0 && !tipBool[kPerkTip]) {
        tipBool[kPerkTip] = true;
        if (!IsOpen(perks->perkPanel)) {
            showArrow(kPerkTip);
        }
    }

    // The card window sets this tip's flag when it opens; until then the arrow comes back.
    if (currentLevel >= kCardTipLevel && !tipBool[kCardTip]) {
        showArrow(kCardTip);
    }

    if (worldValue >= kPrestigeTipWorldValue && !tipBool[kPrestigeTip]) {
        if (!IsOpen(prestige->prestigePanel)) {
            showArrow(kPrestigeTip);
        }
        tipBool[kPrestigeTip] = true;
    }

    if (ballCount >= ballCountMax && ballUpgradePanelOpen && !tipBool[kBallCapTip]) {
        startTip(localization.Get(kBallCapTipTerm));
        tipBool[kBallCapTip] = true;
        showArrow(kBallDetailArrow);
    }

    // This tip follows the detail window's own flag: it starts again at every check until the player has
    // opened the ball detail window once.
    if (!uiManager->ballDetailPanelOpenFirstTimeBool && ballUpgradePanelOpen &&
        worldValue >= kBallDetailTipWorldValue) {
        startTip(localization.Get(kBallDetailTipTerm));
        tipBool[kBallDetailTip] = true;
        showArrow(kBallDetailArrow);
    }

    if (!tipBool[kBallUpgradeTip] && !ballUpgradePanelOpen && worldValue >= kBallUpgradeTipWorldValue &&
        prestigeCount == 0 && ballCount <= kBallUpgradeTipMaxBalls) {
        tipBool[kBallUpgradeTip] = true;
        showArrow(kBallUpgradeTip);
    }

    if (starterPackUnlockedBool) {
        SetActive(uiManager->starterPackAdTopIconObject, false);
    } else if (prestigeCount > 0 || currentLevel >= kStarterPackIconLevel) {
        SetActive(uiManager->starterPackAdTopIconObject, true);
    }

    if (!rateGameBetaBool && ads->interstitialAdsWatched == 0 && prestigeCount > 0 &&
        worldValue > kRatePromptWorldValue && rateGameRequestInt >= 0 &&
        static_cast<std::size_t>(rateGameRequestInt) < kRatePromptDays.size()) {
        const double waitDays = kRatePromptDays[static_cast<std::size_t>(rateGameRequestInt)];
        // Measured as a span so that a stored date near the end of the calendar cannot overflow.
        if (rateGameRequestInt == 0 ||
            now - lastRateGameRequestDate >= engine::TimeSpan::FromDays(waitDays)) {
            ++rateGameRequestInt;
            lastRateGameRequestDate = now;
            uiManager->RateGamePanelOpen();
        }
    }
}

}  // namespace game
