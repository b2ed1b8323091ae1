/*
 * Checks how reported game events advance the missions on the board, without the full game scene.
 * The fixture wires a missions component to a prestige counter and a notification dot; the tests
 * then place entries by hand, report progress and read the entries, the week's count and the dot.
 * A report needs at least one prestige to count.
 */
#include "goals/Missions.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/CoreTestScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "goals/GameEventNumbers.h"
#include "progression/Prestige.h"

namespace game {
namespace {

class MissionsTest : public testing::CoreTestScene {
protected:
    MissionsTest() {
        // Load runs this function to fill the scene, so it must be set before the call, and the
        // pointers are usable only after it.
        build = [this](engine::Scene& scene) {
            engine::GameObject& object = scene.CreateObject("Missions");
            missions = &object.AddComponent<Missions>();
            prestige = &object.AddComponent<Prestige>();
            dot = &scene.CreateObject("MissionsButtonNotification");
            dot->SetActive(false);
            missions->prestige = prestige;
            missions->MissionsButtonNotification = dot;
        };
        Load();
        prestige->prestigeCount = 1;
    }

    // Starts at zero progress and not complete.
    static Mission Goal(int number, double requirement) { return {number, "", requirement, 0.0, false}; }

    Missions* missions = nullptr;
    Prestige* prestige = nullptr;
    engine::GameObject* dot = nullptr;
};

TEST_F(MissionsTest, FirstWorldCountsNothing) {
    prestige->prestigeCount = 0;
    missions->MissionsInPanel = {Goal(kMissionBrickDestroyed, 10)};
    missions->AddMissionProgress(kMissionBrickDestroyed, 50);
    // The report of 50 would pass the goal of 10, so the missing prestige alone holds it back.
    EXPECT_EQ(missions->MissionsInPanel[0].ProgressValue, 0.0);
    EXPECT_FALSE(missions->MissionsInPanel[0].Complete);
    EXPECT_EQ(missions->MissionsCompleteThisWeek, 0);
}

TEST_F(MissionsTest, ReachingTheGoalCompletesWithTheExcessDropped) {
    missions->MissionsInPanel = {Goal(kMissionPrestige, 1), Goal(kMissionBrickDestroyed, 10)};
    missions->AddMissionProgress(kMissionBrickDestroyed, 4);
    EXPECT_EQ(missions->MissionsInPanel[1].ProgressValue, 4.0);
    EXPECT_FALSE(dot->ActiveSelf());

    // 4 + 25 passes the goal, so progress stops at 10.
    missions->AddMissionProgress(kMissionBrickDestroyed, 25);
    const Mission& mission = missions->MissionsInPanel[1];
    EXPECT_EQ(mission.ProgressValue, 10.0);
    EXPECT_TRUE(mission.Complete);
    EXPECT_EQ(missions->MissionsCompleteThisWeek, 1);
    EXPECT_TRUE(dot->ActiveSelf());
    EXPECT_EQ(missions->MissionsInPanel[0].ProgressValue, 0.0);
}

TEST_F(MissionsTest, SameNumberFillsInBoardOrderOneEntryPerReport) {
    missions->MissionsInPanel = {Goal(kMissionCardBought, 2), Goal(kMissionCardBought, 2)};
    // The first report completes entry 0 and the second entry 1; the third finds nothing open and
    // must not raise the count to 3.
    for (int report = 0; report < 3; ++report) {
        missions->AddMissionProgress(kMissionCardBought, 2);
    }
    EXPECT_TRUE(missions->MissionsInPanel[0].Complete);
    EXPECT_TRUE(missions->MissionsInPanel[1].Complete);
    EXPECT_EQ(missions->MissionsCompleteThisWeek, 2);
}

TEST_F(MissionsTest, OnlyTheFirstSixEntriesCountAndUnknownNumbersChangeNothing) {
    missions->MissionsInPanel = std::vector<Mission>(6, Goal(kMissionPrestige, 5));
    // The seventh entry matches the report in full but lies beyond the six places that are
    // searched.
    missions->MissionsInPanel.push_back(Goal(kMissionBrickDestroyed, 5));
    missions->AddMissionProgress(kMissionBrickDestroyed, 5);
    missions->AddMissionProgress(kMissionSwordShieldDamage, 5);
    EXPECT_FALSE(missions->MissionsInPanel[6].Complete);
    for (const Mission& mission : missions->MissionsInPanel) {
        EXPECT_EQ(mission.ProgressValue, 0.0);
    }
    missions->MissionsInPanel.clear();
    // An empty board must take a report without any effect.
    missions->AddMissionProgress(kMissionPrestige, 1);
    EXPECT_EQ(missions->MissionsCompleteThisWeek, 0);
}

}  // namespace
}  // namespace game
