// The notice windows on the real scene: the shield-brick explanation freezes the game until its button
// closes it; the skill-effects hint shows once; the clock-cheat window closes with its button; the loading
// screen covers the first frame only; the save toasts show for a second; the unlock notice shows its
// message, also after a reload; the ball-prestige pop-up shows a bought prestige's result.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TimeSpan.h"
#include "engine/Transform.h"
#include "online/TournamentManager.h"
#include "persistence/LocalDataManager.h"
#include "persistence/SaveLoad.h"
#include "playfield/BallData.h"
#include "playfield/Stages.h"
#include "progression/Prestige.h"
#include "sdk/LocalGameServices.h"
#include "support/GameSceneFixture.h"
#include "support/TempDataFolder.h"
#include "support/descendants.h"
#include "ui/InGameNotifications.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

using testsupport::FindDescendant;

// Holds the helpers the notice tests share. Clicks call the Button component directly and pass no
// pointer position, so a test sees the handler's effect at once, without running a frame.
class NoticeWindowsTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game
    }

    UIManager& Ui() { return *GetMain().uiManager; }
    std::string Term(int term) { return GetEngine().GetLocalization().Get(term); }
    // Frames run at 60 to the second. Adding 0.5 rounds to the nearest frame, so a product that
    // lands just under a whole number is not cut down: 0.9 s gives 54 frames and 2.1 s gives 126.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A missing label yields a readable placeholder instead of an assertion, so the helper can
    // stand inside EXPECT_EQ and the failure message names the label that was not found.
    static std::string TextOf(engine::GameObject& root, std::string_view label) {
        engine::GameObject* object = FindDescendant(root, label);
        if (object == nullptr || object->GetComponent<engine::Text>() == nullptr) {
            return "<no label " + std::string(label) + ">";
        }
        return object->GetComponent<engine::Text>()->text;
    }
    // The ASSERT macros return from this helper only, so after a failed click the calling test
    // still goes on to its next line.
    static void Click(engine::GameObject& root, std::string_view button) {
        engine::GameObject* object = FindDescendant(root, button);
        ASSERT_NE(object, nullptr) << button;
        ASSERT_NE(object->GetComponent<engine::Button>(), nullptr) << button;
        ASSERT_TRUE(object->ActiveInHierarchy()) << button;
        object->GetComponent<engine::Button>()->Click();
    }
    // An open window can still be invisible under an inactive parent, hence the check of the whole
    // hierarchy. A null window counts as not shown, which lets tests pass a pointer they have not
    // checked.
    static bool Shown(const Window* window) {
        return window != nullptr && window->IsOpen() && window->GetGameObject().ActiveInHierarchy();
    }
};

TEST_F(NoticeWindowsTest, TheFirstShieldStageFreezesTheGameUntilTheExplanationIsClosed) {
    Main& main = GetMain();
    Stages& stages = *main.stages;
    // A save with a prestige and the shield flag unset, at a level where 6 % of the bricks get a shield.
    main.prestige->prestigeCount = 1;
    stages.shieldBrickFirstTimeBool = false;
    main.currentLevel = 30000.0;
    // One build may deal no shield at all, so the stage is built again until at least one brick
    // has one. The limit of 40 ends the loop if none ever comes, and the assertion after it then
    // stops the test.
    for (int build = 0; build < 40 && stages.shieldBricksSpawned == 0; ++build) {
        // Set before each build, so that every pass asks for the same stage whatever the build
        // before left in the field.
        stages.stageSelectInt = 4;
        stages.SetStage();
    }
    ASSERT_GE(stages.shieldBricksSpawned, 1);
    RunFrames(3);  // the end of the set-up

    Window* panel = Ui().shieldBrickPanel;
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(TextOf(panel->GetGameObject(), "Title"), Term(901));
    EXPECT_EQ(TextOf(panel->GetGameObject(), "Text"), Term(902));
    EXPECT_EQ(GetTime().TimeScale(), 0.0f);
    // With the time scale at 0 the frames still run but add nothing to game time, so the two
    // readings can be compared for exact equality. The 300 frames also show that the window does
    // not close by itself.
    const double frozenAt = GetTime().GameTime();
    RunSeconds(5.0);
    EXPECT_EQ(GetTime().GameTime(), frozenAt);
    EXPECT_TRUE(panel->IsOpen());

    Click(panel->GetGameObject(), "CloseButton");
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(GetTime().TimeScale(), 1.0f);
    RunSeconds(1.0);
    // Sixty frames should add about one second. The bound of 0.9 leaves room for rounding and for
    // a frame at the edge.
    EXPECT_GT(GetTime().GameTime(), frozenAt + 0.9);

    // Shown once: the next shield stage goes on without it.
    EXPECT_TRUE(stages.shieldBrickFirstTimeBool);
    stages.SetStage();
    RunFrames(3);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(GetTime().TimeScale(), 1.0f);
}

TEST_F(NoticeWindowsTest, TheSkillEffectsHintShowsOnceAndWaitsWhileThereIsNoWindow) {
    Main& main = GetMain();
    Window* warning = main.DisableSkillsEffectsWarning;
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->IsOpen());

    // Without its window the hint has not shown and stays due.
    main.DisableSkillsEffectsWarning = nullptr;
    // With the pointer null the call must leave the flag set. If it were cleared here, the hint
    // would be used up without the player having seen it.
    Ui().WarningSkillsEffectsOpen();
    EXPECT_TRUE(main.ShowWarningDisableEffects);
    main.DisableSkillsEffectsWarning = warning;

    // The same call with the window back in place opens it and clears the flag, and the cleared
    // flag is what keeps the third call below from opening it again.
    Ui().WarningSkillsEffectsOpen();
    ASSERT_TRUE(Shown(warning));
    EXPECT_FALSE(main.ShowWarningDisableEffects);
    EXPECT_EQ(TextOf(warning->GetGameObject(), "Text"), Term(905));
    Click(warning->GetGameObject(), "CloseButton");
    EXPECT_FALSE(warning->IsOpen());

    Ui().WarningSkillsEffectsOpen();
    EXPECT_FALSE(warning->IsOpen());
}

TEST_F(NoticeWindowsTest, TheSecondClockCheatOfATournamentShowsTheCheatWindowUntilItIsClosed) {
    Main& main = GetMain();
    TournamentManager& tournament = *main.tournamentManager;
    tournament.tournamentPlay = true;
    // One backward step is already on the count, so the one provoked below is the second.
    main.clockNegativeCountThisTournament = 1;
    // A last-seen time one minute ahead of the clock looks to IdleCalcs as if the clock had been
    // turned back.
    main.oldDate = GetClock().Now() + engine::TimeSpan::FromMinutes(1);
    main.IdleCalcs();

    Window* panel = tournament.clockCheatPanel;
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(TextOf(panel->GetGameObject(), "Title"), Term(906));
    EXPECT_EQ(TextOf(panel->GetGameObject(), "Text"), Term(907));
    Click(panel->GetGameObject(), "CloseButton");
    EXPECT_FALSE(panel->IsOpen());
}

// The fixture's first frame has already loaded; a reloaded scene shows the screen from its creation until
// its own load is done.
TEST_F(NoticeWindowsTest, TheLoadingScreenCoversTheSceneUntilTheFirstLoadIsDone) {
    EXPECT_FALSE(Ui().loadingScreen->ActiveSelf());
    GetScene().Reload();
    RunFrames(1);  // the reload, at the end of this frame
    // Fetched again through Ui() because the reload builds the scene anew; a pointer taken before
    // it would belong to the old scene.
    engine::GameObject* screen = Ui().loadingScreen;
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->ActiveInHierarchy());
    EXPECT_EQ(TextOf(*screen, "Text"), Term(909));
    // This is the new scene's first frame, in which its load completes and the screen goes away.
    RunFrames(1);
    EXPECT_FALSE(Ui().loadingScreen->ActiveSelf());
}

TEST_F(NoticeWindowsTest, AManualSaveShowsBothToastsForOneSecond) {
    testsupport::TempDataFolder folder;
    SaveLoad& saveLoad = *GetMain().saveLoad;
    LocalDataManager& files = *saveLoad.localDataManager;
    // All three save paths are turned to the temporary folder before saving, so the test writes
    // none of its files to the usual place.
    files.normalPath = folder.Path() / LocalDataManager::NORMAL_SAVE_LOCATION;
    files.backupPath = folder.Path() / LocalDataManager::BACKUP_SAVE_LOCATION;
    files.emergencyPath = folder.Path() / LocalDataManager::EMERGENCY_SAVE_LOCATION;
    std::optional<sdk::SignInStatus> signIn;
    // The cloud toast is expected as well, so the player is signed in first. The answer comes
    // through a callback while frames run, and the test goes on only once it reads Success.
    Services().LocalGameServicesStandIn().Authenticate([&](sdk::SignInStatus status) { signIn = status; });
    RunFrames(2);
    ASSERT_EQ(signIn, sdk::SignInStatus::Success);

    engine::GameObject* toasts[] = {saveLoad.SaveText_Object, saveLoad.SaveInCloudText_Object};
    for (engine::GameObject* toast : toasts) {
        ASSERT_NE(toast, nullptr);
        EXPECT_FALSE(toast->ActiveSelf());
    }
    saveLoad.Save(true);
    // In the same order as the toasts array: 910 belongs to the local save's toast and 911 to the
    // cloud's.
    const int terms[] = {910, 911};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(toasts[i]->ActiveInHierarchy()) << i;
        EXPECT_EQ(TextOf(*toasts[i], "Text"), Term(terms[i]));
    }
    // 54 frames and then 12 more bracket the one-second mark: both toasts are still up at 0.9 s
    // and gone at 1.1 s.
    RunSeconds(0.9);
    EXPECT_TRUE(toasts[0]->ActiveSelf());
    EXPECT_TRUE(toasts[1]->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(toasts[0]->ActiveSelf());
    EXPECT_FALSE(toasts[1]->ActiveSelf());
}

TEST_F(NoticeWindowsTest, TheUnlockNoticeShowsItsMessageAlsoAfterASceneReload) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Asked for in each round, since the reload at the end of round 0 replaces the scene the
        // first instance belonged to.
        InGameNotifications* notifications = InGameNotifications::Instance();
        ASSERT_NE(notifications, nullptr);
        notifications->OpenUnlockNotification("Prestige once!");
        Window* window = notifications->UnlockPrerequisites_Window.Get();
        ASSERT_TRUE(Shown(window));
        EXPECT_EQ(notifications->UnlockPrerequisites_Text.Get()->text, "Prestige once!");
        RunSeconds(2.1);
        EXPECT_FALSE(window->IsOpen());

        GetScene().Reload();
        // The reload happens at the end of this frame, so round 1 opens its notice before the new
        // scene has run a frame of its own.
        RunFrames(1);
    }
}

TEST_F(NoticeWindowsTest, ABallPrestigeShowsItsResultForEightSeconds) {
    Main& main = GetMain();
    UIManager& ui = Ui();
    main.cash = 1e30;
    main.ballSpeedLevel[0] = 40;
    // The level was written straight into the array, so the stats are recalculated before the
    // panel opens and before the power is read as the value to compare with.
    main.BallsStatCalc();
    ui.BallUpgradePanelOpen();
    ASSERT_TRUE(ui.ballPrestigeButtonObject[0]->ActiveSelf());
    const double powerBefore = main.ballPower[0];

    ui.ballPrestigeButton[0]->Click();
    ASSERT_EQ(main.ballPrestigeInt[0], 1);
    Window* popUp = ui.prestigePanelPopUpPanel;
    ASSERT_TRUE(Shown(popUp));
    EXPECT_EQ(ui.prestigePanelPopUpBallNumberText->text, main.ballData->ballName[0]);
    EXPECT_EQ(ui.prestigePanelPopUpBallPrestigeLvText->text, "Prestige Lv 1");
    EXPECT_EQ(ui.prestigePanelPopUpBallImage->sprite, "ball/0/0");
    EXPECT_NE(ui.prestigePanelPopUpBallValueBeforeText->text, ui.prestigePanelPopUpBallValueAfterText->text);
    EXPECT_GT(main.ballPower[0], powerBefore);
    EXPECT_NE(ui.prestigePanelPopUpTimeBeforeText->text, ui.prestigePanelPopUpTimeAfterText->text);
    // The rect must be the pop-up's own, because the position check further down moves the window
    // through it.
    EXPECT_EQ(ui.BallPrestigePopUpRect, popUp->GetGameObject().GetComponent<engine::RectTransform>());

    // 474 frames, then 12 more: still open at 7.9 s, closed at 8.1 s.
    RunSeconds(7.9);
    EXPECT_TRUE(popUp->IsOpen());
    RunSeconds(0.2);
    EXPECT_FALSE(popUp->IsOpen());

    // Its close button ends it early; without interface animations a pop-up left off its place is put back.
    main.uiAnimationActive = false;
    ui.BallPrestigePopUpRect->anchoredPosition.x = 500.0f;
    // Started directly, without buying another prestige. With animations off nothing slides the
    // window in, so the start itself has to bring x back from 500 to the rest position.
    ui.BallPrestigePopUpStart();
    ASSERT_TRUE(popUp->IsOpen());
    EXPECT_EQ(ui.BallPrestigePopUpRect->anchoredPosition.x, UIManager::kBallPrestigePopUpRestX);
    Click(popUp->GetGameObject(), "CloseButton");
    EXPECT_FALSE(popUp->IsOpen());
}

}  // namespace
}  // namespace game
