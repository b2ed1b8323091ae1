// The missions window on the real scene: the button after the first prestige, the opening and its day's
// visit, the refresh of the texts, the claims, the chests and the button's dot, and the refresh routines.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "goals/GameEventNumbers.h"
#include "goals/Mission.h"
#include "goals/MissionWeekScene.h"
#include "goals/Missions.h"
#include "progression/Prestige.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillsManager.h"
#include "ui/Window.h"

namespace game {
namespace {

using engine::DateTime;

// Monday of the week the tests play in.
const DateTime kMonday(2024, 5, 6, 0, 0, 0);

// The tests mostly replace the drawn board with entries of their own, call the window's methods
// directly and read the result from the scene's widgets.
class MissionsPanelTest : public testing::MissionWeekScene {
protected:
    // After the first prestige, on Wednesday of the week, with the week laid out and the board drawn.
    void SetUp() override {
        // The device's local clock then reads May 11, 15:30, so a text or date taken from it would
        // differ from the expected one in both day and hour.
        StartAtServerTime(DateTime(2024, 5, 8, 10, 30, 0));
        GetMain().prestige->prestigeCount = 1;
        // Called by hand because the routine that would do it first acts a second after the start.
        GetMissions().SetMissionsState();
        // The reset lies on the Sunday of the server's week and keeps the time of day of the
        // check.
        ASSERT_EQ(GetMissions().NextResetDate, DateTime(2024, 5, 12, 10, 30, 0));
    }

    // The title stays empty on purpose: the window writes its texts from the number and the goal.
    static Mission Entry(int number, double goal, double progress, bool complete = false) {
        return {number, "", goal, progress, complete};
    }
    // A missing text gives a marker that no expected text equals, so the check fails with a
    // readable message instead of a crash.
    static std::string TextOf(const engine::Text* text) { return text != nullptr ? text->text : "<none>"; }
    // A missing object counts as hidden, so only an expected true proves that the object exists.
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }
    static bool Shown(const engine::Text* text) {
        return text != nullptr && text->GetGameObject().ActiveSelf();
    }
    // Looked up by number rather than spelled out, so the expected text follows the scene's
    // language.
    std::string Term(int term) { return GetEngine().GetLocalization().Get(term); }
};

TEST_F(MissionsPanelTest, TheButtonAppearsWithTheFirstPrestigeAndItsDotWithIt) {
    Missions& missions = GetMissions();
    Prestige& prestige = *GetMain().prestige;
    // The setup has already given one prestige; it is taken back, and the two calls below bring
    // the button and dot in line with that.
    prestige.prestigeCount = 0;
    missions.ShowOpenPanelButton();
    missions.SetNotificationImage();
    ASSERT_FALSE(Shown(missions.OpenPanelButton));
    ASSERT_FALSE(Shown(missions.MissionsButtonNotification));

    // No refresh is called and no frame runs after this, so the prestige itself has to bring up
    // both the button and its dot.
    prestige.PrestigeStart();
    EXPECT_TRUE(Shown(missions.OpenPanelButton));
    EXPECT_TRUE(Shown(missions.MissionsButtonNotification));
}

TEST_F(MissionsPanelTest, TheButtonTogglesTheWindowAndCountsOneVisitADay) {
    Missions& missions = GetMissions();
    // The visit mission starts at 1, so the counts below read 2 after the first day and 3 after
    // the second.
    missions.MissionsInPanel = {Entry(kMissionFirstVisitOfDay, 5.0, 1.0)};
    missions.OpenMissionsPanel();
    ASSERT_TRUE(missions.MissionsPanel->IsOpen());
    EXPECT_EQ(missions.MissionsInPanel[0].ProgressValue, 2.0);
    // The visit is stored as a date without its time, so a later opening on the same day compares
    // equal.
    EXPECT_EQ(missions.LastLoguin, DateTime(2024, 5, 8));

    missions.OpenMissionsPanel();
    EXPECT_FALSE(missions.MissionsPanel->IsOpen()) << "the button closes an open window";
    missions.OpenMissionsPanel();
    EXPECT_EQ(missions.MissionsInPanel[0].ProgressValue, 2.0) << "the same day counts once";
    missions.CloseMissionsPanel();
    EXPECT_FALSE(missions.MissionsPanel->IsOpen());

    // The next day by the server (the device's own day turned over hours earlier).
    MoveTo(DateTime(2024, 5, 9, 0, 0, 1));
    // One second past the server's midnight is enough for a new visit.
    missions.OpenMissionsPanel();
    EXPECT_EQ(missions.MissionsInPanel[0].ProgressValue, 3.0);
}

TEST_F(MissionsPanelTest, TheRefreshWritesTheChestsTheTimesAndTheBoard) {
    Missions& missions = GetMissions();
    // Seven missions reach the first chest (5) but not the second (10). With the first already
    // collected, the row holds one collected chest and four that are out of reach.
    missions.MissionsCompleteThisWeek = 7;
    missions.SkillpointsRewardsColected[0] = true;
    missions.MissionsInPanel = {Entry(kMissionPrestige, 2.0, 1.0),
                                Entry(kMissionBrickDestroyed, 100.0, 100.0, true),
                                Entry(kMissionBoostUsed, 1.0, 0.0)};
    missions.UpdateUI();

    std::vector<std::string> counters;
    for (const engine::Text* text : missions.RequiredMissionsText) {
        counters.push_back(TextOf(text));
    }
    // A reached chest stops counting at its own goal, so the first reads 5/5 and not 7/5.
    EXPECT_EQ(counters, (std::vector<std::string>{"5/5", "7/10", "7/15", "7/20", "7/25"}));
    EXPECT_TRUE(Shown(missions.CollectedImage[0]));
    // The mark for a chest ready to collect gives way once it has been collected; a chest that is
    // out of reach shows neither mark.
    EXPECT_FALSE(Shown(missions.CompleteImage[0]));
    EXPECT_FALSE(Shown(missions.CollectedImage[1]));
    EXPECT_FALSE(Shown(missions.CompleteImage[1]));
    EXPECT_EQ(TextOf(missions.MissionsCompletedText), "7 " + Term(639));
    EXPECT_EQ(TextOf(missions.MissionsTitle), Term(640));
    // Wednesday 10:30: the chests reset on Monday at 00:00, the next slot opens at 12:00.
    EXPECT_EQ(TextOf(missions.ChestsResetTimeText), "4d 13h 30m ");
    EXPECT_EQ(TextOf(missions.NewMissionsTimeText), Term(636) + " 0d 1h 30m");

    EXPECT_EQ(TextOf(missions.MissionLimitText), "3/6");
    for (std::size_t place = 0; place < Missions::kBoardSize; ++place) {
        // Entries fill the places from the front, so three entries leave places 3 to 5 hidden.
        EXPECT_EQ(Shown(missions.MissionsListPanel[place]), place < 3) << "place " << place;
    }
    // The entries were made without titles, so these texts come from the kind and goal at the
    // refresh.
    EXPECT_EQ(TextOf(missions.TitleText[0]), "Prestige 2 times.");
    EXPECT_EQ(TextOf(missions.TitleText[1]), "Destroy 100 bricks.");
    EXPECT_EQ(TextOf(missions.TitleText[2]), Term(532 + kMissionBoostUsed));
    EXPECT_EQ(TextOf(missions.ProgressionText[0]), "1/2");
    // Progress 1 of 2 fills half of the bar, which is for display and does not react to input.
    EXPECT_FLOAT_EQ(missions.MissionProgressSlider[0]->Value(), 0.5f);
    EXPECT_FALSE(missions.MissionProgressSlider[0]->interactable);
    EXPECT_TRUE(Shown(missions.ProgressionText[0]));
    // Progress text and claim button exclude each other: the unfinished mission shows its count,
    // the completed one its button.
    EXPECT_FALSE(Shown(missions.GetRewardsButton[0]));
    EXPECT_FALSE(Shown(missions.ProgressionText[1]));
    EXPECT_TRUE(Shown(missions.GetRewardsButton[1]));
    EXPECT_FALSE(Shown(missions.OfflineText));

    // Sunday after 20:00: no slot is left this week.
    MoveTo(DateTime(2024, 5, 12, 21, 15, 0));
    missions.UpdateUI();
    // At 21:15 the last slot is past, so a fixed text replaces the countdown, while the chests
    // still count the 2h 45m to midnight.
    EXPECT_EQ(TextOf(missions.NewMissionsTimeText), Term(637));
    EXPECT_EQ(TextOf(missions.ChestsResetTimeText), "0d 2h 45m ");
}

TEST_F(MissionsPanelTest, AClaimPaysACompletedMissionAndNothingElse) {
    // The capture has to exist before the claims, since the warnings they write are checked
    // further down.
    engine::LogCapture log;
    Missions& missions = GetMissions();
    Main& main = GetMain();
    // Places 0 and 3 are complete, 1 and 2 are not. The flags are set directly, so no completion
    // is added to the week's count and no chest can light the dot.
    missions.MissionsInPanel = {Entry(kMissionBrickDestroyed, 100.0, 100.0, true),
                                Entry(kMissionPrestige, 2.0, 1.0), Entry(kMissionAdRewardClaimed, 10.0, 3.0),
                                Entry(kMissionBoostUsed, 1.0, 1.0, true)};
    main.gems = 10;

    missions.GetMissionReward(0);
    EXPECT_EQ(main.gems, 12);
    // The running total counts what missions paid, not the 10 gems the player already had.
    EXPECT_EQ(missions.GemsEarnedFromMissions, 2.0);
    ASSERT_EQ(missions.MissionsInPanel.size(), 3u);
    EXPECT_EQ(missions.MissionsInPanel[0].MissionNumber, kMissionPrestige) << "the others move up";
    EXPECT_EQ(TextOf(missions.MissionLimitText), "3/6");
    EXPECT_TRUE(Shown(missions.MissionsButtonNotification)) << "the boost mission still waits";

    // An entry that is not complete, and a place without an entry, pay nothing.
    missions.GetMissionReward(0);
    // Place 0 now holds the prestige mission at 1 of 2, and with three entries left both 4 and -1
    // lie outside the board.
    missions.GetMissionReward(4);
    missions.GetMissionReward(-1);
    EXPECT_EQ(main.gems, 12);
    EXPECT_EQ(missions.MissionsInPanel.size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "The weekly mission in board place 0 is not complete; nothing was paid"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "There is no weekly mission in board place 4 to claim; nothing was paid"));

    // The boost mission started in place 3 and moved to 2 with the first claim.
    missions.GetMissionReward(2);
    EXPECT_EQ(main.gems, 14);
    // No completed mission and no reached chest remain, so the claim itself puts the dot out.
    EXPECT_FALSE(Shown(missions.MissionsButtonNotification));
}

// Chest n needs 5 * (n + 1) missions, so at 10 missions chests 0 and 1 are reached. Asking for a
// chest opens the confirmation window whether or not it pays, and the title tells which case
// applied.
TEST_F(MissionsPanelTest, ChestsPayOnceEachWhenReached) {
    Missions& missions = GetMissions();
    Main& main = GetMain();
    // With an empty board the dot depends on the chests alone.
    missions.MissionsInPanel.clear();
    missions.MissionsCompleteThisWeek = 10;
    missions.SkillpointsRewardsColected[0] = true;
    missions.SetNotificationImage();
    EXPECT_TRUE(Shown(missions.MissionsButtonNotification)) << "chest 1 waits";

    main.gems = 0;
    // Chest 2 needs 15 missions, so 10 are not enough.
    missions.GetSkillpointsReward(2);
    EXPECT_EQ(TextOf(missions.Title), "Complete more missions to collect!");
    EXPECT_TRUE(missions.SP_MissionsReward_Panel->IsOpen());
    EXPECT_EQ(main.gems, 0);
    missions.GetSkillpointsReward(0);
    EXPECT_EQ(TextOf(missions.Title), "These rewards have already been collected!");
    missions.GetSkillpointsReward(1);
    EXPECT_EQ(TextOf(missions.Title), "Rewards received!");
    EXPECT_EQ(main.gems, 15);
    EXPECT_EQ(TextOf(missions.Gems_RewardQuantity_Text), "15");
    // This chest holds gems only, so the skill point part of the window stays hidden.
    EXPECT_FALSE(Shown(missions.SkillpointsImage));
    EXPECT_FALSE(Shown(missions.MissionsButtonNotification));
    missions.CloseSPRewardConfirm();
    EXPECT_FALSE(missions.SP_MissionsReward_Panel->IsOpen());

    // Chest 3 at 20 missions: 20 gems and 4 skill points, with the hint toward the skill tree for a player
    // who has neither skill points nor a skill.
    missions.MissionsCompleteThisWeek = 20;
    // The hint needs both conditions, so the points go to zero and the purchased skills are
    // replaced by a fresh set.
    main.SkillPointsDouble = 0.0;
    main.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
    if (main.prestigeArrow == nullptr) {
        main.prestigeArrow = &GetScene().CreateObject("PrestigeArrow");  // the skill tree's hint arrow
    }
    // Hidden first, so that the arrow seen later must come from the claim.
    main.prestigeArrow->SetActive(false);
    missions.GetSkillpointsReward(3);
    // 15 gems from chest 1 plus 20 from chest 3.
    EXPECT_EQ(main.gems, 35);
    EXPECT_EQ(main.SkillPointsDouble, 4.0);
    EXPECT_EQ(missions.SkillpointsEarnedFromMissions, 4.0);
    EXPECT_EQ(missions.GemsEarnedFromMissions, 35.0);
    EXPECT_TRUE(Shown(main.prestigeArrow));
    EXPECT_TRUE(Shown(missions.SkillpointsImage));
    EXPECT_EQ(TextOf(missions.SP_RewardQuantity_Text), "4");
    // Raising the count to 20 also reached chest 2 at 15, and it has not been claimed.
    EXPECT_TRUE(Shown(missions.MissionsButtonNotification)) << "chest 2 waits";
}

TEST_F(MissionsPanelTest, TheRoutinesRefreshOnceTheServerTimeIsKnownAndEverySecondWhileOpen) {
    Missions& missions = GetMissions();
    // The first refresh comes a second after the start, once the server time is known, and only once.
    missions.NextResetDate = DateTime(1990, 1, 1);
    missions.MissionsInPanel.clear();
    // Sixty frames make one second; the extra frame carries the routine past its wait.
    RunFrames(61);
    EXPECT_EQ(missions.MissionsInPanel.size(), 6u);
    missions.NextResetDate = DateTime(1990, 1, 1);
    missions.MissionsInPanel.clear();
    RunFrames(61);
    // The same past reset date and the same wait change nothing now, because the first refresh
    // does not repeat and the window is closed.
    EXPECT_EQ(missions.MissionsInPanel.size(), 0u);

    // While the window is open the refresh runs every second: a new week starts within it.
    missions.MissionsPanel->Open();
    RunFrames(61);
    EXPECT_EQ(missions.MissionsInPanel.size(), 6u);
    missions.MissionsPanel->Close();

    // Closed, the 60 s check still resets the week.
    missions.NextResetDate = DateTime(1990, 1, 1);
    missions.MissionsCompleteThisWeek = 4;
    // 3600 frames are the 60 seconds of the slow check; the count falling from 4 to 0 shows that
    // the week was reset.
    RunFrames(60 * 60);
    EXPECT_EQ(missions.MissionsCompleteThisWeek, 0);
}

TEST_F(MissionsPanelTest, WithoutTheServerTimeTheWindowSaysSoAndCountsNoVisit) {
    // The failure is set up before the new request, which would otherwise bring back a valid time.
    Services().LocalServerFunctionsStandIn().Control("serverTime").Fail("unavailable");
    Tournament().UpdateServerTime(nullptr, nullptr);
    RunFrames(5);
    // The setup had a valid server time, so the failed request must withdraw it; without that the
    // checks below would prove nothing.
    ASSERT_FALSE(Tournament().serverTimeUpdated);
    Missions& missions = GetMissions();
    missions.MissionsInPanel.clear();
    const DateTime lastVisit = missions.LastLoguin;
    missions.OpenMissionsPanel();
    // Without a trusted date the opening must leave the stored visit alone, or a day could be
    // counted by the device's clock.
    EXPECT_EQ(missions.LastLoguin, lastVisit);
    EXPECT_TRUE(Shown(missions.OfflineText));
    // Both countdowns depend on the server time, so the same text stands in for each.
    EXPECT_EQ(TextOf(missions.ChestsResetTimeText), Term(638));
    EXPECT_EQ(TextOf(missions.NewMissionsTimeText), Term(638));
}

}  // namespace
}  // namespace game
