#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "collection/Boosts.h"
#include "collection/Perks.h"
#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Text.h"
#include "engine/TimeSpan.h"
#include "progression/Prestige.h"
#include "services/Ads.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace {

using engine::TimeSpan;

// The real scene after its first frame (a new game has started, and with it the help routine), with the
// tip window, the rate window, the tip arrows, the ad-boost button and the starter-pack icon that the
// checks drive, all hidden. Nothing counts as progress: level 1, no cash, no prestige, no balls, the game
// just started on the device clock.
class MainHelpTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);
        game::Main& main = GetMain();
        game::UIManager& ui = *main.uiManager;
        ui.tipPanel = &NewWindow("TipPanel");
        engine::GameObject& tipText = GetScene().CreateObject("TipPanelText");
        ui.tipPanelText = &tipText.AddComponent<engine::Text>();
        ui.rateGamePanel = &NewWindow("RateGamePanel");
        // Emptied first because one test calls SetUp repeatedly: the eight new arrows must take
        // indexes 0 to 7, not follow the old ones.
        main.tipArrow.clear();
        for (std::size_t arrow = 0; arrow < 8; ++arrow) {
            main.tipArrow.push_back(&Hidden("TipArrow " + std::to_string(arrow)));
        }
        main.boosts->adBoostMainButtonObject = &Hidden("AdBoostButton");
        ui.starterPackAdTopIconObject = &Hidden("StarterPackIcon");
        main.perks->perkPanel = &NewWindow("PerkPanel");
        main.prestige->prestigePanel = &NewWindow("PrestigePanel");
        main.prestige->prestigeCount = 0;
        main.perks->perkRewardsAvailable = 0;
        main.currentLevel = 1.0;
        main.cash = 0.0;
        main.ballCount = 0;
        main.ballCountMax = 10;
        // The game's age starts at zero, so the tap tip stays out of the way until a test moves
        // the clock or this date.
        main.gameStartedDate = GetClock().Now();
        main.tipBool.fill(false);
        main.ads->interstitialAdsWatched = 0;
    }

    game::Window& NewWindow(const std::string& name) {
        return GetScene().CreateObject(name).AddComponent<game::Window>();
    }
    engine::GameObject& Hidden(const std::string& name) {
        engine::GameObject& object = GetScene().CreateObject(name);
        object.SetActive(false);
        return object;
    }

    bool ArrowShown(std::size_t arrow) { return GetMain().tipArrow[arrow]->ActiveSelf(); }
    // Undoes the effect of a check without touching tipBool, so an arrow seen after the next check
    // was shown again by it.
    void HideArrows() {
        for (engine::GameObject* arrow : GetMain().tipArrow) {
            arrow->SetActive(false);
        }
    }
    // Returns a reference so that a test can clear the text and see whether the next check writes
    // it again.
    std::string& TipText() { return GetMain().uiManager->tipPanelText->text; }
    void OpenBallUpgradePanel() { GetMain().uiManager->ballUpgradePanel->Open(); }
    // Game time in whole frames of 1/60 s.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// Counted in frames from the start of the scene, the checks fall at 120, 360 and 600 (2, 6 and 10
// s). Each expectation pair sits a few frames before and after one of these marks.
TEST_F(MainHelpTest, TheFirstCheckComesAfterTwoSecondsThenEveryFourInGameTime) {
    game::Main& main = GetMain();
    // The game is already old enough for the tap tip; only the routine's clock decides when it comes.
    main.gameStartedDate = GetClock().Now() - TimeSpan::FromSeconds(11);
    // The frame of set-up ran 1/60 s of the first wait.
    RunSeconds(1.9);
    // 1 frame of set-up plus 114 makes 115, still short of 120.
    EXPECT_FALSE(main.tipBool[0]);
    RunSeconds(0.2);
    EXPECT_TRUE(main.tipBool[0]);
    EXPECT_EQ(TipText(), "You can tap bricks to cause 1 damage");
    // The tip window opens 2 s after the check.
    EXPECT_FALSE(main.uiManager->tipPanel->IsOpen());
    // 127 frames have run so far; 120 more reach 247, past frame 240, where the window of a tip
    // found at frame 120 opens.
    RunSeconds(2.0);
    EXPECT_TRUE(main.uiManager->tipPanel->IsOpen());

    // The next check, at 6 s: the ball-upgrade arrow once the world is worth 60.
    main.cash = 60.0;
    RunSeconds(1.8);
    // Frame 355 of the 360 that the second check needs; the next 12 frames cross it.
    EXPECT_FALSE(ArrowShown(7));
    RunSeconds(0.2);
    EXPECT_TRUE(ArrowShown(7));

    // The device clock alone runs no check.
    main.currentLevel = 6.0;
    GetClock().Advance(TimeSpan::FromHours(1));
    // The level already qualifies and an hour has passed on the device clock, but 222 frames only
    // reach 589, short of 600. The 18 frames after that reach 607.
    RunSeconds(3.7);
    EXPECT_FALSE(ArrowShown(3));
    RunSeconds(0.3);
    EXPECT_TRUE(ArrowShown(3));
}

// The age limit is strict: at exactly 10 s there is no tip, at 11 s there may be one. No frames
// run here, so the ages are exact.
TEST_F(MainHelpTest, TheTapTipWaitsTenSecondsAndSkipsPlayersWhoTapped) {
    game::Main& main = GetMain();
    GetClock().Advance(TimeSpan::FromSeconds(10));
    main.HelpCheck();
    EXPECT_FALSE(main.tipBool[0]);

    // A total of 2 counts as having tapped and holds the tip back, while a total of 1 further down
    // still lets it through.
    main.damageCausedByTappingTotal = 2.0;
    GetClock().Advance(TimeSpan::FromSeconds(1));
    main.HelpCheck();
    EXPECT_FALSE(main.tipBool[0]);

    main.damageCausedByTappingTotal = 1.0;
    main.HelpCheck();
    EXPECT_TRUE(main.tipBool[0]);
    // The conditions still hold, so a text that stays empty shows that the flag in tipBool stops a
    // second tip.
    TipText().clear();
    main.HelpCheck();
    EXPECT_EQ(TipText(), "");
}

TEST_F(MainHelpTest, TheAdBoostButtonComesAtLevelFourWithItsArrowOnce) {
    game::Main& main = GetMain();
    engine::GameObject& button = *main.boosts->adBoostMainButtonObject;
    // Shown by hand first, so that finding it hidden at level 3 proves the check hides it and does
    // not merely leave it alone.
    button.SetActive(true);
    main.currentLevel = 3.0;
    main.HelpCheck();
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_FALSE(ArrowShown(1));

    main.currentLevel = 4.0;
    main.HelpCheck();
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_TRUE(ArrowShown(1));
    EXPECT_TRUE(main.tipBool[1]);

    // Once the tip was shown the button is never hidden again, and the arrow never comes back.
    HideArrows();
    main.currentLevel = 2.0;
    main.HelpCheck();
    EXPECT_TRUE(button.ActiveSelf());
    // Hidden by hand at a level that qualifies: the check brings the button back, but without the
    // arrow, because the flag for tip 1 is already set.
    button.SetActive(false);
    main.currentLevel = 4.0;
    main.HelpCheck();
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_FALSE(ArrowShown(1));
}

TEST_F(MainHelpTest, ArrowTipsShowOnceWhenTheyApply) {
    struct Case {
        const char* name;
        std::size_t tip;
        std::size_t arrow;
        // A plain function pointer, so the lambdas in the table cannot capture anything and get
        // the game through their parameter.
        void (*apply)(game::Main&);
        bool blockingWindowOpen;  // the window the arrow points at is open: no arrow, the tip still counts
        bool arrowShown;
        int tipTerm;  // the tip window's text, 0 for an arrow alone
    };
    const Case cases[] = {
        {"perk rewards", 2, 2, [](game::Main& m) { m.perks->perkRewardsAvailable = 1; }, false, true, 0},
        {"perk window open", 2, 2, [](game::Main& m) { m.perks->perkRewardsAvailable = 1; }, true, false, 0},
        {"world value 1e7", 4, 4, [](game::Main& m) { m.cash = 1e7; }, false, true, 0},
        {"prestige window open", 4, 4, [](game::Main& m) { m.cash = 1e7; }, true, false, 0},
        {"ball cap in the ball window", 5, 5,
         [](game::Main& m) {
             // Sets the count to the maximum of 10 from SetUp. The detail-window flag is set as
             // well, because the detail tip also uses arrow 5 and could otherwise be mistaken for
             // this one.
             m.ballCount = m.ballCountMax;
             m.uiManager->ballUpgradePanel->Open();
             m.uiManager->ballDetailPanelOpenFirstTimeBool = true;
         },
         false, true, 28},
        {"one ball and the ball window closed", 7, 7,
         [](game::Main& m) {
             m.cash = 60.0;
             m.ballCount = 1;
         },
         false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Main& main = GetMain();
        // Gives each row fresh windows, arrows and flags. Every call runs one more frame, 7 in all
        // with the first, far below the 120 at which the routine would run a check of its own.
        SetUp();
        // SetUp does not replace this window, so one opened by the ball-cap row would stay open
        // for the last row, which needs it closed.
        if (main.uiManager->ballUpgradePanel->IsOpen()) {
            main.uiManager->ballUpgradePanel->Close();
        }
        // Must follow SetUp, which would overwrite the cash, ball count and perk rewards set here.
        c.apply(main);
        if (c.blockingWindowOpen) {
            (c.tip == 2 ? main.perks->perkPanel : main.prestige->prestigePanel)->Open();
        }
        main.HelpCheck();
        // Holds for the blocked rows too: the tip is used up even when its window was already open
        // and no arrow appeared.
        EXPECT_TRUE(main.tipBool[c.tip]);
        EXPECT_EQ(ArrowShown(c.arrow), c.arrowShown);
        if (c.tipTerm != 0) {
            EXPECT_EQ(TipText(), GetEngine().GetLocalization().Get(c.tipTerm));
        }

        // The row's condition is left in place, so for the rows that showed an arrow the flag is
        // what keeps the second check quiet.
        HideArrows();
        TipText().clear();
        main.HelpCheck();
        EXPECT_FALSE(ArrowShown(c.arrow));
        EXPECT_EQ(TipText(), "");
    }
}

TEST_F(MainHelpTest, RepeatingTipsComeBackUntilTheirWindowWasOpened) {
    game::Main& main = GetMain();
    // The card arrow returns at each check until the card window sets the tip's flag.
    main.currentLevel = 6.0;
    main.HelpCheck();
    EXPECT_TRUE(ArrowShown(3));
    HideArrows();
    main.HelpCheck();
    EXPECT_TRUE(ArrowShown(3));
    // Set by hand in place of the card window; the checks above show the arrow but do not end the
    // tip themselves.
    main.tipBool[3] = true;
    HideArrows();
    main.HelpCheck();
    EXPECT_FALSE(ArrowShown(3));

    // The ball detail tip starts again at each check until the detail window was opened once.
    main.cash = 3e4;
    OpenBallUpgradePanel();
    main.HelpCheck();
    EXPECT_EQ(TipText(), GetEngine().GetLocalization().Get(29));
    EXPECT_TRUE(ArrowShown(5));
    // Unlike the one-time tips, this flag does not stop the tip: the next check writes text 29 and
    // shows arrow 5 again although it is set.
    EXPECT_TRUE(main.tipBool[6]);
    TipText().clear();
    HideArrows();
    main.HelpCheck();
    EXPECT_EQ(TipText(), GetEngine().GetLocalization().Get(29));
    EXPECT_TRUE(ArrowShown(5));
    main.uiManager->ballDetailPanelOpenFirstTimeBool = true;
    TipText().clear();
    HideArrows();
    main.HelpCheck();
    EXPECT_EQ(TipText(), "");
    EXPECT_FALSE(ArrowShown(5));
}

// Three outcomes: owning the pack hides the icon, level 30 or one prestige shows it, and otherwise
// the check leaves it as it was. The two level 29 rows start from opposite states to prove the
// last one.
TEST_F(MainHelpTest, StarterPackIcon) {
    struct Case {
        const char* name;
        bool owned;
        int prestiges;
        double level;
        bool shownBefore;
        bool shownAfter;
    };
    const Case cases[] = {
        {"level 30", false, 0, 30.0, false, true},
        {"after a prestige", false, 1, 1.0, false, true},
        {"level 29 leaves it hidden", false, 0, 29.0, false, false},
        {"level 29 leaves it shown", false, 0, 29.0, true, true},
        {"owned hides it", true, 1, 50.0, true, false},
    };
    game::Main& main = GetMain();
    engine::GameObject& icon = *main.uiManager->starterPackAdTopIconObject;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.starterPackUnlockedBool = c.owned;
        main.prestige->prestigeCount = c.prestiges;
        main.currentLevel = c.level;
        icon.SetActive(c.shownBefore);
        main.HelpCheck();
        EXPECT_EQ(icon.ActiveSelf(), c.shownAfter);
    }
}

TEST_F(MainHelpTest, TheRatePromptFollowsItsScheduleOfDays) {
    game::Main& main = GetMain();
    game::Window& ratePanel = *main.uiManager->rateGamePanel;
    main.prestige->prestigeCount = 1;
    main.cash = 2e5;
    int prompts = 0;
    // Closes the window after counting it, so that an open window at the next check means a new
    // prompt.
    const auto check = [&] {
        main.HelpCheck();
        if (ratePanel.IsOpen()) {
            ++prompts;
            ratePanel.Close();
        }
    };

    // The first prompt needs no wait; it also sets the date from which the next wait runs.
    check();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(main.rateGameRequestInt, 1);
    EXPECT_EQ(main.lastRateGameRequestDate, GetClock().Now());

    struct Step {
        double waitHoursBefore;  // one hour short of this: no prompt; at it: the prompt
        int countAfter;
    };
    for (const Step& step : {Step{48.0, 2}, Step{96.0, 3}, Step{144.0, 4}, Step{480.0, 5}}) {
        SCOPED_TRACE(step.countAfter);
        // For the first step this is 47 h after the last prompt and brings nothing; one more hour
        // makes exactly 48 h and brings the prompt, so the limit is inclusive. The next step then
        // starts again from that moment.
        GetClock().Advance(TimeSpan::FromHours(step.waitHoursBefore - 1.0));
        check();
        EXPECT_EQ(main.rateGameRequestInt, step.countAfter - 1);
        GetClock().Advance(TimeSpan::FromHours(1.0));
        check();
        EXPECT_EQ(main.rateGameRequestInt, step.countAfter);
        EXPECT_EQ(main.lastRateGameRequestDate, GetClock().Now());
    }
    EXPECT_EQ(prompts, 5);

    // Five prompts are the end of the schedule: even 1000 days later there is no sixth.
    GetClock().Advance(TimeSpan::FromDays(1000));
    check();
    EXPECT_EQ(prompts, 5);
}

TEST_F(MainHelpTest, TheRatePromptNeedsAnEligiblePlayer) {
    struct Case {
        const char* name;
        bool choseToRate;
        int interstitials;
        int prestiges;
        double cash;
        int requests;
    };
    // Each row breaks a single condition of an otherwise eligible player: not chosen to rate, no
    // interstitial watched, one prestige, cash 2e5 and a count of 0.
    const Case cases[] = {
        {"chose to rate", true, 0, 1, 2e5, 0},     {"watched an interstitial", false, 1, 1, 2e5, 0},
        {"first world", false, 0, 0, 2e5, 0},      {"world value below 1e5", false, 0, 1, 5e4, 0},
        {"a damaged count", false, 0, 1, 2e5, -3},
    };
    game::Main& main = GetMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.rateGameBetaBool = c.choseToRate;
        main.ads->interstitialAdsWatched = c.interstitials;
        main.prestige->prestigeCount = c.prestiges;
        main.cash = c.cash;
        main.rateGameRequestInt = c.requests;
        main.HelpCheck();
        EXPECT_FALSE(main.uiManager->rateGamePanel->IsOpen());
        // The count stays as it was, so a negative one is neither repaired nor raised by the
        // check.
        EXPECT_EQ(main.rateGameRequestInt, c.requests);
    }
}

}  // namespace
