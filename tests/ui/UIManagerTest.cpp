/*
 * Checks the UI manager at two levels. One fixture builds a small scene by hand, wires in just the
 * parts its tests touch, and calls single update methods. The other two load the real game scene,
 * run a first frame to start a new game, and then drive the manager through Main, simulated
 * frames, button clicks and pointer input. Tests set state directly on Main, Prestige or the
 * manager, make one call, and read labels, colours, active flags and dates. Tables of cases pin
 * the thresholds, usually with one row on each side of a limit.
 */
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LogCapture.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "engine/Transform.h"
#include "progression/Prestige.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/Window.h"

namespace game {
namespace {

// Bare-scene fixture: what the constructor does not wire stays at its default, so a test that
// calls a manager method using further fields must set those first.
class UIManagerTest : public testsupport::EngineFixture {
protected:
    UIManagerTest() {
        LoadScene([this](engine::Scene& scene) {
            ui = &scene.CreateObject("UIManager").AddComponent<UIManager>();
            ui->cashCounter = &scene.CreateObject("CashCounter");
            // Starts hidden so that an active counter after CashUpdate can only come from that
            // call.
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
        // The order here is the tab order: entry i of tabWindows must be the window behind icon i,
        // because the tests use one index for both. Tab 3 is reached through Prestige, the others
        // through the manager's own fields.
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
    // These pointers refer to objects created in the loaded scene; the constructor fills them and
    // the fixture never deletes them.
    UIManager* ui = nullptr;
    std::array<Window*, UIManager::kBottomTabs> tabWindows{};
};

// Several windows may be open at once, and the lowest tab index wins: with 1 and 3 open, icon 1
// gets the active colour and icon 3 stays inactive. With none open, all icons are inactive.
TEST_F(UIManagerTest, TheFirstOpenTabWindowLightsItsTabAlone) {
    struct Case {
        std::initializer_list<std::size_t> open;
        std::optional<std::size_t> active;
    };
    const Case cases[] = {
        {{}, std::nullopt}, {{4}, 4}, {{1, 3}, 1}, {{0, 4}, 0}, {{2, 3, 4}, 2}, {{3}, 3},
    };
    for (const Case& c : cases) {
        // Closes what the previous row opened; otherwise a leftover window with a lower index
        // would win over the tabs of this row.
        for (Window* window : tabWindows) {
            window->Close();
        }
        for (std::size_t tab : c.open) {
            tabWindows[tab]->Open();
        }
        ui->BottomButtonsUpdate();
        for (std::size_t tab = 0; tab < UIManager::kBottomTabs; ++tab) {
            // An empty optional compares unequal to every index, so the row without open windows
            // expects no lit tab and needs no special case.
            const bool lit = c.active == tab;
            EXPECT_EQ(ui->bottomButtonInnerImage[tab]->color, lit ? kActive : kInactive)
                << "tab " << tab << " with " << c.open.size() << " open";
        }
    }
}

// A balance of -12.5 is set to 0 and logged once. The count-up restarts from what the player sees:
// the 40 on display is saved as the starting value and the timer goes from 0.2 back to 0.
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

    // The same log capture spans both calls, so a count still at 1 shows that a valid balance is
    // neither changed nor reported.
    main.cash = 5.0;
    ui->CashUpdate();
    EXPECT_EQ(main.cash, 5.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Cash went negative"), 1);
}

TEST_F(UIManagerTest, GemAndLevelLabelsShowWholeNumbers) {
    main.gems = 1234;
    // The fraction tells rounding from truncation: cutting 41.6 would give 41, while the label
    // must read 42.
    main.currentLevel = 41.6;
    ui->GemUpdate();
    ui->LevelTextUpdate();
    EXPECT_EQ(ui->gemText->text, "1234");
    EXPECT_EQ(ui->levelText->text, "Level 42");
}

// The price factor is 1.9 to the power of the level until 40, then stays flat within each band of
// 40: levels 40 to 79 share one value, about 1.9 to the 40th, and level 80 jumps to 1.9 to the
// 80th. The available count is the number of full bands, so 79 gives 1 and 159 gives 3.
TEST_F(UIManagerTest, BallPrestigePriceFactorByTier) {
    struct Case {
        int speedLevel;
        float factor;
        int available;
    };
    // The powers use 1.9f widened to double and narrow only the result. Starting from the double
    // 1.9 would shift the large powers by more than float precision, and the comparisons below are
    // exact.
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
        // The second argument is the count held before the call. No row expects 7, so a wrongly
        // returned old count would show up here.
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
    // Both actions raise the same counter. A total of 1 after Yes therefore shows that the refused
    // action does not run along with the new one.
    ui->ConfirmCloudSaveOpen([&] { ++runs; });
    ui->CloudSaveConfirmYes();
    EXPECT_EQ(runs, 1);
    // A second Yes without a new open must do nothing, which shows that the action is used up by
    // its first run.
    ui->CloudSaveConfirmYes();
    EXPECT_EQ(runs, 1);
}

TEST_F(UIManagerTest, DataProtectionNoticeFreezesGameTime) {
    ui->GDPRPanelOpen();
    EXPECT_EQ(GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(ui->GDPRPanel->ActiveSelf());
    // Closing has to put the scale back to 1 as well as hide the panel; a scale left at 0 would
    // keep game time standing still.
    ui->GDPRPanelClose();
    EXPECT_EQ(GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(ui->GDPRPanel->ActiveSelf());
}

// The heads-up display on the real scene.
class HudTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game
        // With every ball switched off, frames can run without ball play disturbing the balances
        // and bricks a test has set up.
        for (engine::GameObject* ball : GetMain().ballObject) {
            ball->SetActive(false);
        }
    }

    UIManager& Ui() { return *GetMain().uiManager; }

    // Projects a world position through the scene's camera and drops the third component, giving
    // the two-dimensional point that pointer input and label positions use.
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
    // The balances were written straight into Main, so the labels are refreshed by hand. Gems and
    // level are set at once, while CashUpdate only starts an animation that needs frames to
    // finish.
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
    // Bricks and labels are parallel arrays sharing one index. The search takes the first label in
    // use, since some slots may have none showing.
    for (std::size_t i = 0; i < main.brickObject.size() && !shown; ++i) {
        if (Ui().brickTextObject[i]->ActiveSelf()) {
            shown = i;
        }
    }
    // Stops the test here if no label is active, because the index is dereferenced from now on.
    ASSERT_TRUE(shown.has_value());
    engine::Transform& brick = main.brickObject[*shown]->GetTransform();
    const engine::Vector3 moved = brick.Position() + engine::Vector3{0.75f, -1.5f, 0.0f};
    brick.SetPosition(moved);
    // The label is repositioned during a frame, so one has to run after the move.
    RunFrames(1);

    const engine::Vector2 label =
        Ui().brickTextObject[*shown]->GetComponent<engine::RectTransform>()->ScreenPosition();
    // The label is projected from the brick's x and y at a fixed depth of 10, not from the brick's
    // own z. Half a screen unit of tolerance absorbs rounding.
    const engine::Vector2 expected = ScreenPoint({moved.x, moved.y, 10.0f});
    EXPECT_NEAR(label.x, expected.x, 0.5f);
    EXPECT_NEAR(label.y, expected.y, 0.5f);
}

TEST_F(HudTest, TheBallTabLightsWhileItsPanelIsOpen) {
    // Returns the colours by value, so a result kept before CloseAll is a snapshot that later
    // changes do not touch.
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

    // Goes through the real button, so its wiring is tested too. No frame runs between the click
    // and the colour check, so the tabs must be updated within the click itself.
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
    // With a single effect the index could never be seen to move, and with none the remainder
    // below would divide by zero.
    ASSERT_GE(effects, 2u);
    const engine::Vector2 point = ScreenPoint({0.0f, -9.0f, 0.0f});  // below the bricks, above the tab bar
    engine::Input& input = GetEngine().GetInput();
    // The index names the effect for the next tap, so tap t uses effect t - 1 and leaves t modulo
    // the count. With 4 effects, tap 4 uses effect 3 and wraps the index to 0, and the extra tap 5
    // reuses effect 0.
    for (std::size_t tap = 1; tap <= effects + 1; ++tap) {
        input.QueuePointerDown(point);
        input.QueuePointerUp(point);
        RunFrames(12);  // the circle's 0.15 s runs out
        EXPECT_EQ(Ui().tapParticleIndex, static_cast<int>(tap % effects)) << "tap " << tap;
        EXPECT_TRUE(Ui().tapParticles[(tap - 1) % effects]->GetGameObject().ActiveSelf());
    }
}

// The offline-earnings window on the real scene: its texts after Main's offline calculation, and the pack
// advert that may follow its close. The adverts are stand-in windows; the roll is the engine's seeded
// random source, seeded right before the close so that its first draw is the advert's roll.
class IdlePanelTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game
        // A fixed clock makes the tests repeatable and lets a stored date be compared with the
        // current time by equality.
        GetClock().Set(kNow);
        Ui().starterPackAdPanel = &GetScene().CreateObject("StarterPackAdPanel").AddComponent<Window>();
        Ui().epicPackAdPanel = &GetScene().CreateObject("EpicPackAdPanel").AddComponent<Window>();
    }

    UIManager& Ui() { return *GetMain().uiManager; }
    Prestige& GetPrestige() { return *GetMain().prestige; }

    // Looks at the whole hierarchy, so a label counts as hidden when a parent is inactive, and a
    // missing label counts as hidden too.
    static bool Shown(const engine::Text* label) {
        return label != nullptr && label->GetGameObject().ActiveInHierarchy();
    }

    // A seed whose first draw of 0 to 99 is `roll`.
    static std::uint32_t SeedRolling(int roll) {
        // Tries seeds upwards from 1 until one matches. The loop has no other exit, so the roll
        // must lie between 0 and 99.
        for (std::uint32_t seed = 1;; ++seed) {
            engine::Random probe(seed);
            if (probe.Range(0, 100) == roll) {
                return seed;
            }
        }
    }

    // Noon on a March day is outside the December sale window, so cases using this time run
    // without the sale.
    inline static const engine::DateTime kNow{2025, 3, 10, 12, 0, 0, engine::DateTimeKind::Local};
};

// The time shows its two largest units: 3700 s is 1 h, 1 min and 40 s, shown as "1h 1m". On
// reaching the 7200 s maximum it gains a ">" prefix. The limit labels need both badge 14 and at
// least one gained level.
TEST_F(IdlePanelTest, TheWindowShowsTheTimeAwayTheLevelsAndTheLevelLimit) {
    struct Case {
        const char* what;
        float secondsAway;
        bool levelsBadge;  // badge 14 owned
        int levelsGained;
        const char* time;
        const char* levels;
        bool limitShown;
    };
    // Badge 18 adds 250 levels to the 1000 of the cap. The rows run in turn on one window.
    const Case cases[] = {
        {"under the time cap, without the badge", 3700.0f, false, 0, "1h 1m", "", false},
        {"at the time cap", 7200.0f, false, 0, ">2h 0m", "", false},
        {"levels at the cap", 7200.0f, true, 1250, ">2h 0m", "1250 (Max)", true},
        {"one level under the cap", 600.0f, true, 1249, "10m 0s", "1249", true},
        {"a visit without levels hides the limit", 600.0f, true, 0, "10m 0s", "0", false},
        {"the next visit with levels shows it again", 90.0f, true, 3, "1m 30s", "3", true},
    };
    Main& main = GetMain();
    UIManager& ui = Ui();
    main.maxIdleTime = 7200.0f;
    main.cashEarnedWhileAway = 850.0;
    GetPrestige().prestigeRewardBenefit[18] = 250.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main.secondsSinceClose = c.secondsAway;
        main.levelsGainedWhileIdle = c.levelsGained;
        GetPrestige().prestigeRewardLevel[14] = c.levelsBadge ? 1 : 0;
        ui.IdlePanelOpen();

        ASSERT_TRUE(ui.idlePanel->IsOpen());
        EXPECT_TRUE(ui.idleClaimButtonObject->ActiveInHierarchy());
        EXPECT_EQ(ui.idlePanelTimeGoneText->text, c.time);
        EXPECT_EQ(ui.idlePanelCashEarnedText->text, "$ 850");
        EXPECT_EQ(ui.idleLevelsGainedDescriptionTextObject->ActiveInHierarchy(), c.levelsBadge);
        EXPECT_EQ(ui.idleLevelsGainedText->text, c.levels);
        EXPECT_EQ(Shown(ui.LevelLimitValue), c.limitShown);
        EXPECT_EQ(Shown(ui.LevelLimitTitle), c.limitShown);
        // The limit is 1000 + 250 = 1250, and its text is filled in on every open, even in rows
        // where the label is hidden.
        EXPECT_EQ(ui.LevelLimitValue->text, "1250");
    }
}

// The starter pack needs level 45 or a prestige, then a roll under 7 or 48 hours since its last
// advert, cut to 8 hours in the sale. Once it is owned, the epic pack needs level 100 or a
// prestige and a roll under 5. At level 45 with roll 7, 47.9 hours shows nothing and 48.0 shows
// the starter pack.
TEST_F(IdlePanelTest, ClosingTheWindowMayShowAPackAdvert) {
    enum class Advert { None, StarterPack, EpicPack };
    struct Case {
        const char* what;
        double highestLevel;
        int prestiges;
        bool starterOwned;
        bool epicOwned;
        int roll;
        double hoursSinceStarterAdvert;
        bool seasonalSale;
        Advert advert;
    };
    const Case cases[] = {
        {"level 44: never, whatever the roll", 44.0, 0, false, false, 0, 100.0, false, Advert::None},
        {"level 45, roll 6", 45.0, 0, false, false, 6, 1.0, false, Advert::StarterPack},
        {"level 45, roll 7, a day since the last", 45.0, 0, false, false, 7, 47.9, false, Advert::None},
        {"level 45, roll 7, two days since the last", 45.0, 0, false, false, 7, 48.0, false,
         Advert::StarterPack},
        {"a prestige below level 45, roll 0", 10.0, 1, false, false, 0, 1.0, false, Advert::StarterPack},
        {"the seasonal sale: 8 hours are enough", 45.0, 0, false, false, 50, 8.0, true, Advert::StarterPack},
        {"the seasonal sale: not under 8 hours", 45.0, 0, false, false, 50, 7.9, true, Advert::None},
        {"starter pack owned, level 100, roll 4", 100.0, 0, true, false, 4, 100.0, false, Advert::EpicPack},
        {"starter pack owned, level 100, roll 5", 100.0, 0, true, false, 5, 100.0, false, Advert::None},
        {"starter pack owned, level 99, roll 0", 99.0, 0, true, false, 0, 100.0, false, Advert::None},
        {"starter pack owned, a prestige, roll 0", 20.0, 1, true, false, 0, 100.0, false, Advert::EpicPack},
        {"both packs owned", 500.0, 3, true, true, 0, 100.0, false, Advert::None},
    };
    Main& main = GetMain();
    UIManager& ui = Ui();
    const engine::DateTime saleDay{2020, 12, 25, 12, 0, 0, engine::DateTimeKind::Local};
    // Years before either test time, yet the epic row with roll 5 still expects no advert: a long
    // wait does not replace the roll for that pack.
    const engine::DateTime earlier{2019, 1, 1, 0, 0, 0, engine::DateTimeKind::Local};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::DateTime now = c.seasonalSale ? saleDay : kNow;
        GetClock().Set(now);
        main.highestLevelEver = c.highestLevel;
        GetPrestige().prestigeCount = c.prestiges;
        main.starterPackUnlockedBool = c.starterOwned;
        main.epicPackUnlockedBool = c.epicOwned;
        ui.starterPackLastAdvertisedDate = now - engine::TimeSpan::FromHours(c.hoursSinceStarterAdvert);
        ui.epicPackLastAdvertisedDate = earlier;
        // Cleared for each row, so a true flag at the end means that closing the window ran the
        // sale check itself.
        ui.starterPackSaleAvailabeBool = false;
        ui.starterPackAdPanel->Close();
        ui.epicPackAdPanel->Close();
        ui.idlePanel->Open();

        GetEngine().GetRandom().Seed(SeedRolling(c.roll));
        ui.IdlePanelClose();

        EXPECT_FALSE(ui.idlePanel->IsOpen());
        EXPECT_EQ(ui.starterPackAdPanel->IsOpen(), c.advert == Advert::StarterPack);
        EXPECT_EQ(ui.epicPackAdPanel->IsOpen(), c.advert == Advert::EpicPack);
        // The stored date was at least an hour before now, so equality means this close stamped
        // it. Only the pack actually shown may get a new date.
        EXPECT_EQ(ui.starterPackLastAdvertisedDate == now, c.advert == Advert::StarterPack);
        EXPECT_EQ(ui.epicPackLastAdvertisedDate == now, c.advert == Advert::EpicPack);
        EXPECT_EQ(ui.starterPackSaleAvailabeBool, c.seasonalSale);
    }
}

TEST_F(IdlePanelTest, TheSeasonalStarterPackSaleRunsOnItsFourDaysBothEndsIncluded) {
    struct Case {
        engine::DateTime now;
        bool starterOwned;
        // In the rows without the pack, the flag starts as the opposite of the expected result, so
        // a check that did nothing would fail.
        bool before;
        bool after;
    };
    using engine::DateTime;
    using engine::DateTimeKind;
    const DateTime start{2020, 12, 24, 0, 0, 0, DateTimeKind::Local};
    const DateTime end{2020, 12, 28, 0, 0, 0, DateTimeKind::Local};
    const engine::TimeSpan tick = engine::TimeSpan::FromSeconds(1);
    const Case cases[] = {
        {start - tick, false, true, false},
        {start, false, false, true},
        {end, false, false, true},
        {end + tick, false, true, false},
        // Owning the pack leaves the flag as it was inside the window, and still clears it outside.
        {start, true, false, false},
        {end, true, true, true},
        {end + tick, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        GetClock().Set(c.now);
        GetMain().starterPackUnlockedBool = c.starterOwned;
        Ui().starterPackSaleAvailabeBool = c.before;
        Ui().StarterPackSaleCheck();
        EXPECT_EQ(Ui().starterPackSaleAvailabeBool, c.after);
    }
}

TEST_F(IdlePanelTest, TheMegaCashBallPanelHidesTheBallAndAsksForItsVideo) {
    Main& main = GetMain();
    UIManager& ui = Ui();
    main.megaCashBallInt = 2;
    engine::GameObject* ball = main.ballObject[2];
    ball->SetActive(true);
    // A second active ball acts as a control: closing the panel may hide only the ball that
    // megaCashBallInt points to.
    main.ballObject[3]->SetActive(true);
    ui.MegaCashBallPanelOpen();
    EXPECT_TRUE(ball->ActiveSelf());
    ui.MegaCashBallPanelClose();
    EXPECT_FALSE(ball->ActiveSelf());
    EXPECT_TRUE(main.ballObject[3]->ActiveSelf());
    // No mega cash ball: nothing to hide.
    main.megaCashBallInt = -1;
    ui.MegaCashBallPanelClose();
    EXPECT_TRUE(main.ballObject[3]->ActiveSelf());

    // Its ad button asks for the pending video.
    RunFrames(2);  // the stand-in reports its first video ready
    // Makes sure no video is showing beforehand, so that the final check can only be met by the
    // start call.
    ASSERT_FALSE(Services().LocalAdsStandIn().Showing());
    ui.megaCashBallAdBool = true;
    ui.MegaCashBallAdStart();
    EXPECT_TRUE(Services().LocalAdsStandIn().Showing());
}

}  // namespace
}  // namespace game
