#include "online/TournamentManager.h"

#include <gtest/gtest.h>

#include "core/CoreTestScene.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "persistence/SaveLoad.h"
#include "sdk/LocalRealtimeDb.h"
#include "sdk/ServiceQueue.h"

namespace game {
namespace {

struct RetireCase {
    const char* name;
    bool playing;
    bool named;
    bool connected;
};

class TournamentManagerTest : public testing::CoreTestScene {
protected:
    TournamentManagerTest() {
        build = [this](engine::Scene& scene) {
            manager = &scene.CreateObject("TournamentManager").AddComponent<TournamentManager>();
            confirm = &scene.CreateObject("RetireConfirm");
            manager->retireConfirmPanel = confirm;
            manager->tournamentProgressDescriptionText =
                &scene.CreateObject("Description").AddComponent<engine::Text>();
            manager->retireButton = &scene.CreateObject("RetireButton").AddComponent<engine::Button>();
        };
        Load();
        manager->joinedGlobalID = "opening-7";
    }

    sdk::ServiceQueue queue;
    sdk::LocalRealtimeDb database{queue};
    TournamentManager* manager = nullptr;
    engine::GameObject* confirm = nullptr;
};

class RetireTest : public TournamentManagerTest, public ::testing::WithParamInterface<RetireCase> {};

TEST_P(RetireTest, WithdrawsOnlyAPlayingNamedConnectedPlayer) {
    const RetireCase& c = GetParam();
    manager->tournamentPlay = c.playing;
    manager->username = c.named ? "Ann" : "";
    manager->reference = c.connected ? &database : nullptr;
    const bool withdraws = c.playing && c.named && c.connected;

    manager->Retire();

    EXPECT_EQ(manager->retiredID, withdraws ? "opening-7" : "");
    EXPECT_EQ(manager->retireButton->interactable, !withdraws);
    EXPECT_EQ(confirm->ActiveSelf(), !withdraws);
    EXPECT_EQ(manager->tournamentProgressDescriptionText->color == engine::Color::Red(), withdraws);
    EXPECT_TRUE(manager->tournamentPlay == c.playing);
}

INSTANTIATE_TEST_SUITE_P(Guards, RetireTest,
                         ::testing::Values(RetireCase{"Withdraws", true, true, true},
                                           RetireCase{"NotPlaying", false, true, true},
                                           RetireCase{"NoName", true, false, true},
                                           RetireCase{"NotConnected", true, true, false}),
                         [](const ::testing::TestParamInfo<RetireCase>& info) { return info.param.name; });

TEST_F(TournamentManagerTest, AfterLoadRunsOnceAndLeavesOnLoad) {
    engine::LogCapture log;
    SaveLoad::Instance()->OnLoad.Raise();
    SaveLoad::Instance()->OnLoad.Raise();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "initializing tournament"), 1);
}

}  // namespace
}  // namespace game
