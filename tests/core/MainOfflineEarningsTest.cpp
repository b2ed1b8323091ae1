/*
 * Checks what the player gets for time away: cash, levels, the idle window and the handling of a
 * clock that went back. Tests either send the app through a pause and resume with AwayFor, or set
 * oldDate and call IdleCalcs directly when they need an exact or negative absence. Short absences
 * pay straight into cash; longer ones collect in cashEarnedWhileAway until the claim button is
 * clicked. Levels depend on the mean stage time and on badges 14 and 18, which SetUp leaves
 * unowned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Text.h"
#include "engine/TimeSpan.h"
#include "online/TournamentManager.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "sdk/AnalyticsClient.h"
#include "services/AnalyticsEvents.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace {

using engine::LogLevel;
using engine::TimeSpan;

// Records the events the game sends instead of sending them.
class RecordingAnalytics final : public sdk::AnalyticsClient {
public:
    using sdk::AnalyticsClient::SendCustomEvent;
    // An override hides the base's other overloads of the same name, so the using line above keeps
    // them callable. The failure callback is ignored: recording counts as success.
    void SendCustomEvent(const std::string& name, const sdk::AnalyticsParameters& /*parameters*/,
                         FailureCallback /*onFailure*/) override {
        names.push_back(name);
    }
    std::vector<std::string> names;
};

// The real scene after its first frame: a new game has started and the launch resume was taken as covered
// by the load. Badges are neutral and the idle cash rate is in its measured mode (1000 cash a second
// measured), so an absence of s seconds is worth 1000 x 0.13 x s below 600 s and 1000 x 0.1 x s above.
class MainOfflineEarningsTest : public testsupport::GameSceneFixture {
protected:
    static constexpr double kMeasuredRate = 1000.0;

    void SetUp() override {
        RunFrames(1);
        game::Main& main = GetMain();
        game::Prestige& prestige = *main.prestige;
        prestige.prestigeRewardLevel.fill(0);
        // Sets each benefit to its value at level 0, to match the levels cleared above; a leftover
        // benefit would change rates and caps.
        for (std::size_t badge = 0; badge < game::Prestige::kBadgeCount; ++badge) {
            prestige.prestigeRewardBenefit[badge] = game::Prestige::BadgeBenefit(badge, 0);
        }
        // Set after the first frame, so that starting the game cannot replace the rate on which
        // the expected sums rest.
        main.cashPerSecReal = kMeasuredRate;
        main.levelsPerSecReal = 0.0f;
        main.cash = 0.0;
    }

    // The app goes to the background, the device clock moves on, and the app comes back.
    void AwayFor(TimeSpan span) {
        // The clock has to move between the pause and the resume. The resume does the idle
        // calculation at once, so tests read the results without running a frame.
        GetEngine().SetApplicationPaused(true);
        GetClock().Advance(span);
        GetEngine().SetApplicationPaused(false);
    }

    // The factor is a float widened to double, because 0.13f is not the same number as 0.13 and
    // EXPECT_DOUBLE_EQ would notice the difference.
    static double ShortRate() { return kMeasuredRate * static_cast<double>(0.13f); }
    static double LongRate() { return kMeasuredRate * static_cast<double>(0.1f); }

    bool IdlePanelOpen() { return GetMain().uiManager->idlePanel->IsOpen(); }
    void ClickClaim() { GetMain().uiManager->idleClaimButtonObject->GetComponent<engine::Button>()->Click(); }

    // Badge 14 owned with this benefit (percent of levels), badge 18 with this benefit (extra level cap).
    void OwnIdleLevelBadges(float levelsPercent, float levelCap) {
        // A level of 1 makes a badge owned, while the benefit is written directly so that the
        // tests can use round numbers.
        game::Prestige& prestige = *GetMain().prestige;
        prestige.prestigeRewardLevel[game::kBadgeOfflineLevels] = 1;
        prestige.prestigeRewardBenefit[game::kBadgeOfflineLevels] = levelsPercent;
        prestige.prestigeRewardLevel[game::kBadgeOfflineLevelCap] = 1;
        prestige.prestigeRewardBenefit[game::kBadgeOfflineLevelCap] = levelCap;
    }
};

TEST_F(MainOfflineEarningsTest, ShortAbsenceIsPaidAtOnceWithoutTheWindowOrTheStatistics) {
    engine::LogCapture log;
    game::Main& main = GetMain();
    AwayFor(TimeSpan::FromSeconds(90));

    EXPECT_TRUE(log.Contains(LogLevel::Info, "Idle Calcs from pause"));
    EXPECT_FLOAT_EQ(main.secondsSinceClose, 90.0f);
    // 1000 x 0.13 x 90 comes to about 11700, paid without a claim. Nothing stays owed, and the
    // idle statistics do not count it.
    EXPECT_DOUBLE_EQ(main.cash, ShortRate() * 90.0);
    EXPECT_EQ(main.cashEarnedWhileAway, 0.0);
    EXPECT_FALSE(IdlePanelOpen());
    EXPECT_EQ(main.cashEarnedFromIdleThisWorld, 0.0);
    EXPECT_EQ(main.cashEarnedFromIdleTotal, 0.0);
}

TEST_F(MainOfflineEarningsTest, LongAbsenceWaitsForTheClaimAndCountsIt) {
    game::Main& main = GetMain();
    // Starts above zero so that the claim is seen to add to the lifetime total and not to replace
    // it.
    main.cashEarnedFromIdleTotal = 50.0;
    AwayFor(TimeSpan::FromSeconds(121));

    const double owed = ShortRate() * 121.0;
    EXPECT_TRUE(IdlePanelOpen());
    // Nothing is paid until the claim; the roughly 15730 owed for 121 s waits in
    // cashEarnedWhileAway.
    EXPECT_EQ(main.cash, 0.0);
    EXPECT_DOUBLE_EQ(main.cashEarnedWhileAway, owed);
    EXPECT_EQ(main.uiManager->idlePanelTimeGoneText->text, "2m 1s");
    EXPECT_TRUE(main.uiManager->idleClaimButtonObject->ActiveSelf());

    ClickClaim();
    EXPECT_DOUBLE_EQ(main.cash, owed);
    EXPECT_DOUBLE_EQ(main.cashEarnedFromIdleThisWorld, owed);
    EXPECT_DOUBLE_EQ(main.cashEarnedFromIdleTotal, 50.0 + owed);
    EXPECT_EQ(main.cashEarnedWhileAway, 0.0);
    EXPECT_FALSE(IdlePanelOpen());

    // A second click finds nothing owed.
    ClickClaim();
    EXPECT_DOUBLE_EQ(main.cash, owed);
}

// The second absence adds to what is still owed: 200 + 300 = 500 s. The third is short and pays at
// once, taking the older unclaimed cash with it, 560 s in all, and none of this reaches the idle
// statistics.
TEST_F(MainOfflineEarningsTest, UnclaimedCashGrowsAndAShortAbsencePaysAllOfIt) {
    game::Main& main = GetMain();
    AwayFor(TimeSpan::FromSeconds(200));
    ASSERT_TRUE(IdlePanelOpen());
    AwayFor(TimeSpan::FromSeconds(300));
    EXPECT_DOUBLE_EQ(main.cashEarnedWhileAway, ShortRate() * 500.0);

    AwayFor(TimeSpan::FromSeconds(60));
    EXPECT_DOUBLE_EQ(main.cash, ShortRate() * 560.0);
    EXPECT_EQ(main.cashEarnedWhileAway, 0.0);
    EXPECT_EQ(main.cashEarnedFromIdleTotal, 0.0);
}

TEST_F(MainOfflineEarningsTest, TheTimeAwayIsCappedByBadgeFive) {
    game::Main& main = GetMain();
    main.prestige->prestigeRewardBenefit[game::kBadgeOfflineTime] = 10.0f;
    // Three days are 259200 s, cut to the cap of 7800 s, which is 2 h 10 min. The long rate
    // applies to the whole capped time, not just to the part above 600 s, giving about 780000. The
    // > in the text marks a time that was cut.
    AwayFor(TimeSpan::FromDays(3));

    EXPECT_FLOAT_EQ(main.maxIdleTime, 7800.0f);
    EXPECT_FLOAT_EQ(main.secondsSinceClose, 7800.0f);
    EXPECT_DOUBLE_EQ(main.cashEarnedWhileAway, LongRate() * 7800.0);
    EXPECT_EQ(main.uiManager->idlePanelTimeGoneText->text, ">2h 10m");
}

TEST_F(MainOfflineEarningsTest, AClockThatWentBackCountsAsNoAbsence) {
    engine::LogCapture log;
    game::Main& main = GetMain();
    // Starts at 3 so that the count is seen to go up by one. The tournament's own count stays at 0
    // because no tournament is being played.
    main.clockNegativeCountTotal = 3;
    main.oldDate = GetClock().Now() + TimeSpan::FromHours(5);
    main.IdleCalcs();

    EXPECT_EQ(main.secondsSinceClose, 0.0f);
    EXPECT_EQ(main.clockNegativeCountTotal, 4);
    EXPECT_EQ(main.clockNegativeCountThisTournament, 0);
    EXPECT_EQ(main.cash, 0.0);
    EXPECT_FALSE(IdlePanelOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Seconds since close was negative!"));
}

TEST_F(MainOfflineEarningsTest, TheSecondClockCheatInATournamentRetiresThePlayer) {
    game::Main& main = GetMain();
    game::TournamentManager& tournament = *main.tournamentManager;
    RecordingAnalytics analytics;
    // The recorder lives on this test's stack, so the last line has to put the real client back
    // before the recorder is destroyed.
    game::AnalyticsEvents::instance.Get()->analyticsClient = &analytics;
    engine::GameObject& cheatPanel = GetScene().CreateObject("ClockCheatPanel");
    tournament.clockCheatPanel = &cheatPanel.AddComponent<game::Window>();
    tournament.tournamentPlay = true;
    tournament.username = "Ana";
    tournament.joinedGlobalID = "T-7";
    // Withdrawing needs the database's root, which the tournament manager takes once the database started.
    RunFrames(2);
    // Stops here if the database root is not there yet, since the withdrawal below depends on it.
    ASSERT_TRUE(tournament.reference.has_value());

    // One minute ahead of the clock makes the time away negative. The first such case in a
    // tournament is counted without any consequence.
    main.oldDate = GetClock().Now() + TimeSpan::FromMinutes(1);
    main.IdleCalcs();
    EXPECT_EQ(main.clockNegativeCountThisTournament, 1);
    EXPECT_TRUE(tournament.tournamentPlay);
    EXPECT_FALSE(tournament.clockCheatPanel->IsOpen());
    EXPECT_TRUE(analytics.names.empty());

    // Nothing resets oldDate and the clock has not moved, so the same negative time counts a
    // second time. That one ends the tournament, stores its ID as retired, opens the window and
    // sends one event.
    main.IdleCalcs();
    EXPECT_EQ(main.clockNegativeCountThisTournament, 2);
    EXPECT_EQ(main.clockNegativeCountTotal, 2);
    EXPECT_FALSE(tournament.tournamentPlay);
    EXPECT_EQ(tournament.retiredID, "T-7");
    EXPECT_TRUE(tournament.clockCheatPanel->IsOpen());
    EXPECT_EQ(analytics.names, std::vector<std::string>{"Tournament Clock Cheat"});

    // Out of the tournament a further cheat is only counted.
    main.IdleCalcs();
    EXPECT_EQ(main.clockNegativeCountThisTournament, 2);
    EXPECT_EQ(main.clockNegativeCountTotal, 3);
    EXPECT_EQ(analytics.names.size(), 1u);
    game::AnalyticsEvents::instance.Get()->analyticsClient = &Services().Analytics();
}

TEST_F(MainOfflineEarningsTest, LevelsGainedWhileAway) {
    // L = seconds / stage time x (badge 14 / 100) x 0.9 in single precision, rounded half to even.
    struct Case {
        const char* name;
        double seconds;
        float stageSeconds;
        float levelsBadge;
        int levelsBadgeLevel;
        float levelCapBadge;
        double levelBefore;
        int gained;
        double levelAfter;
        bool historyCleared;
    };
    // The ties come from 20 / 9 x 1.25 x 0.9 = 2.5 and 20 / 9 x 1.75 x 0.9 = 3.5. The history is
    // cleared above 100 levels, not at 100: 1000 / 9 x 0.9 = 100 keeps it and 1010 s give 101. In
    // the cap rows 5000 levels are cut to 1000, or to 1250 with a benefit of 250.7, whose fraction
    // is dropped.
    const Case cases[] = {
        {"tie 2.5 rounds down to even", 20.0, 9.0f, 125.0f, 1, 0.0f, 10.0, 2, 12.0, false},
        {"tie 3.5 rounds up to even", 20.0, 9.0f, 175.0f, 1, 0.0f, 10.0, 4, 14.0, false},
        // The cases below that gain nothing follow one that gained: the count must not stay.
        {"level 1 gains nothing", 20.0, 9.0f, 175.0f, 1, 0.0f, 1.0, 0, 1.0, false},
        {"stage time 0.01 gains nothing", 20.0, 0.01f, 175.0f, 1, 0.0f, 10.0, 0, 10.0, false},
        {"badge 14 not owned gains nothing", 20.0, 9.0f, 175.0f, 0, 0.0f, 10.0, 0, 10.0, false},
        {"below half a level gains nothing", 2.0, 9.0f, 100.0f, 1, 0.0f, 10.0, 0, 10.0, false},
        {"100 levels keep the stage history", 1000.0, 9.0f, 100.0f, 1, 0.0f, 10.0, 100, 110.0, false},
        {"101 levels clear the stage history", 1010.0, 9.0f, 100.0f, 1, 0.0f, 10.0, 101, 111.0, true},
        {"capped at 1000 levels", 5000.0, 0.9f, 100.0f, 1, 0.0f, 10.0, 1000, 1010.0, true},
        {"badge 18 raises the cap", 5000.0, 0.9f, 100.0f, 1, 250.7f, 10.0, 1250, 1260.0, true},
        {"the level stays within 1e308", 20.0, 9.0f, 175.0f, 1, 0.0f, 1.5e308, 4, 1e308, false},
    };
    game::Main& main = GetMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Prestige& prestige = *main.prestige;
        prestige.prestigeRewardLevel[game::kBadgeOfflineLevels] = c.levelsBadgeLevel;
        prestige.prestigeRewardBenefit[game::kBadgeOfflineLevels] = c.levelsBadge;
        prestige.prestigeRewardBenefit[game::kBadgeOfflineLevelCap] = c.levelCapBadge;
        // Written again for each row, because a row that gains more than 100 levels leaves the
        // array and the mean at 0.
        main.levelsPerSecArray = {c.stageSeconds, c.stageSeconds, c.stageSeconds};
        main.levelsPerSecReal = c.stageSeconds;
        main.currentLevel = c.levelBefore;
        // Moves the last date back instead of the clock forward, so the absence is exactly the
        // row's seconds.
        main.oldDate = GetClock().Now() - TimeSpan::FromSeconds(c.seconds);

        main.IdleCalcs();

        EXPECT_EQ(main.levelsGainedWhileIdle, c.gained);
        EXPECT_DOUBLE_EQ(main.currentLevel, c.levelAfter);
        // Compares two truth values: the mean has to be 0 exactly in the rows that clear the
        // history.
        EXPECT_EQ(main.levelsPerSecReal == 0.0f, c.historyCleared);
        EXPECT_EQ(main.levelsPerSecArray[0] == 0.0f, c.historyCleared);
        // The label is checked after a gain only, and 1e308 is left out because it does not fit
        // the int used to build the expected text.
        if (c.gained > 0 && c.levelAfter < 1e308) {
            EXPECT_EQ(main.uiManager->levelText->text,
                      "Level " + std::to_string(static_cast<int>(c.levelAfter)));
        }
        // Claims and closes the window that a long row opened, so that neither it nor the owed
        // cash is carried into the next row.
        if (IdlePanelOpen()) {
            ClickClaim();
        }
    }
}

TEST_F(MainOfflineEarningsTest, TheWindowShowsTheLevelsAndTheLevelLimit) {
    game::UIManager& ui = *GetMain().uiManager;
    game::Main& main = GetMain();
    // Above level 1, where no levels would be gained whatever the badges say.
    main.currentLevel = 10.0;
    main.levelsPerSecReal = 0.9f;

    // Badge 14 not owned: no levels line and no limit.
    AwayFor(TimeSpan::FromSeconds(500));
    ASSERT_TRUE(IdlePanelOpen());
    EXPECT_FALSE(ui.idleLevelsGainedDescriptionTextObject->ActiveSelf());
    EXPECT_EQ(ui.idleLevelsGainedText->text, "");
    EXPECT_FALSE(ui.LevelLimitValue->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ui.LevelLimitTitle->GetGameObject().ActiveSelf());
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the amount open.
    EXPECT_EQ(ui.idlePanelCashEarnedText->text.rfind("$ ", 0), 0u);
    ClickClaim();

    // Owned, below the cap.
    OwnIdleLevelBadges(100.0f, 20.0f);
    AwayFor(TimeSpan::FromSeconds(500));
    EXPECT_TRUE(ui.idleLevelsGainedDescriptionTextObject->ActiveSelf());
    // 500 / 0.9 x 1 x 0.9 = 500 levels, below the limit of 1000 + 20 = 1020.
    EXPECT_EQ(ui.idleLevelsGainedText->text, "500");
    EXPECT_TRUE(ui.LevelLimitValue->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ui.LevelLimitTitle->GetGameObject().ActiveSelf());
    EXPECT_EQ(ui.LevelLimitValue->text, "1020");
    ClickClaim();

    // At the cap.
    main.levelsPerSecReal = 0.9f;
    // The mean stage time had to be set again just above, because the 500 levels gained before
    // cleared the history. Now 5000 levels would be due, so the limit of 1020 applies and the text
    // says so.
    AwayFor(TimeSpan::FromSeconds(5000));
    EXPECT_EQ(ui.idleLevelsGainedText->text, "1020 (Max)");
}

}  // namespace
