// The gem boosts on the real scene: the boost window opened from the bottom bar, its gem buttons with
// enough and too few gems, the two 30-minute countdowns on game time, Cash Windfall's amount, the
// Leadership boost's best-speed marks, and the running boosts through a save and a load.
#include "collection/Boosts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "collection/Tickets.h"
#include "collection/TicketsType_Enum.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "persistence/LocalDataManager.h"
#include "persistence/SaveLoad.h"
#include "playfield/BallData.h"
#include "scene/GameScene.h"
#include "support/GameSceneFixture.h"
#include "support/TempDataFolder.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

constexpr int kBoostTab = 2;

class BoostsTest : public testsupport::GameSceneFixture {
protected:
    // The scene is built again with its save files in the test's folder (the fixture's has none); its
    // first frame starts a new game.
    void SetUp() override {
        GetScene().SetBuilder([this](engine::Scene& scene) {
            GameScene::Build(scene, Services());
            scene.FindObjectsOfType<SaveLoad>()
                .front()
                ->GetComponent<LocalDataManager>()
                ->persistentDataPath = folder_.Path();
        });
        GetScene().Reload();
        RunFrames(2);
    }

    Boosts& GetBoosts() { return *GetMain().boosts; }
    Tickets& GetTickets() { return *GetBoosts().tickets; }
    UIManager& Ui() { return *GetMain().uiManager; }

    // Game time in half-second frames.
    void Advance(double seconds) { RunFrames(static_cast<int>(seconds * 2.0 + 0.5), 0.5f); }

    void ClickBoostTab() {
        Ui().bottomButtonImage[kBoostTab]->GetGameObject().GetComponent<engine::Button>()->Click();
    }
    void Click(std::size_t entry) { GetBoosts().boostButton[entry]->Click(); }
    bool Enabled(std::size_t entry) { return GetBoosts().boostButton[entry]->interactable; }

    // The game ends after a save and starts again from the saved file: the scene is built anew and loads.
    void SaveAndRestart() {
        GetMain().saveLoad->Save(false);
        ASSERT_FALSE(GetMain().saveLoad->LastSaveFailed());
        GetScene().Reload();
        RunFrames(2);
        ASSERT_TRUE(GetMain().saveLoad->gameInitialized);
    }

    testsupport::TempDataFolder folder_;
    engine::LogCapture log_;
};

TEST_F(BoostsTest, TheBoostTabOpensAndClosesTheBoostWindowWithTheGemBalance) {
    GetMain().gems = 37;
    ClickBoostTab();
    ASSERT_TRUE(GetBoosts().boostPanel->IsOpen());
    EXPECT_EQ(Ui().boostPanel, GetBoosts().boostPanel);
    EXPECT_EQ(GetBoosts().boostPanelGemText->text, "37");
    EXPECT_EQ(Ui().bottomButtonInnerImage[kBoostTab]->color, Ui().bottomButtonActiveColor);
    EXPECT_EQ(GetBoosts().leadershipTitleText->text, "Leadership");
    EXPECT_FALSE(GetBoosts().ticketsButtonPanel->ActiveSelf()) << "no ticket was ever granted";

    // Opening the boost window makes room: the ball upgrade panel closes.
    ClickBoostTab();
    EXPECT_FALSE(GetBoosts().boostPanel->IsOpen());
    Ui().BallUpgradePanelOpen();
    ClickBoostTab();
    EXPECT_TRUE(GetBoosts().boostPanel->IsOpen());
    EXPECT_FALSE(Ui().ballUpgradePanel->IsOpen());
}

// Each gem button with one gem too few and with just enough: disabled (a click does nothing) or enabled
// (a click takes the price and starts the boost).
struct GemCase {
    const char* name;
    std::size_t button;
    int price;
    std::function<bool(const Boosts&)> started;
};

class GemButtonTest : public BoostsTest, public ::testing::WithParamInterface<GemCase> {};

TEST_P(GemButtonTest, IsEnabledOnlyWhenTheGemsCoverItsPrice) {
    const GemCase& gem = GetParam();
    GetMain().cash = 100.0;
    GetMain().gems = gem.price - 1;
    ClickBoostTab();
    EXPECT_FALSE(Enabled(gem.button));
    Click(gem.button);
    EXPECT_EQ(GetMain().gems, gem.price - 1);
    EXPECT_FALSE(gem.started(GetBoosts()));

    // The window refreshes every 2 s while it is open.
    GetMain().gems = gem.price;
    Advance(2.5);
    ASSERT_TRUE(Enabled(gem.button));
    Click(gem.button);
    EXPECT_EQ(GetMain().gems, 0);
    EXPECT_EQ(Ui().gemText->text, "0");
    EXPECT_TRUE(gem.started(GetBoosts()));
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, GemButtonTest,
    ::testing::Values(GemCase{"PowerHungry", Boosts::kPowerHungry, 10,
                              [](const Boosts& b) { return b.boostActive[Boosts::kPowerHungry]; }},
                      GemCase{"Leadership", Boosts::kLeadershipButton, 10,
                              [](const Boosts& b) { return b.LeadershipActive; }},
                      GemCase{"CashWindfall", Boosts::kCashWindfall, 25,
                              [](const Boosts& b) { return b.main->cash > 100.0; }}),
    [](const ::testing::TestParamInfo<GemCase>& info) { return std::string(info.param.name); });

TEST_F(BoostsTest, CashWindfallPaysThreeTenthsOfTheWorldValueOfTheLastRefresh) {
    GetMain().cash = 1000.0;
    GetMain().gems = 25;
    ClickBoostTab();
    EXPECT_DOUBLE_EQ(GetBoosts().cashWindfallAmount, 1000.0 * static_cast<double>(0.3f));
    EXPECT_EQ(GetBoosts().cashWindfallDescriptionText->text, "Get $300");
    GetMain().cash = 2000.0;  // not yet refreshed
    Click(Boosts::kCashWindfall);
    EXPECT_DOUBLE_EQ(GetMain().cash, 2000.0 + 1000.0 * static_cast<double>(0.3f));
    EXPECT_EQ(GetMain().gems, 0);
}

// The two timed boosts: 30 minutes, one step a minute, on game time.
struct CountdownCase {
    const char* name;
    std::size_t button;
    int Boosts::*minutes;
    std::function<bool(const Boosts&)> running;
    engine::Text* Boosts::*timeLeft;
    int ticket;
    engine::GameObject* Tickets::*icon;
};

class BoostCountdownTest : public BoostsTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(BoostCountdownTest, RunsThirtyMinutesOfGameTimeOneMinuteAStep) {
    const CountdownCase& boost = GetParam();
    Boosts& boosts = GetBoosts();
    GetMain().gems = 100;
    ClickBoostTab();
    Click(boost.button);
    EXPECT_EQ(boosts.*boost.minutes, 30);
    EXPECT_TRUE(boost.running(boosts));
    EXPECT_EQ((boosts.*boost.timeLeft)->text, "30m ");
    EXPECT_FALSE(Enabled(boost.button));
    // The ticket of the same kind cannot be spent while the boost runs.
    EXPECT_FALSE(GetTickets().ticketButton[static_cast<std::size_t>(boost.ticket)]->interactable);
    EXPECT_EQ(GetTickets().ticketRemainingTimeText[static_cast<std::size_t>(boost.ticket)]->text, "30m ");

    engine::GameObject* icon = GetTickets().*boost.icon;

    // Table: game time since the start (s) and the minutes then left. The window refreshes every 2 s, the
    // icons every 1 s: each step looks 3 s after a minute's turn.
    struct Step {
        double at;
        int minutes;
    };
    double now = 0.0;
    for (const Step step : {Step{63.0, 29}, Step{123.0, 28}, Step{29.0 * 60.0 + 3.0, 1}}) {
        Advance(step.at - now);
        now = step.at;
        EXPECT_EQ(boosts.*boost.minutes, step.minutes) << step.at;
        EXPECT_TRUE(boost.running(boosts)) << step.at;
        const std::string left = std::to_string(step.minutes) + "m";
        EXPECT_EQ((boosts.*boost.timeLeft)->text, left + " ") << step.at;
        EXPECT_TRUE(icon->ActiveSelf()) << step.at;
        EXPECT_EQ(icon->GetComponentInChildren<engine::Text>()->text, left) << step.at;
    }

    Advance(30.0 * 60.0 + 3.0 - now);
    EXPECT_FALSE(boost.running(boosts));
    EXPECT_EQ(boosts.*boost.minutes, 0);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_TRUE(Enabled(boost.button)) << "the window's refresh offers the boost again";
    const auto ticket = static_cast<std::size_t>(boost.ticket);
    EXPECT_TRUE(GetTickets().ticketButton[ticket]->interactable);
    EXPECT_FALSE(GetTickets().ticketRemainingTimeText[ticket]->GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, BoostCountdownTest,
    ::testing::Values(
        CountdownCase{"PowerHungry", Boosts::kPowerHungry, &Boosts::PowerHungryCooldown,
                      [](const Boosts& b) { return b.boostActive[Boosts::kPowerHungry]; },
                      &Boosts::powerHungryTimeLeftText, static_cast<int>(TicketsType_Enum::PowerHungry),
                      &Tickets::powerHungryIconObject},
        CountdownCase{"Leadership", Boosts::kLeadershipButton, &Boosts::LeadershipCooldown,
                      [](const Boosts& b) { return b.LeadershipActive; }, &Boosts::leadershipTimeLeftText,
                      static_cast<int>(TicketsType_Enum::Leadership), &Tickets::leadershipIconObject}),
    [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

// The best-speed marks of the ball panel: only the fastest unlocked kind of the coded ones; on a tie the
// lower kind; kind 0 when no unlocked kind is faster than 0.
struct MarkCase {
    const char* name;
    std::vector<std::pair<std::size_t, float>> unlockedSpeeds;
    std::vector<std::pair<std::size_t, float>> lockedSpeeds;
    std::size_t marked;
};

class LeadershipMarkTest : public BoostsTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(LeadershipMarkTest, MarksTheFastestUnlockedKind) {
    const MarkCase& mark = GetParam();
    Main& main = GetMain();
    main.ballData->ballUnlocked.fill(false);
    main.ballSpeed.fill(0.0f);
    for (const auto& [kind, speed] : mark.unlockedSpeeds) {
        main.ballData->ballUnlocked[kind] = true;
        main.ballSpeed[kind] = speed;
    }
    for (const auto& [kind, speed] : mark.lockedSpeeds) {
        main.ballSpeed[kind] = speed;
    }
    Ui().ShowLeadershipBestSpeedMark();
    for (std::size_t kind = 0; kind < UIManager::kKinds; ++kind) {
        EXPECT_EQ(Ui().LeadershipBestSpeedMark_Image[kind]->ActiveSelf(), kind == mark.marked) << kind;
    }
    Ui().HideAllLeadershipMarks();
    for (std::size_t kind = 0; kind < UIManager::kKinds; ++kind) {
        EXPECT_FALSE(Ui().LeadershipBestSpeedMark_Image[kind]->ActiveSelf()) << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Boosts, LeadershipMarkTest,
                         ::testing::Values(MarkCase{"Fastest", {{0, 5.0f}, {3, 9.0f}, {7, 8.0f}}, {}, 3},
                                           MarkCase{"TieGoesToTheLowerKind", {{2, 9.0f}, {6, 9.0f}}, {}, 2},
                                           MarkCase{"ALockedKindIsNeverMarked", {{0, 5.0f}}, {{4, 20.0f}}, 0},
                                           MarkCase{"NoneFasterThanZero", {{5, 0.0f}}, {}, 0}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BoostsTest, TheLeadershipBoostMarksOneKindWhileItRunsAndNoneAfter) {
    const auto marks = [this] {
        int shown = 0;
        for (engine::GameObject* mark : Ui().LeadershipBestSpeedMark_Image) {
            shown += mark->ActiveSelf() ? 1 : 0;
        }
        return shown;
    };
    GetMain().gems = 10;
    ClickBoostTab();
    Click(Boosts::kLeadershipButton);
    EXPECT_EQ(marks(), 1);
    EXPECT_TRUE(Ui().LeadershipBestSpeedMark_Image[0]->ActiveSelf()) << "the Basic ball is the only kind";
    Advance(30.0 * 60.0 + 1.0);
    EXPECT_FALSE(GetBoosts().LeadershipActive);
    EXPECT_EQ(marks(), 0);
}

// Running boosts and tickets through a save and a load: the minutes left and the flags come back, and the
// countdowns go on from there.
TEST_F(BoostsTest, RunningBoostsAndTicketsSurviveASaveAndALoad) {
    Main& main = GetMain();
    main.gems = 10;
    main.currentLevel = 600.0;
    Tickets& tickets = GetTickets();
    tickets.AddTickets(static_cast<int>(TicketsType_Enum::ChangeOptions), 2);
    tickets.AddTickets(static_cast<int>(TicketsType_Enum::NoShields), 2);
    tickets.AddTickets(static_cast<int>(TicketsType_Enum::Leadership), 1);
    ClickBoostTab();
    Click(Boosts::kPowerHungry);  // 10 gems
    Advance(60.0);
    tickets.ActiveTicketConfirmationPanel_Open(static_cast<int>(TicketsType_Enum::NoShields));
    tickets.ActiveTicket();
    tickets.ActiveTicketConfirmationPanel_Open(static_cast<int>(TicketsType_Enum::Leadership));
    tickets.ActiveTicket();
    Advance(5.0 * 60.0 + 1.0);
    ASSERT_EQ(GetBoosts().PowerHungryCooldown, 24);
    ASSERT_EQ(GetBoosts().LeadershipCooldown, 25);
    ASSERT_EQ(tickets.ActiveDuration[3], 25.0f);

    SaveAndRestart();
    Boosts& boosts = GetBoosts();
    Tickets& loaded = GetTickets();
    EXPECT_TRUE(loaded.TicketsPanelUnlock);
    EXPECT_EQ(loaded.QuantityValue[6], 2);
    EXPECT_EQ(loaded.QuantityValue[3], 1);
    EXPECT_EQ(loaded.QuantityValue[0], 0);
    EXPECT_TRUE(loaded.TicketActive[3]);
    EXPECT_EQ(loaded.ActiveDuration[3], 25.0f);
    EXPECT_TRUE(boosts.boostActive[Boosts::kPowerHungry]);
    EXPECT_EQ(boosts.PowerHungryCooldown, 24);
    EXPECT_TRUE(boosts.LeadershipActive);
    EXPECT_EQ(boosts.LeadershipCooldown, 25);
    EXPECT_FALSE(loaded.ticketButton[0]->interactable) << "the Leadership ticket's button is greyed again";

    Advance(62.0);
    EXPECT_EQ(boosts.PowerHungryCooldown, 23);
    EXPECT_EQ(boosts.LeadershipCooldown, 24);
    EXPECT_EQ(loaded.ActiveDuration[3], 24.0f);
    EXPECT_TRUE(loaded.noShieldsIconObject->ActiveSelf());
    EXPECT_EQ(loaded.noShieldsIconText->text, "24m");
    EXPECT_EQ(loaded.powerHungryIconText->text, "23m");
    EXPECT_EQ(loaded.leadershipIconText->text, "24m");
}

TEST_F(BoostsTest, ALoadedPowerHungryWithOneMinuteLeftEndsAtOnce) {
    GetBoosts().boostActive[Boosts::kPowerHungry] = true;
    GetBoosts().PowerHungryCooldown = 1;
    SaveAndRestart();
    EXPECT_FALSE(GetBoosts().boostActive[Boosts::kPowerHungry]);
    EXPECT_EQ(GetBoosts().PowerHungryCooldown, 0);
}

TEST_F(BoostsTest, WithAdRemovalTheAdCashBoostRunsForGoodAfterALoad) {
    GetMain().disableAdsUnlockedBool = true;
    SaveAndRestart();
    EXPECT_FLOAT_EQ(GetBoosts().adBoostBonus, 1.5f);
    EXPECT_TRUE(GetBoosts().boostActive[Boosts::kAdCashBoost]);
    EXPECT_EQ(GetBoosts().adBoostMainBottomText->text, "Active");
}

}  // namespace
}  // namespace game
