/*
 * Runs the life of a timed challenge as a small state machine kept in two flags,
 * challengeActiveBool and challengeRewardReady: idle, running, reward waiting, idle again.
 * StartChallenge sets the end time and starts the clock routine; the clock or an early end leads
 * to ChallengeEnd, which freezes the final run value and works out the tier. RewardCollect pays
 * that tier, and BadgesPick spreads its badges for BadgeAssign to reveal. Beside this, the checker
 * routine decides when the challenge button appears. The tier fields are shared with the progress
 * window, so CalculateChallengeReward has to run before they are shown or paid.
 */
#include "goals/Challenge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "goals/Achievements.h"
#include "goals/ChallengeTiers.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "online/TournamentManager.h"
#include "persistence/SaveLoad.h"
#include "playfield/BallData.h"
#include "progression/Prestige.h"
#include "ui/UIManager.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::SetActive;

constexpr const char* kChallengeClockRoutine = "ChallengeFunction";
constexpr int kFirstPrestigeCount = 1;
constexpr int kCooldownPrestigeCount = 2;

}  // namespace

engine::DateTime Challenge::LocalNow() const {
    return GetEngine().GetClock().Now();
}

void Challenge::Initialization() {
    // The checker starts without a name, so it can't be replaced singly; without this stop a
    // second load would leave two of them running. The stop also takes the clock, which is why a
    // running challenge starts it again below.
    StopAllRoutines();
    StartRoutine(ChallengeChecker());
    if (challengeActiveBool) {
        SetActive(challengeUpperButtonObject, true);
        ChallengeFunctionStart();
    }
    if (challengeRewardReady) {
        SetActive(challengeUpperButtonObject, true);
    }
}

void Challenge::StartChallenge() {
    if (challengeActiveBool || challengeRewardReady) {
        engine::Log::Warning("A challenge is already running or waits for its reward; no new one starts");
        return;
    }
    if (TournamentBlocksStart()) {
        engine::Log::Warning("A challenge can't start while a tournament is being played");
        return;
    }
    if (doubleCreditsBool && (main == nullptr || main->gems < kDoublePrestigeGems)) {
        engine::Log::Warning("A challenge with the double prestige needs " +
                             std::to_string(kDoublePrestigeGems) + " gems; there are " +
                             std::to_string(main != nullptr ? main->gems : 0) +
                             ". The challenge did not start");
        return;
    }
    challengeEndTime = LocalNow().AddHours(kChallengeHours);
    challengeActiveBool = true;
    ChallengeFunctionStart();

    challengeStartAreYouSureOpen = false;
    SetActive(challengeStartAreYouSurePanel, false);
    SetActive(doubleCreditsPanel, false);
    ChallengeStartPanelClose();
    ChallengeProgressPanelOpen();

    lastChallengeStartedTime = LocalNow();
    PlayClick();
    // The prestige comes after the dates, the flag and the windows are set. doubleCreditsBool has
    // to keep its value until here, since it picks the form, and is cleared afterwards so that the
    // choice doesn't carry over to the next start.
    if (prestige != nullptr) {
        if (doubleCreditsBool) {
            prestige->SellGalaxyDouble();
        } else {
            prestige->PrestigeStart();
        }
    }
    doubleCreditsBool = false;
}

engine::Routine Challenge::ChallengeFunction() {
    for (;;) {
        co_await engine::Wait(kClockSeconds);
        if (main != nullptr && main->worldValue > bestChallengeValue) {
            bestChallengeValue = main->worldValue;
        }
        // Comparing dates instead of counting ticks makes time away from the game count: if the
        // end passed meanwhile, the first tick after a load ends the challenge. The loop has no
        // exit of its own; ChallengeEnd stops the routine by name.
        if (LocalNow() > challengeEndTime) {
            ChallengeEnd();
        }
    }
}

void Challenge::ChallengeEnd() {
    if (!challengeActiveBool) {
        engine::Log::Warning("No challenge runs; there is nothing to end");
        return;
    }
    ChallengeFunctionStop();
    challengeActiveBool = false;
    // Must be set before CalculateChallengeReward below, which judges endGalaxyValue only while
    // this flag is true.
    challengeRewardReady = true;
    // An open window may be on its end-early page, so it is put back on the progress page with the
    // claim button. A closed one needs nothing, because opening it sets the page and its refresh
    // sets the buttons.
    if (challengeProgressPanelOpen) {
        challengeEndEarlyAreYouSurePanelOpenBool = false;
        SetActive(challengeEndEarlyAreYouSurePanel, false);
        SetActive(challengeProgressSpecificPanel, true);
        SetActive(challengeRewardClaimButtonObject, true);
        SetActive(endChallengeEarlyButtonObject, false);
    }
    if (main != nullptr) {
        main->CalculateWorldValue();
        endGalaxyValue = main->worldValue;
    }
    bestChallengeValue = std::max(bestChallengeValue, endGalaxyValue);
    CalculateChallengeReward();
}

void Challenge::CalculateChallengeReward() {
    if (main != nullptr) {
        main->CalculateWorldValue();
    }
    const double x = challengeRewardReady ? endGalaxyValue : (main != nullptr ? main->worldValue : 0.0);
    // NaN fails every comparison, so the search below would stop at tier 0 and overwrite a good
    // result.
    if (std::isnan(x)) {
        return;
    }
    std::size_t tier = 0;
    // Climbs while the next tier's start is reached, which needs kTiers sorted by rising `from`. A
    // value equal to a start belongs to that tier: if tiers 1 and 2 began at 100 and 200, then 200
    // would give tier 2, 199 tier 1 and 50 tier 0.
    while (tier + 1 < challenge_tiers::kTierCount && x >= challenge_tiers::kTiers[tier + 1].from) {
        ++tier;
    }
    const challenge_tiers::Tier& row = challenge_tiers::kTiers[tier];
    const bool scientific = main != nullptr && main->uiManager != nullptr && main->uiManager->sciNotationBool;
    currentChallengeTier = static_cast<int>(tier);
    badgeRewardCount = row.badges;
    darkMatterRewardCount = row.gems;
    if (tier + 1 < challenge_tiers::kTierCount) {
        nextTierBadgeReward = challenge_tiers::kTiers[tier + 1].badges;
        nextTierDarkMatterReward = challenge_tiers::kTiers[tier + 1].gems;
    } else {
        nextTierBadgeReward = challenge_tiers::kBeyondLastBadges;
        nextTierDarkMatterReward = challenge_tiers::kBeyondLastGems;
    }
    currentTierGalaxyValueString = scientific ? row.scientificLabel : row.label;
    nextTierGalaxyString = scientific ? row.nextScientificLabel : row.nextLabel;
}

void Challenge::RewardCollect() {
    if (!challengeRewardReady) {
        engine::Log::Warning("No challenge reward waits to be claimed");
        return;
    }
    if (main != nullptr) {
        main->gems += darkMatterRewardCount;
        if (main->uiManager != nullptr) {
            main->uiManager->GemUpdate();
        }
    }
    // Clearing the flag makes a second claim fail the check above. From here on
    // CalculateChallengeReward would judge the live run value, so the progress window and its
    // refresh are closed before BadgesPick reads badgeRewardCount.
    challengeRewardReady = false;
    SetActive(challengeUpperButtonObject, false);
    SetActive(challengeButtonDot, false);
    challengesCompleted += 1;
    bestChallengeTier = std::max(bestChallengeTier, currentChallengeTier);

    widget_state::SetText(progressTimeRemainingText, "Times Up!");
    ChallengeProgressPanelClose();
    StarPanelOpen();
    BadgesPick();
    lastChallengeFinishedTime = LocalNow();
    if (main != nullptr) {
        main->BallsStatCalc();
    }
}

void Challenge::BadgesPick() {
    if (badgeRewardCount <= 0) {
        StartRoutine(BadgeAssign());
        return;
    }
    starResourcesChosen = 0;
    const int coded = main != nullptr && main->ballData != nullptr ? main->ballData->ballsCoded : 1;
    const int best = main != nullptr ? main->bestBallUnlockedEver : 0;
    // The highest kind that can be drawn, kept within the badge arrays. With 12 kinds coded and
    // best 14, max(14, 11) gives 14; with best 3 it gives 11. Without main it is 0, so all badges
    // go to kind 0.
    const int last = std::clamp(std::max(best, coded - 1), 0, static_cast<int>(kBadgeSlots) - 1);
    std::fill(badgePickInt.begin(), badgePickInt.begin() + last + 1, 0);
    engine::Random& random = GetEngine().GetRandom();
    for (int i = 0; i < badgeRewardCount; ++i) {
        const int kind = random.Range(0, last + 1);
        const auto k = static_cast<std::size_t>(kind);
        // The first badge of a kind claims the next star tile, so the test has to come before the
        // count goes up. Draws of 4, 7, 4 give tiles {4, 7} and counts of 2 and 1.
        if (badgePickInt[k] == 0) {
            engine::Log::Info("BAAAALLLLL PICKKKKKK IS : " + std::to_string(kind));
            starTileNumber[static_cast<std::size_t>(starResourcesChosen)] = kind;
            starResourcesChosen += 1;
        }
        resourceBadges[k] += 1;
        if (main != nullptr && main->achievements != nullptr) {
            main->achievements->UpdateAchievement(1.0, kAchievementChallengeBadges);
        }
        badgePickInt[k] += 1;
    }
    if (main != nullptr) {
        if (main->saveLoad != nullptr) {
            main->saveLoad->Save(false);
        }
        main->BallsStatCalc();
    }
    StartRoutine(BadgeAssign());
}

void Challenge::CalculateTotalBadges() {
    constexpr std::size_t kCountedKinds = 12;
    totalBadgesEarned = 0;
    for (std::size_t kind = 0; kind < kCountedKinds; ++kind) {
        totalBadgesEarned += resourceBadges[kind];
    }
}

void Challenge::MoveForward24Hours() {
    // Moves the stored dates back rather than the clock forward. A challenge begun just now gets
    // an end time equal to its start and ends on the next clock tick; a fresh 72-hour wait has 48
    // hours left.
    challengeEndTime = challengeEndTime.AddDays(-1.0);
    lastChallengeFinishedTime = lastChallengeFinishedTime.AddHours(-kChallengeHours);
}

void Challenge::ChallengeFunctionStart() {
    // Stopping by name first keeps a single clock, however often this is called.
    StopRoutine(kChallengeClockRoutine);
    StartRoutine(kChallengeClockRoutine, ChallengeFunction());
}

void Challenge::ChallengeFunctionStop() {
    StopRoutine(kChallengeClockRoutine);
}

void Challenge::DoubleCreditsFalse() {
    doubleCreditsBool = false;
}

void Challenge::ActivateChallengeButton() {
    SetActive(challengeUpperButtonObject, true);
}

engine::Routine Challenge::ChallengeChecker() {
    for (;;) {
        ChallengeCheckerFunction();
        co_await engine::Wait(kCheckSeconds);
    }
}

void Challenge::ChallengeCheckerFunction() {
    const int prestiges = prestige != nullptr ? prestige->prestigeCount : 0;
    const bool serverTime =
        main != nullptr && main->tournamentManager != nullptr && main->tournamentManager->serverTimeUpdated;
    if (serverTime && !challengeActiveBool && !challengeRewardReady && prestiges >= kCooldownPrestigeCount &&
        main->missions != nullptr) {
        const engine::Clock& clock = GetEngine().GetClock();
        const engine::DateTime deviceNow = clock.Now();
        nextChallengeAvailableTime = lastChallengeFinishedTime.AddHours(kCooldownHours);
        timespanUntilNextChallengeAvailable = nextChallengeAvailableTime - deviceNow;
        // The finish time is stored as local time, so the device's offset from UTC is added to the
        // real date before they are compared: at UTC+2, 10:00 becomes 12:00.
        const engine::DateTime trustedNow = main->missions->RealDate() + (deviceNow - clock.UtcNow());
        if (trustedNow > nextChallengeAvailableTime) {
            // A finish time far ahead, as after a device date was set forward, would block
            // challenges for long. One 6 days ahead would mean a 9-day wait; pulled back to
            // trustedNow, it means 72 hours.
            SetActive(challengeUpperButtonObject, true);
        } else if (lastChallengeFinishedTime > trustedNow.AddDays(kFinishPullBackDays)) {
            lastChallengeFinishedTime = trustedNow;
        }
    }
    if (challengeRewardReady) {
        SetActive(challengeUpperButtonObject, true);
        SetActive(challengeButtonDot, true);
    }
    if (challengeActiveBool) {
        SetActive(challengeUpperButtonObject, true);
    }
    // The first challenge needs neither the server time nor a cooldown. One prestige is enough
    // from a run value of 10,000,000; from two prestiges on, the value doesn't matter.
    if (challengesCompleted == 0) {
        const double worldValue = main != nullptr ? main->worldValue : 0.0;
        if ((prestiges >= kFirstPrestigeCount && worldValue >= kFirstPrestigeWorldValue) ||
            prestiges >= kCooldownPrestigeCount) {
            SetActive(challengeUpperButtonObject, true);
        }
    }
}

bool Challenge::TournamentBlocksStart() const {
    return main != nullptr && main->tournamentManager != nullptr && main->tournamentManager->tournamentPlay &&
           !main->tournamentManager->Retired();
}

}  // namespace game
