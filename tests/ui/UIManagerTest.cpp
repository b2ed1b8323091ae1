#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class UIManagerTest : public testsupport::EngineFixture {
protected:
    UIManagerTest() {
        LoadScene([this](engine::Scene& scene) {
            ui = &scene.CreateObject("UIManager").AddComponent<UIManager>();
            ui->cashCounter = &scene.CreateObject("CashCounter");
            ui->cashCounter->SetActive(false);
            ui->gemText = &scene.CreateObject("Gems").AddComponent<engine::Text>();
            ui->levelText = &scene.CreateObject("Level").AddComponent<engine::Text>();
            ui->GDPRPanel = &scene.CreateObject("GDPR");
        });
        ui->main = &main;
    }

    Main main;
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, CashUpdateRepairsANegativeBalanceAndRestartsTheCountUp) {
    engine::LogCapture log;
    main.cash = -12.5;
    ui->displayedCash = 40.0f;
    ui->cashAnimTimer = 0.2f;
    ui->CashUpdate();
    EXPECT_EQ(main.cash, 0.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Cash went negative"), 1);
    EXPECT_EQ(ui->savedDisplayedCash, 40.0f);
    EXPECT_EQ(ui->cashAnimTimer, 0.0f);
    EXPECT_TRUE(ui->cashCounter->ActiveSelf());

    main.cash = 5.0;
    ui->CashUpdate();
    EXPECT_EQ(main.cash, 5.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Cash went negative"), 1);
}

TEST_F(UIManagerTest, GemAndLevelLabelsShowWholeNumbers) {
    main.gems = 1234;
    main.currentLevel = 41.6;
    ui->GemUpdate();
    ui->LevelTextUpdate();
    EXPECT_EQ(ui->gemText->text, "1234");
    EXPECT_EQ(ui->levelText->text, "Level 42");
}

TEST_F(UIManagerTest, BallPrestigePriceFactorByTier) {
    struct Case {
        int speedLevel;
        float factor;
        int available;
    };
    const Case cases[] = {
        {0, 1.0f, 0},
        {10, static_cast<float>(std::pow(static_cast<double>(1.9f), 10)), 0},
        {40, 141300547584.0f, 1},
        {79, 141300547584.0f, 1},
        {80, static_cast<float>(std::pow(static_cast<double>(1.9f), 80)), 2},
        {120, static_cast<float>(std::pow(static_cast<double>(1.9f), 120)), 3},
        {159, static_cast<float>(std::pow(static_cast<double>(1.9f), 120)), 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIManager::BallPrestigeCostFactor(c.speedLevel), c.factor) << "level " << c.speedLevel;
        EXPECT_EQ(UIManager::BallPrestigeAvailable(c.speedLevel, 7), c.available) << "level " << c.speedLevel;
    }
    // From level 160 the available count stays as it was.
    EXPECT_EQ(UIManager::BallPrestigeAvailable(160, 3), 3);
}

TEST_F(UIManagerTest, CloudSaveConfirmationRunsTheKeptActionOnlyOnYes) {
    int runs = 0;
    ui->ConfirmCloudSaveOpen([&] { ++runs; });
    ui->CloudSaveConfirmNo();
    EXPECT_EQ(runs, 0);
    ui->ConfirmCloudSaveOpen([&] { ++runs; });
    ui->CloudSaveConfirmYes();
    EXPECT_EQ(runs, 1);
    ui->CloudSaveConfirmYes();
    EXPECT_EQ(runs, 1);
}

TEST_F(UIManagerTest, DataProtectionNoticeFreezesGameTime) {
    ui->GDPRPanelOpen();
    EXPECT_EQ(GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(ui->GDPRPanel->ActiveSelf());
    ui->GDPRPanelClose();
    EXPECT_EQ(GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(ui->GDPRPanel->ActiveSelf());
}

}  // namespace
}  // namespace game
