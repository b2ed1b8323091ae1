// The help windows as the scene builds them, driven by the help routine on the real scene: the tip window
// shows the tip's text after its wait and closes after its time or at its close button; the rate prompt
// opens on its days and its buttons close it or end the prompts; the tip arrows stand over their controls
// and show and hide as the help routine and the panels they point at say; the ad-boost button and the
// starter-pack icon appear from their levels.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "collection/Boosts.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/TimeSpan.h"
#include "engine/Transform.h"
#include "progression/Prestige.h"
#include "services/Ads.h"
#include "support/GameSceneFixture.h"
#include "support/descendants.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace {

using engine::TimeSpan;

constexpr std::string_view kTapTipText = "You can tap bricks to cause 1 damage";

using testsupport::FindDescendant;

// The real scene after its first frame: a new game, the help routine 1/60 s into its first 2 s wait,
// nothing earned yet.
class HelpWindowsTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);
        game::Main& main = GetMain();
        main.gameStartedDate = GetClock().Now();
        main.tipBool.fill(false);
        main.damageCausedByTappingTotal = 0.0;
        main.cash = 0.0;
        main.currentLevel = 1.0;
        main.prestige->prestigeCount = 0;
        main.ads->interstitialAdsWatched = 0;
        main.ballCount = 0;
        main.ballCountMax = 50;
    }

    game::UIManager& Ui() { return *GetMain().uiManager; }
    // Game time in whole frames of 1/60 s.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    void Click(game::Window& window, std::string_view button) {
        engine::GameObject* object = FindDescendant(window.GetGameObject(), button);
        ASSERT_NE(object, nullptr) << button;
        ASSERT_NE(object->GetComponent<engine::Button>(), nullptr) << button;
        object->GetComponent<engine::Button>()->Click();
    }
    bool ArrowShown(std::size_t arrow) { return GetMain().tipArrow[arrow]->ActiveSelf(); }
};

TEST_F(HelpWindowsTest, TheTapTipShowsItsTextInTheTipWindowAndClosesAfterNineSeconds) {
    game::UIManager& ui = Ui();
    ASSERT_NE(ui.tipPanel, nullptr);
    ASSERT_NE(ui.tipPanelText, nullptr);
    EXPECT_FALSE(ui.tipPanel->GetGameObject().ActiveInHierarchy());
    GetClock().Advance(TimeSpan::FromSeconds(11));

    // The first check at 2 s sets the text; the window follows 2 s later.
    RunSeconds(2.1);
    ASSERT_TRUE(GetMain().tipBool[0]);
    EXPECT_FALSE(ui.tipPanel->IsOpen());
    RunSeconds(2.0);
    ASSERT_TRUE(ui.tipPanel->IsOpen());
    EXPECT_TRUE(ui.tipPanelText->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(ui.tipPanelText->text, kTapTipText);

    RunSeconds(8.8);
    EXPECT_TRUE(ui.tipPanel->IsOpen());
    RunSeconds(0.3);
    EXPECT_FALSE(ui.tipPanel->IsOpen());
    // Shown once: later checks leave it closed.
    RunSeconds(20.0);
    EXPECT_FALSE(ui.tipPanel->IsOpen());
}

TEST_F(HelpWindowsTest, TheTipWindowsCloseButtonClosesItForGood) {
    game::UIManager& ui = Ui();
    ui.tipPanelText->text = GetEngine().GetLocalization().Get(30);
    EXPECT_NE(ui.tipPanelText->text, "30");  // the term has its English wording
    ui.TipPanelStart();
    RunSeconds(2.1);
    ASSERT_TRUE(ui.tipPanel->IsOpen());

    Click(*ui.tipPanel, "CloseButton");
    EXPECT_FALSE(ui.tipPanel->IsOpen());
    RunSeconds(12.0);
    EXPECT_FALSE(ui.tipPanel->IsOpen());
}

TEST_F(HelpWindowsTest, TipRoutinesRunSideBySideUntilTheCloseButtonStopsThemAll) {
    game::UIManager& ui = Ui();
    GetMain().tipBool.fill(true);  // the help routine starts no tip of its own
    // A second tip 5 s after the first: the first routine closes the window at 11 s under the second
    // tip's text; the second still runs and closes the window at 16 s.
    ui.tipPanelText->text = "first";
    ui.TipPanelStart();
    RunSeconds(5.0);
    ASSERT_TRUE(ui.tipPanel->IsOpen());
    ui.tipPanelText->text = "second";
    ui.TipPanelStart();
    RunSeconds(6.1);  // 11.1 s
    EXPECT_FALSE(ui.tipPanel->IsOpen());
    EXPECT_EQ(ui.tipPanelText->text, "second");
    ui.tipPanel->Open();
    RunSeconds(4.8);  // 15.9 s
    EXPECT_TRUE(ui.tipPanel->IsOpen());
    RunSeconds(0.2);
    EXPECT_FALSE(ui.tipPanel->IsOpen());

    // A caller that opens the window itself shows the tip at once, closed 11 s later.
    ui.tipPanel->Open();
    ui.TipPanelStart();
    RunSeconds(10.9);
    EXPECT_TRUE(ui.tipPanel->IsOpen());
    RunSeconds(0.2);
    EXPECT_FALSE(ui.tipPanel->IsOpen());

    // The close button ends every running routine: none opens or closes the window again.
    ui.TipPanelStart();
    RunSeconds(1.0);
    ui.TipPanelStart();
    RunSeconds(1.5);
    ASSERT_TRUE(ui.tipPanel->IsOpen());
    Click(*ui.tipPanel, "CloseButton");
    EXPECT_FALSE(ui.tipPanel->IsOpen());
    RunSeconds(3.0);
    EXPECT_FALSE(ui.tipPanel->IsOpen());
    ui.tipPanel->Open();
    RunSeconds(12.0);
    EXPECT_TRUE(ui.tipPanel->IsOpen());
}

TEST_F(HelpWindowsTest, TheBallTipsNameTheirTermsAndPointAtTheBallPicture) {
    game::Main& main = GetMain();
    game::UIManager& ui = Ui();
    main.cash = 3e4;
    ui.BallUpgradePanelOpen();
    // The check at 2 s: the detail tip, with arrow 5 over the upgrade panel's top row.
    RunSeconds(2.1);
    EXPECT_EQ(ui.tipPanelText->text, GetEngine().GetLocalization().Get(29));
    EXPECT_NE(ui.tipPanelText->text, "29");
    EXPECT_TRUE(ArrowShown(5));
    RunSeconds(2.0);
    EXPECT_TRUE(ui.tipPanel->IsOpen());
    // Opening the detail window hides the arrow; the tip stops coming back.
    ui.BallDetailPanelOpen();
    EXPECT_FALSE(ArrowShown(5));
    ui.BallDetailPanelClose();
    ui.TipPanelClose();
    RunSeconds(8.0);
    EXPECT_FALSE(ui.tipPanel->IsOpen());
    EXPECT_FALSE(ArrowShown(5));
}

TEST_F(HelpWindowsTest, TheArrowsStandOverTheirControlsAndShowAsTheHelpRoutineSays) {
    game::Main& main = GetMain();
    ASSERT_EQ(main.tipArrow.size(), 8u);
    for (std::size_t arrow : {0u, 6u}) {
        EXPECT_EQ(main.tipArrow[arrow], nullptr) << arrow;
    }
    for (std::size_t arrow : {1u, 2u, 3u, 4u, 5u, 7u}) {
        ASSERT_NE(main.tipArrow[arrow], nullptr) << arrow;
        EXPECT_FALSE(ArrowShown(arrow)) << arrow;
    }

    // The tab arrows stand over the centres of the ball, card and prestige tabs.
    struct TabArrow {
        std::size_t arrow;
        std::size_t tab;  // 0 balls, 1 cards, 3 prestige
    };
    for (const TabArrow& c : {TabArrow{7, 0}, TabArrow{3, 1}, TabArrow{4, 3}}) {
        SCOPED_TRACE(c.tab);
        ASSERT_NE(Ui().bottomButtonImage[c.tab], nullptr);
        const auto* tabRect =
            Ui().bottomButtonImage[c.tab]->GetGameObject().GetComponent<engine::RectTransform>();
        const auto* arrowRect = main.tipArrow[c.arrow]->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(arrowRect->anchorMin.x, (tabRect->anchorMin.x + tabRect->anchorMax.x) * 0.5f);
    }

    // At 2 s: the ball tab's arrow once the world is worth 60; the ball panel hides it.
    main.cash = 60.0;
    RunSeconds(2.1);
    EXPECT_TRUE(ArrowShown(7));
    Ui().BallUpgradePanelOpen();
    EXPECT_FALSE(ArrowShown(7));
    Ui().BallUpgradePanelClose();

    // At 6 s: level 6 brings the card tab's arrow, which comes back at every check until the card window
    // has been opened once.
    main.currentLevel = 6.0;
    RunSeconds(4.0);
    EXPECT_TRUE(ArrowShown(3));
    main.tipArrow[3]->SetActive(false);
    RunSeconds(4.0);
    EXPECT_TRUE(ArrowShown(3));
    main.tipBool[3] = true;
    main.tipArrow[3]->SetActive(false);
    RunSeconds(4.0);
    EXPECT_FALSE(ArrowShown(3));
}

TEST_F(HelpWindowsTest, TheAdBoostButtonAndTheStarterPackIconAppearFromTheirLevels) {
    game::Main& main = GetMain();
    engine::GameObject* adBoost = main.boosts->adBoostMainButtonObject;
    engine::GameObject* starterPack = Ui().starterPackAdTopIconObject;
    ASSERT_NE(adBoost, nullptr);
    ASSERT_NE(starterPack, nullptr);
    EXPECT_FALSE(adBoost->ActiveInHierarchy());
    EXPECT_FALSE(starterPack->ActiveInHierarchy());

    main.currentLevel = 4.0;
    RunSeconds(2.1);
    EXPECT_TRUE(adBoost->ActiveInHierarchy());
    EXPECT_TRUE(ArrowShown(1));
    EXPECT_FALSE(starterPack->ActiveInHierarchy());
    EXPECT_EQ(main.boosts->adBoostMainBottomText->text, GetEngine().GetLocalization().Get(53));

    main.currentLevel = 30.0;
    RunSeconds(4.0);
    EXPECT_TRUE(starterPack->ActiveInHierarchy());

    // Their windows are not in the scene yet: a click changes nothing on screen.
    adBoost->GetComponent<engine::Button>()->Click();
    starterPack->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(adBoost->ActiveInHierarchy());
    EXPECT_TRUE(starterPack->ActiveInHierarchy());

    main.starterPackUnlockedBool = true;
    RunSeconds(4.0);
    EXPECT_FALSE(starterPack->ActiveInHierarchy());
}

TEST_F(HelpWindowsTest, TheRatePromptOpensOnItsDaysAndItsButtonsCloseItOrEndThePrompts) {
    game::Main& main = GetMain();
    game::UIManager& ui = Ui();
    ASSERT_NE(ui.rateGamePanel, nullptr);
    main.prestige->prestigeCount = 1;
    main.cash = 2e5;
    GetEngine().GetSettings().SetString(game::UIManager::kStorePageSetting, "https://store.example/quarrex");

    // The first eligible check opens it; its close button only closes it.
    RunSeconds(2.1);
    ASSERT_TRUE(ui.rateGamePanel->IsOpen());
    EXPECT_TRUE(ui.rateGamePanel->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(main.rateGameRequestInt, 1);
    Click(*ui.rateGamePanel, "CloseButton");
    EXPECT_FALSE(ui.rateGamePanel->IsOpen());
    EXPECT_FALSE(main.rateGameBetaBool);

    // Two days later it comes again, not an hour before.
    GetClock().Advance(TimeSpan::FromHours(47));
    RunSeconds(4.0);
    EXPECT_FALSE(ui.rateGamePanel->IsOpen());
    GetClock().Advance(TimeSpan::FromHours(1));
    RunSeconds(4.0);
    ASSERT_TRUE(ui.rateGamePanel->IsOpen());
    EXPECT_EQ(main.rateGameRequestInt, 2);

    // Its rate button ends the prompts and names the store page from the settings.
    engine::LogCapture log;
    Click(*ui.rateGamePanel, "RateButton");
    EXPECT_FALSE(ui.rateGamePanel->IsOpen());
    EXPECT_TRUE(main.rateGameBetaBool);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Store page: https://store.example/quarrex"));
    GetClock().Advance(TimeSpan::FromDays(30));
    RunSeconds(4.0);
    EXPECT_FALSE(ui.rateGamePanel->IsOpen());
    EXPECT_EQ(main.rateGameRequestInt, 2);
}

TEST_F(HelpWindowsTest, TheRateButtonTakesOnlyAnHttpsStorePage) {
    game::UIManager& ui = Ui();
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        GetEngine().GetSettings().SetString(game::UIManager::kStorePageSetting, address);
        GetMain().rateGameBetaBool = false;
        ui.RateGamePanelOpen();
        engine::LogCapture log;
        Click(*ui.rateGamePanel, "RateButton");
        EXPECT_TRUE(GetMain().rateGameBetaBool);
        EXPECT_FALSE(ui.rateGamePanel->IsOpen());
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Store page"), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No https store page address is set"));
    }
}

}  // namespace
