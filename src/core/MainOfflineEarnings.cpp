// Main's offline earnings: the time cap, the calculation of the cash and levels earned while the game was
// closed or in the background, and the claim of the cash held for the offline-earnings window.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "online/TournamentManager.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "services/AnalyticsEvents.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

constexpr float kBaseIdleSeconds = 7200.0f;
constexpr float kSecondsPerMinute = 60.0f;
// Absences up to this long are paid at once; longer ones wait for the window's claim.
constexpr float kPaidAtOnceSeconds = 120.0f;
// Levels are gained only with a measured stage time above this (seconds, single precision) and away from
// level 1.
constexpr float kMinimumStageSeconds = 0.01f;
constexpr float kIdleLevelsShare = 0.9f;
constexpr float kPercent = 100.0f;
constexpr int kBaseLevelCap = 1000;
// More levels than this in one calculation clear the stage-time history.
constexpr int kStageHistoryResetLevels = 100;
// Negative absences within one tournament before the player is retired from it.
constexpr int kClockCheatsBeforeRetire = 2;

// (badge 18 truncated toward zero) + 1000, kept inside int.
int LevelCap(float levelCapBadge) {
    const std::int64_t cap = std::int64_t{engine::Rounding::TruncateToInt(levelCapBadge)} + kBaseLevelCap;
    return static_cast<int>(
        std::clamp<std::int64_t>(cap, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void Main::CalculateMaxIdleTime() {
    assert(prestige != nullptr && "the time cap needs the badges");
    maxIdleTime = prestige->prestigeRewardBenefit[kBadgeOfflineTime] * kSecondsPerMinute + kBaseIdleSeconds;
}

void Main::IdleCalcs() {
    assert(prestige != nullptr && uiManager != nullptr && "IdleCalcs needs its scene references");
    currentDate = GetEngine().GetClock().Now();
    difference = currentDate - oldDate;
    engine::Log::Info("Old Date = " + oldDate.ToString());
    secondsSinceClose = static_cast<float>(difference.TotalSeconds());

    if (secondsSinceClose < 0.0f) {
        secondsSinceClose = 0.0f;
        ++clockNegativeCountTotal;
        TournamentManager* tournament = tournamentManager;
        if (tournament != nullptr && tournament->tournamentPlay) {
            ++clockNegativeCountThisTournament;
            if (clockNegativeCountThisTournament >= kClockCheatsBeforeRetire) {
                tournament->Retire();
                tournament->tournamentPlay = false;
                if (tournament->clockCheatPanel != nullptr) {
                    tournament->clockCheatPanel->Open();
                }
                if (AnalyticsEvents* analytics = AnalyticsEvents::instance.Get()) {
                    analytics->TournamentClockCheat();
                }
            }
        }
        engine::Log::Info("Seconds since close was negative!");
    }

    CalculateMaxIdleTime();
    if (secondsSinceClose > maxIdleTime) {
        secondsSinceClose = maxIdleTime;
    }

    // The idle rate's modes depend on the absence just measured.
    CalculateWorldValue();
    CalculateCashPerSec();
    cashEarnedWhileAway += idleCashPerSec * static_cast<double>(secondsSinceClose);

    // An absence that gains no levels must not show the levels of an earlier one in the window.
    levelsGainedWhileIdle = 0;
    if (levelsPerSecReal > kMinimumStageSeconds && currentLevel != 1.0) {
        engine::Log::Info(
            "------------------------------ Check levels gained idle IsNam here! "
            "------------------------------- ");
        const float levelsBadge = prestige->prestigeRewardBenefit[kBadgeOfflineLevels];
        const float levels =
            secondsSinceClose / levelsPerSecReal * (levelsBadge / kPercent) * kIdleLevelsShare;
        int gained = engine::Rounding::RoundToInt(static_cast<double>(levels));
        levelsGainedWhileIdle = gained;
        if (gained < 1 || prestige->prestigeRewardLevel[kBadgeOfflineLevels] < 1) {
            levelsGainedWhileIdle = 0;
        } else {
            const float levelCapBadge = prestige->prestigeRewardBenefit[kBadgeOfflineLevelCap];
            if (levelCapBadge + static_cast<float>(kBaseLevelCap) < static_cast<float>(gained)) {
                gained = LevelCap(levelCapBadge);
                levelsGainedWhileIdle = gained;
            }
            if (gained > kStageHistoryResetLevels) {
                levelsPerSecArray.fill(0.0f);
                levelsPerSecReal = 0.0f;
            }
            if (missions != nullptr) {
                missions->AddMissionProgress(kMissionIdleLevelsGained, static_cast<double>(gained));
            }
            if (currentLevel + static_cast<double>(gained) > kLevelCap) {
                currentLevel = kLevelCap;
            } else {
                currentLevel += static_cast<double>(gained);
                if (Achievements* goals = Achievements::Instance()) {
                    goals->UpdateAchievement(static_cast<double>(gained), kAchievementLevelsGained);
                }
            }
            uiManager->LevelTextUpdate();
        }
    }

    if (secondsSinceClose > kPaidAtOnceSeconds) {
        uiManager->IdlePanelOpen();
    } else {
        AddCash(cashEarnedWhileAway);
        uiManager->CashUpdate();
        cashEarnedWhileAway = 0.0;
    }
}

void Main::IdleCashClaim() {
    AddCash(cashEarnedWhileAway);
    cashEarnedFromIdleThisWorld += cashEarnedWhileAway;
    cashEarnedFromIdleTotal += cashEarnedWhileAway;
    uiManager->CashUpdate();
    cashEarnedWhileAway = 0.0;
    uiManager->IdlePanelClose();
}

}  // namespace game
