// Challenges on the real scene with set clocks: the challenge button shows and opens the start window to
// the mouse; a start forces a prestige (the double one only with its 50 gems); the challenge clock ends the
// challenge after 24 hours, also when they passed while the game was closed; the tier table; the claim's
// gems and badges with the star panel's reveal; the 72-hour wait by the trusted date.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TimeSpan.h"
#include "goals/Achievements.h"
#include "goals/Challenge.h"
#include "goals/GameEventNumbers.h"
#include "goals/PassSceneFixture.h"
#include "online/TournamentManager.h"
#include "persistence/SavedGameFixture.h"
#include "progression/Prestige.h"
#include "support/descendants.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// One fixed moment for the device and the server, so that expected end and finish times can be
// written as offsets from it.
const DateTime kStart(2024, 5, 1, 12, 0, 0);

// Drives the challenge in the full game scene. Enter sets up a run, the click helpers work the
// windows through pointer input, and the tests then read the public state of Challenge, Prestige
// and Main.
class ChallengeTest : public testsupport::PassSceneFixture {
protected:
    Challenge& GetChallenge() { return *GetMain().challenge; }

    // The game runs with the device and the server at kStart, `prestiges` prestiges done, and a run worth
    // `worldValue`; one availability check has run since.
    void Enter(int prestiges, double worldValue) {
        // The clocks are set before the game starts, so nothing in it sees another date. The cash
        // goes in after the start and before the seconds run, so the availability check judges
        // this world value.
        SetClocks(kStart, kStart);
        StartGame(prestiges);
        GetMain().cash = worldValue;
        RunSeconds(Challenge::kCheckSeconds);
    }
    // Takes the place of the fixture's version so that kCheckSeconds can be passed as it is. The
    // cast cuts off a fraction: 2.9 would run 2 seconds.
    void RunSeconds(double seconds) { PassSceneFixture::RunSeconds(static_cast<int>(seconds)); }

    // Presses and releases at the centre of the object's screen rectangle, in two separate frames,
    // so the interface handles the press before the release. The click goes to a screen point, not
    // to the object, so something lying on top would receive it.
    void ClickOn(const engine::GameObject& object) {
        const engine::Vector2 point = object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        engine::Input& input = GetEngine().GetInput();
        input.QueuePointerDown(point);
        RunFrames(1);
        input.QueuePointerUp(point);
        RunFrames(1);
    }
    // A failed ASSERT leaves only this helper, not the calling test. The test is then marked as
    // failed but carries on without the click, so later failures in the same test may just follow
    // from this one.
    void ClickNamed(engine::GameObject& root, std::string_view name) {
        engine::GameObject* object = testsupport::FindDescendant(root, name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->ActiveInHierarchy()) << name;
        ClickOn(*object);
    }
    // With the mouse: the challenge button, the start window's Begin, then the confirmation's start (or the
    // double-prestige page and its start).
    void StartWithTheMouse(bool doublePrestige) {
        // The upper button must already be showing, which is why callers run Enter with enough
        // prestiges first.
        Challenge& challenge = GetChallenge();
        ASSERT_TRUE(challenge.challengeUpperButtonObject->ActiveInHierarchy());
        // The rating prompt, which a prestige count may bring up, would take the clicks.
        if (Window* rate = GetMain().uiManager->rateGamePanel; rate != nullptr && rate->IsOpen()) {
            rate->Close();
        }
        ClickOn(*challenge.challengeUpperButtonObject);
        ASSERT_TRUE(challenge.challengeStartPanel->IsOpen());
        ASSERT_TRUE(challenge.challengeStartPanelOpen);
        ClickNamed(*challenge.challengeStartSpecificPanel, "BeginButton");
        if (doublePrestige) {
            ClickOn(challenge.challengeDoubleCreditsButton->GetGameObject());
            ClickNamed(*challenge.doubleCreditsPanel, "StartButton");
        } else {
            ClickOn(challenge.challengeStartButton->GetGameObject());
        }
    }
    // The tests do not fix which kinds of badge a claim draws, so they compare the sum over the
    // kinds.
    int TotalBadges() {
        const auto& badges = GetChallenge().resourceBadges;
        return std::accumulate(badges.begin(), badges.end(), 0);
    }
};

TEST_F(ChallengeTest, TheButtonShowsAfterTheFirstPrestigeAtTenMillionOrFromTheSecondPrestige) {
    struct Case {
        int prestiges;
        double worldValue;
        bool shown;
    };
    // The rows sit on both sides of the rules: without a prestige even 1e9 shows nothing, after
    // one prestige 9.9e6 is too little and 1e7 is enough, and after two the world value no longer
    // matters.
    const Case cases[] = {{0, 1e9, false}, {1, 9.9e6, false}, {1, 1e7, true}, {2, 0.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prestiges) + " prestiges, world value " + std::to_string(c.worldValue));
        // Hidden beforehand, so a case that expects the button proves that the check itself
        // switched it on.
        GetChallenge().challengeUpperButtonObject->SetActive(false);
        Enter(c.prestiges, c.worldValue);
        EXPECT_EQ(GetChallenge().challengeUpperButtonObject->ActiveSelf(), c.shown);
    }
}

TEST_F(ChallengeTest, AStartWithTheMouseForcesAPrestigeAndRunsTheChallengeForADay) {
    Enter(2, 1e9);
    Main& main = GetMain();
    Prestige& prestige = *main.prestige;
    // The points the run is worth are worked out before the start, because the forced prestige
    // resets the run. They are what the balance must grow by.
    prestige.CalculateGalaxyValue();
    const int points = prestige.prestigePointsGalaxyCurrent;
    ASSERT_GT(points, 0);
    const double balance = main.PrestigeCurrencyDouble;
    // 70 gems would pay for the double form, so finding 70 afterwards shows that the plain start
    // takes none.
    main.gems = 70;

    StartWithTheMouse(false);
    Challenge& challenge = GetChallenge();
    EXPECT_TRUE(challenge.challengeActiveBool);
    EXPECT_FALSE(challenge.challengeStartPanel->IsOpen());
    EXPECT_FALSE(challenge.challengeStartPanelOpen);
    EXPECT_TRUE(challenge.challengeProgressPanel->IsOpen());
    EXPECT_EQ(prestige.prestigeCount, 3);
    EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, balance + points);
    EXPECT_EQ(main.gems, 70);
    EXPECT_FALSE(challenge.doubleCreditsBool);
    // Some frames have passed since the start, so the end lies a little less than 24 hours ahead.
    // The window of 23.9 to 24 hours allows for them.
    const DateTime now = GetEngine().GetClock().Now();
    EXPECT_LE(challenge.challengeEndTime, now.AddHours(24.0));
    EXPECT_GT(challenge.challengeEndTime, now.AddHours(23.9));
    EXPECT_TRUE(challenge.endChallengeEarlyButtonObject->ActiveInHierarchy());
    EXPECT_FALSE(challenge.challengeRewardClaimButtonObject->ActiveInHierarchy());

    // A run value gathered during the day; the clock ends the challenge at its first tick after 24 hours.
    main.cash = 2e9;
    // After three seconds the text stands just under 24 hours, so only the hour part is certain
    // and just the first three characters are compared.
    RunSeconds(3);
    EXPECT_EQ(challenge.progressTimeRemainingText->text.substr(0, 3), "23:");
    // The full 24 hours come on top of the seconds already played, so the end time has passed. The
    // challenge notices this at its own tick, for which the next two seconds leave room.
    GetClock().Advance(TimeSpan::FromHours(24.0));
    RunSeconds(2);
    EXPECT_FALSE(challenge.challengeActiveBool);
    EXPECT_TRUE(challenge.challengeRewardReady);
    // Checked from below only, as the seconds played may add to the run. 2e9 lies above the 1 Bil
    // step, which is tier 2.
    EXPECT_GE(challenge.endGalaxyValue, 2e9);
    EXPECT_EQ(challenge.currentChallengeTier, 2);
    EXPECT_EQ(challenge.progressTimeRemainingText->text, "Times Up!");
    EXPECT_TRUE(challenge.challengeRewardClaimButtonObject->ActiveInHierarchy());
    EXPECT_FALSE(challenge.endChallengeEarlyButtonObject->ActiveInHierarchy());
}

TEST_F(ChallengeTest, TheEndEarlyConfirmationEndsTheChallengeAndOffersTheClaim) {
    Enter(2, 1e9);
    StartWithTheMouse(false);
    Challenge& challenge = GetChallenge();
    ASSERT_TRUE(challenge.challengeActiveBool);
    ClickOn(*challenge.endChallengeEarlyButtonObject);
    EXPECT_TRUE(challenge.challengeEndEarlyAreYouSurePanelOpenBool);
    // The question takes the place of the progress page inside the window, so that page must be
    // off while it is shown.
    EXPECT_FALSE(challenge.challengeProgressSpecificPanel->ActiveSelf());
    ClickNamed(*challenge.challengeEndEarlyAreYouSurePanel, "ConfirmButton");
    EXPECT_FALSE(challenge.challengeActiveBool);
    EXPECT_TRUE(challenge.challengeRewardReady);
    EXPECT_FALSE(challenge.challengeEndEarlyAreYouSurePanel->ActiveSelf());
    EXPECT_TRUE(challenge.challengeRewardClaimButtonObject->ActiveInHierarchy());
    EXPECT_FALSE(challenge.endChallengeEarlyButtonObject->ActiveInHierarchy());
    // A second end changes nothing.
    challenge.ChallengeEnd();
    EXPECT_TRUE(challenge.challengeRewardReady);
    // Once the reward is taken, another end must not bring it back, or a single challenge could be
    // claimed twice. The count of completed challenges therefore stays at 1.
    challenge.RewardCollect();
    challenge.StarPanelClose();
    challenge.ChallengeEnd();
    EXPECT_FALSE(challenge.challengeRewardReady);
    EXPECT_EQ(challenge.challengesCompleted, 1);
    // The button opens the start window again once the reward is taken.
    challenge.ChallengeButtonTap();
    EXPECT_FALSE(challenge.challengeProgressPanelOpen);
    EXPECT_TRUE(challenge.challengeStartPanelOpen);
}

// Whoever forces the prestige, gems never go negative: the double form takes its 50 gems or does not
// start at all.
TEST_F(ChallengeTest, TheDoubleStartTakesFiftyGemsOrStartsNothing) {
    struct Case {
        int gems;
        bool starts;
    };
    for (const Case c : {Case{50, true}, Case{49, false}}) {
        SCOPED_TRACE(std::to_string(c.gems) + " gems");
        Enter(2, 1e9);
        Main& main = GetMain();
        Prestige& prestige = *main.prestige;
        Challenge& challenge = GetChallenge();
        // Puts the starting state in place by hand, so the second case does not depend on the
        // first, which leaves 3 prestiges and no gems behind.
        challenge.challengeActiveBool = false;
        challenge.challengeRewardReady = false;
        prestige.prestigeCount = 2;
        main.gems = c.gems;
        main.cash = 1e9;
        prestige.CalculateGalaxyValue();
        const int points = prestige.prestigePointsGalaxyCurrent;
        const double balance = main.PrestigeCurrencyDouble;

        challenge.ChallengeStartPanelOpen();
        EXPECT_EQ(challenge.challengeDoubleCreditsButton->interactable, c.starts);
        // The button's state aside, the start itself checks the gems.
        challenge.ChallengeStartAreYouSureOpen();
        // StartChallenge takes no argument for the form. It goes by the page opened before it, so
        // this call has to come first.
        challenge.DoubleCreditsPanelOpen();
        challenge.StartChallenge();

        EXPECT_GE(main.gems, 0);
        EXPECT_EQ(challenge.challengeActiveBool, c.starts);
        if (c.starts) {
            EXPECT_EQ(main.gems, 0);
            EXPECT_EQ(prestige.prestigeCount, 3);
            // The double form pays the points twice: with 10 points the balance grows by 20.
            EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, balance + 2.0 * points);
            EXPECT_FALSE(challenge.doubleCreditsBool);
            // Ends the challenge and closes its window, so the next case does not begin with one
            // running.
            challenge.ChallengeEnd();
            challenge.ChallengeProgressPanelClose();
        } else {
            EXPECT_EQ(main.gems, 49);
            EXPECT_EQ(prestige.prestigeCount, 2);
            EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, balance);
            EXPECT_TRUE(challenge.challengeStartPanelOpen);
            challenge.ChallengeStartPanelClose();
        }
    }
}

TEST_F(ChallengeTest, ATournamentBeingPlayedBlocksTheStart) {
    Enter(2, 1e9);
    // Two prestiges and 100 gems would allow both forms of the start, so the tournament is the
    // only thing left that can block them.
    GetMain().tournamentManager->tournamentPlay = true;
    GetMain().gems = 100;
    Challenge& challenge = GetChallenge();
    challenge.ChallengeStartPanelOpen();
    EXPECT_TRUE(challenge.challengeJoinErrorText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(challenge.challengeStartButton->interactable);
    EXPECT_FALSE(challenge.challengeDoubleCreditsButton->interactable);
    // Called directly, past the disabled buttons, to show that the start itself refuses too and
    // forces no prestige.
    challenge.StartChallenge();
    EXPECT_FALSE(challenge.challengeActiveBool);
    EXPECT_EQ(GetMain().prestige->prestigeCount, 2);
}

TEST_F(ChallengeTest, TheTierFollowsTheWorldValueAtTheEnd) {
    struct Case {
        double value;
        int tier;
        int gems;
        int nextBadges;
        int nextGems;
        const char* label;
        const char* nextLabel;
    };
    // Rows stand next to the steps: 99,999,999 is still tier 0 and 1e8 is tier 1, while 9.9e14
    // stays in tier 6 because the next step is 1e15. Badges equal the tier, but gems do not grow
    // evenly: 5 a tier up to 30 at tier 6, then 40 at tier 7, and 175 from tier 20 on. At 1e80 the
    // last tier is reached and the labels change to their Max forms.
    const Case cases[] = {
        {0.0, 0, 0, 1, 5, "$ 0", "$ 100 Mil"},
        {99'999'999.0, 0, 0, 1, 5, "$ 0", "$ 100 Mil"},
        {1e8, 1, 5, 2, 10, "$ 100 Mil", "$ 1 Bil"},
        {5e12, 5, 25, 6, 30, "$ 1 Tri", "$ 10 Tri"},
        {1e13, 6, 30, 7, 40, "$ 10 Tri", "$ 1 q "},
        {9.9e14, 6, 30, 7, 40, "$ 10 Tri", "$ 1 q "},
        {1e46, 19, 160, 20, 175, "$ 10 ad", "$ 10 ae"},
        {1e77, 27, 175, 28, 175, "$ 100 am", "$ 1 ao"},
        {1e80, 28, 175, 29, 175, "$ 1 ao (Max)", "$ Max"},
    };
    Enter(2, 0.0);
    Challenge& challenge = GetChallenge();
    challenge.challengeRewardReady = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        challenge.endGalaxyValue = c.value;
        challenge.CalculateChallengeReward();
        EXPECT_EQ(challenge.currentChallengeTier, c.tier);
        EXPECT_EQ(challenge.badgeRewardCount, c.tier);
        EXPECT_EQ(challenge.darkMatterRewardCount, c.gems);
        EXPECT_EQ(challenge.nextTierBadgeReward, c.nextBadges);
        EXPECT_EQ(challenge.nextTierDarkMatterReward, c.nextGems);
        EXPECT_EQ(challenge.currentTierGalaxyValueString, c.label);
        EXPECT_EQ(challenge.nextTierGalaxyString, c.nextLabel);
    }
    // The notation changes the labels and not the tier: 1e13 is the value of the "$ 10 Tri" row
    // above, now written as 1E13.
    GetMain().uiManager->sciNotationBool = true;
    challenge.endGalaxyValue = 1e13;
    challenge.CalculateChallengeReward();
    EXPECT_EQ(challenge.currentTierGalaxyValueString, "$ 1E13");
    EXPECT_EQ(challenge.nextTierGalaxyString, "$ 1E15");
    // A value that is not a number leaves the tier as it was.
    challenge.endGalaxyValue = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a search through the steps could end anywhere. The 6
    // comes from the 1e13 calculated just before.
    challenge.CalculateChallengeReward();
    EXPECT_EQ(challenge.currentChallengeTier, 6);
}

TEST_F(ChallengeTest, TheClaimPaysTheTiersGemsAndBadgesAndRevealsThem) {
    Enter(2, 0.0);
    Main& main = GetMain();
    Challenge& challenge = GetChallenge();
    challenge.challengeRewardReady = true;
    challenge.endGalaxyValue = 1e12;  // tier 5: 5 badges, 25 gems
    // The reward is not calculated by hand here: opening the window and clicking the claim must
    // arrive at tier 5 from the end value alone.
    challenge.ChallengeProgressPanelOpen();
    main.gems = 3;
    // Badges are checked as a difference, so progress the achievement already had does not matter.
    // The gems work the same way: 3 plus 25 gives 28.
    const double achievementBefore =
        main.achievements->AchievementsList[kAchievementChallengeBadges].Progress[0];

    ClickOn(*challenge.challengeRewardClaimButtonObject);
    EXPECT_EQ(main.gems, 28);
    EXPECT_EQ(TotalBadges(), 5);
    EXPECT_EQ(challenge.challengesCompleted, 1);
    EXPECT_EQ(challenge.bestChallengeTier, 5);
    EXPECT_FALSE(challenge.challengeRewardReady);
    // The claim begins the wait for the next challenge, so the upper button goes away with it.
    EXPECT_FALSE(challenge.challengeUpperButtonObject->ActiveSelf());
    EXPECT_FALSE(challenge.challengeProgressPanel->IsOpen());
    EXPECT_TRUE(challenge.starPanel->IsOpen());
    // The claim happens in the last frame that ClickOn runs, so the clock has not moved since and
    // the times can be compared exactly.
    EXPECT_EQ(challenge.lastChallengeFinishedTime, GetEngine().GetClock().Now());
    EXPECT_DOUBLE_EQ(main.achievements->AchievementsList[kAchievementChallengeBadges].Progress[0],
                     achievementBefore + 5.0);

    // The reveal: one tile per kind drawn, with its count; the counts add up to the badges.
    RunSeconds(5);
    int shown = 0;
    // Two indexes are in play: the slot on the panel, and the badge kind drawn into that slot,
    // which starTileNumber gives. Tiles and texts go by slot, counts by kind, and mixing them up
    // would compare the wrong numbers.
    for (int i = 0; i < challenge.starResourcesChosen; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        EXPECT_TRUE(challenge.starPanelTile[slot]->ActiveSelf());
        const auto kind = static_cast<std::size_t>(challenge.starTileNumber[slot]);
        EXPECT_EQ(challenge.starPanelStarCountText[slot]->text,
                  "x " + std::to_string(challenge.badgePickInt[kind]));
        shown += challenge.badgePickInt[kind];
    }
    EXPECT_EQ(shown, 5);
    EXPECT_FALSE(challenge.starPanelNoResourceStarsTextObject->ActiveSelf());
    // The ball upgrade panel's tiles show each kind's badges.
    main.uiManager->BallUpgradePanelOpen();
    // Five badges were claimed, so at least one slot was filled and slot 0 holds a real kind.
    const auto first = static_cast<std::size_t>(challenge.starTileNumber[0]);
    EXPECT_TRUE(challenge.resourceBadgeObject[first]->ActiveSelf());
    EXPECT_EQ(challenge.resourceBadgeBenefitText[first]->text,
              std::to_string(challenge.resourceBadges[first]));

    int closes = 0;
    // Counting the calls catches a close that raises the event twice as well as one that does not
    // raise it.
    const engine::Connection connection = challenge.OnStarPanelClose.Subscribe([&closes] { ++closes; });
    challenge.StarPanelClose();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(challenge.starPanel->IsOpen());
}

TEST_F(ChallengeTest, ATierZeroClaimCountsAndShowsThatNoBadgeWasEarned) {
    Enter(2, 0.0);
    Challenge& challenge = GetChallenge();
    challenge.challengeRewardReady = true;
    // One below the first step of 1e8, the highest whole value that earns nothing. The claim must
    // still count as a completed challenge and open the star panel.
    challenge.endGalaxyValue = 99'999'999.0;
    challenge.CalculateChallengeReward();
    GetMain().gems = 7;
    challenge.RewardCollect();
    RunSeconds(1);
    EXPECT_EQ(GetMain().gems, 7);
    EXPECT_EQ(TotalBadges(), 0);
    EXPECT_EQ(challenge.challengesCompleted, 1);
    EXPECT_TRUE(challenge.starPanel->IsOpen());
    EXPECT_TRUE(challenge.starPanelNoResourceStarsTextObject->ActiveSelf());
}

TEST_F(ChallengeTest, TheNextChallengeShowsSeventyTwoHoursAfterTheClaimByTheTrustedDate) {
    // The server's date is two hours on from the device's: the trusted date decides.
    SetClocks(kStart, kStart.AddHours(2.0));
    StartGame(2);
    Challenge& challenge = GetChallenge();
    // The wait applies once a challenge has been completed. With none, two prestiges alone would
    // show the button.
    challenge.challengesCompleted = 1;
    challenge.challengeUpperButtonObject->SetActive(false);
    // 69 hours before the device's time is 71 hours before the trusted date, an hour short of the
    // 72.
    challenge.lastChallengeFinishedTime = kStart.AddHours(-69.0);
    RunSeconds(Challenge::kCheckSeconds);
    EXPECT_FALSE(challenge.challengeUpperButtonObject->ActiveSelf());
    EXPECT_GT(challenge.timespanUntilNextChallengeAvailable, TimeSpan::FromHours(2.9));

    // 71 hours ago by the device is more than 72 by the trusted date.
    challenge.lastChallengeFinishedTime = kStart.AddHours(-71.0);
    RunSeconds(Challenge::kCheckSeconds);
    EXPECT_TRUE(challenge.challengeUpperButtonObject->ActiveSelf());

    // A finish time more than five days ahead (a clock set forward) is pulled back to the trusted date.
    challenge.challengeUpperButtonObject->SetActive(false);
    challenge.lastChallengeFinishedTime = kStart.AddDays(6.0);
    // Run directly instead of waiting for the next check. Six days ahead is beyond the five
    // allowed, so the finish time becomes the trusted date, kStart plus two hours. A new wait
    // counts from there, which keeps the button hidden.
    challenge.ChallengeCheckerFunction();
    EXPECT_GT(challenge.lastChallengeFinishedTime, kStart.AddHours(1.9));
    EXPECT_LT(challenge.lastChallengeFinishedTime, kStart.AddHours(2.1));
    EXPECT_FALSE(challenge.challengeUpperButtonObject->ActiveSelf());
}

TEST(ChallengeRemainingTextTest, TheRemainingTimeReadsAsHoursMinutesAndSeconds) {
    struct Case {
        TimeSpan remaining;
        const char* text;
    };
    // Hours are counted in total and not within a day, so one whole day reads 24:00:00 instead of
    // 00:00:00. Zero and negative spans share one text, because the clock may tick some time after
    // the end.
    const Case cases[] = {
        {TimeSpan(0, 23, 59, 59), "23:59:59"},
        {TimeSpan(1, 0, 0, 0), "24:00:00"},  // a challenge just begun
        {TimeSpan(0, 0, 0, 1), "00:00:01"},
        {TimeSpan::Zero, "Times Up!"},
        {TimeSpan::FromSeconds(-5.0), "Times Up!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Challenge::RemainingText(c.remaining), c.text);
    }
}

class ChallengeSaveTest : public testsupport::SavedGameFixture {};

TEST_F(ChallengeSaveTest, AChallengeWhoseDayEndedWhileTheGameWasClosedEndsAtItsFirstTick) {
    StartGame();
    Challenge& before = *GetMain().challenge;
    GetMain().prestige->prestigeCount = 2;
    GetMain().cash = 1e9;
    before.StartChallenge();
    ASSERT_TRUE(before.challengeActiveBool);
    // A marker in one badge kind, to see that the counts come through the save in their places.
    before.resourceBadges[3] = 4;
    // Copied as a value, because the next StartGame begins another game and the challenge behind
    // `before` belongs to the old one.
    const DateTime end = before.challengeEndTime;
    Manager().Save(false);

    StartGame(DateTime(2024, 5, 2, 13, 0, 0));
    Challenge& after = *GetMain().challenge;
    EXPECT_EQ(after.challengeEndTime, end);
    EXPECT_EQ(after.resourceBadges[3], 4);
    EXPECT_TRUE(after.challengeUpperButtonObject->ActiveSelf());
    // Set before the first tick, since the end value is taken when the challenge ends and not when
    // its day ran out. 5e9 gives tier 2.
    GetMain().cash = 5e9;
    Game().RunFrames(2 * 60);
    EXPECT_FALSE(after.challengeActiveBool);
    EXPECT_TRUE(after.challengeRewardReady);
    EXPECT_EQ(after.currentChallengeTier, 2);
    EXPECT_TRUE(after.challengeButtonDot->ActiveSelf() || after.challengeUpperButtonObject->ActiveSelf());

    // The waiting reward comes back from the next save too.
    Manager().Save(false);
    // Loads the second save, made after the end, so the reward must come back as waiting and the
    // challenge must not come back as running.
    Restart();
    EXPECT_TRUE(GetMain().challenge->challengeRewardReady);
    EXPECT_FALSE(GetMain().challenge->challengeActiveBool);
}

}  // namespace
}  // namespace game
