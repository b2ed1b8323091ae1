#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LogCapture.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "progression/Prestige.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/Window.h"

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
            ui->prestige = &scene.CreateObject("Prestige").AddComponent<Prestige>();
            for (std::size_t tab = 0; tab < UIManager::kBottomTabs; ++tab) {
                tabWindows[tab] = &scene.CreateObject("TabWindow").AddComponent<Window>();
                tabWindows[tab]->GetGameObject().SetActive(false);
                ui->bottomButtonInnerImage[tab] =
                    &scene.CreateObject("TabIcon").AddComponent<engine::Image>();
            }
        });
        ui->main = &main;
        ui->ballUpgradePanel = tabWindows[0];
        ui->cardPanel = tabWindows[1];
        ui->boostPanel = tabWindows[2];
        ui->prestige->prestigePanel = tabWindows[3];
        ui->storePanel = tabWindows[4];
        ui->bottomButtonActiveColor = kActive;
        ui->bottomButtonInactiveColor = kInactive;
    }

    static constexpr engine::Color kActive = engine::Color::FromBytes(255, 200, 0);
    static constexpr engine::Color kInactive = engine::Color::FromBytes(90, 90, 90);

    Main main;
    UIManager* ui = nullptr;
    std::array<Window*, UIManager::kBottomTabs> tabWindows{};
};

TEST_F(UIManagerTest, TheFirstOpenTabWindowLightsItsTabAlone) {
    struct Case {
        std::initializer_list<std::size_t> open;
        std::optional<std::size_t> active;
    };
    const Case cases[] = {
        {{}, std::nullopt}, {{4}, 4}, {{1, 3}, 1}, {{0, 4}, 0}, {{2, 3, 4}, 2}, {{3}, 3},
    };
    for (const Case& c : cases) {
        for (Window* window : tabWindows) {
            window->Close();
        }
        for (std::size_t tab : c.open) {
            tabWindows[tab]->Open();
        }
        ui->BottomButtonsUpdate();
        for (std::size_t tab = 0; tab < UIManager::kBottomTabs; ++tab) {
            const bool lit = c.active == tab;
            EXPECT_EQ(ui->bottomButtonInnerImage[tab]->color, lit ? kActive : kInactive)
                << "tab " << tab << " with " << c.open.size() << " open";
        }
    }
}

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

// The heads-up display on the real scene.
class HudTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game
        for (engine::GameObject* ball : GetMain().ballObject) {
            ball->SetActive(false);
        }
    }

    UIManager& Ui() { return *GetMain().uiManager; }

    engine::Vector2 ScreenPoint(engine::Vector3 world) {
        const engine::Vector3 screen = GetEngine().GetCamera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
};

TEST_F(HudTest, TheTopBarLabelsFollowTheBalances) {
    Main& main = GetMain();
    main.cash = 850.0;
    main.gems = 57;
    main.currentLevel = 12.0;
    Ui().CashUpdate();
    Ui().GemUpdate();
    Ui().LevelTextUpdate();
    RunFrames(3);
    EXPECT_NE(Ui().cashText->text, "$ 850") << "the cash label counts up";
    RunFrames(30);  // past the 0.3 s count-up
    EXPECT_EQ(Ui().cashText->text, "$ 850");
    EXPECT_EQ(Ui().gemText->text, "57");
    EXPECT_EQ(Ui().levelText->text, "Level 12");
    EXPECT_EQ(Ui().gemTextObject, &Ui().gemText->GetGameObject());
}

TEST_F(HudTest, ABrickLabelFollowsItsBrick) {
    Main& main = GetMain();
    std::optional<std::size_t> shown;
    for (std::size_t i = 0; i < main.brickObject.size() && !shown; ++i) {
        if (Ui().brickTextObject[i]->ActiveSelf()) {
            shown = i;
        }
    }
    ASSERT_TRUE(shown.has_value());
    engine::Transform& brick = main.brickObject[*shown]->GetTransform();
    const engine::Vector3 moved = brick.Position() + engine::Vector3{0.75f, -1.5f, 0.0f};
    brick.SetPosition(moved);
    RunFrames(1);

    const engine::Vector2 label =
        Ui().brickTextObject[*shown]->GetComponent<engine::RectTransform>()->ScreenPosition();
    const engine::Vector2 expected = ScreenPoint({moved.x, moved.y, 10.0f});
    EXPECT_NEAR(label.x, expected.x, 0.5f);
    EXPECT_NEAR(label.y, expected.y, 0.5f);
}

TEST_F(HudTest, TheBallTabLightsWhileItsPanelIsOpen) {
    const auto tabColors = [this] {
        std::array<engine::Color, UIManager::kBottomTabs> colors{};
        for (std::size_t tab = 0; tab < UIManager::kBottomTabs; ++tab) {
            colors[tab] = Ui().bottomButtonInnerImage[tab]->color;
        }
        return colors;
    };
    engine::Button* ballTab = Ui().bottomButtonImage[0]->GetGameObject().GetComponent<engine::Button>();
    ASSERT_NE(ballTab, nullptr);
    for (const engine::Color& color : tabColors()) {
        EXPECT_EQ(color, Ui().bottomButtonInactiveColor);
    }

    ballTab->Click();
    ASSERT_TRUE(Ui().ballUpgradePanel->IsOpen());
    const auto open = tabColors();
    EXPECT_EQ(open[0], Ui().bottomButtonActiveColor);
    for (std::size_t tab = 1; tab < UIManager::kBottomTabs; ++tab) {
        EXPECT_EQ(open[tab], Ui().bottomButtonInactiveColor) << "tab " << tab;
    }

    Ui().CloseAll();
    EXPECT_EQ(tabColors()[0], Ui().bottomButtonInactiveColor) << "a close by another opener counts too";
}

TEST_F(HudTest, TapEffectsAreUsedInTurn) {
    const std::size_t effects = Ui().tapParticles.size();
    ASSERT_GE(effects, 2u);
    const engine::Vector2 point = ScreenPoint({0.0f, -9.0f, 0.0f});  // below the bricks, above the tab bar
    engine::Input& input = GetEngine().GetInput();
    for (std::size_t tap = 1; tap <= effects + 1; ++tap) {
        input.QueuePointerDown(point);
        input.QueuePointerUp(point);
        RunFrames(12);  // the circle's 0.15 s runs out
        EXPECT_EQ(Ui().tapParticleIndex, static_cast<int>(tap % effects)) << "tap " << tap;
        EXPECT_TRUE(Ui().tapParticles[(tap - 1) % effects]->GetGameObject().ActiveSelf());
    }
}

}  // namespace
}  // namespace game
