// The prestige panels on the real scene, worked through their controls: bottom tab 3 toggles the badge
// panel; the badge tiles show level, benefit and price, "Max" with a disabled control at the most level;
// the badge choice shows "Prestige once!" before the first prestige and then the two offers; the detail
// panel's gate (world value, running challenge, tournament, 49 gems) and its 2 s refresh; a prestige and a
// double prestige through their confirmations; the lock states of the prestige window's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "goals/Challenge.h"
#include "online/TournamentManager.h"
#include "progression/BadgeNumbers.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/SkillData.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "support/descendants.h"
#include "ui/InGameNotifications.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

using testsupport::FindDescendant;

// Works the panels through their buttons. A click runs its handler at once, so most checks follow
// directly; frames are run only where something needs time, such as the timed refresh or a
// prestige.
class PrestigePanelsTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // a new game
        // Closed up front so that the rating window is not open while the tests work the prestige
        // panels.
        Ui().rateGamePanel->Close(false);
    }

    Prestige& GetPrestige() { return *GetMain().prestige; }
    UIManager& Ui() { return *GetMain().uiManager; }

    static engine::GameObject& Root(Window* window) { return window->GetGameObject(); }
    // Clicks a control as the player can: it must be shown and usable.
    static void Click(engine::GameObject& root, std::string_view name) {
        // Each assertion returns from this helper only, so a failed click is reported under the
        // control's name while the calling test carries on.
        engine::GameObject* object = FindDescendant(root, name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->ActiveInHierarchy()) << name;
        engine::Button* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->interactable) << name;
        button->Click();
    }
    static bool Shown(const Window* window) {
        return window != nullptr && window->IsOpen() && window->GetGameObject().ActiveInHierarchy();
    }
    engine::GameObject& BottomBar() { return *Ui().bottomBarObject; }

    // The world value counts the cash in hand together with what was spent in this world on balls,
    // speed and power. With the three spending arrays emptied, the cash alone makes up the wanted
    // value.
    void SetWorldValue(double worldValue) {
        Main& main = GetMain();
        main.cashSpentOnNewBallsThisWorld.fill(0.0);
        main.cashSpentOnSpeedUpgradesThisWorld.fill(0.0);
        main.cashSpentOnPowerUpgradesThisWorld.fill(0.0);
        main.cash = worldValue;
    }
    // Expects the badge panel to be closed. The bottom tab toggles it, so with the panel already
    // open the first click would close it and the second would find its button hidden.
    void OpenDetailPanel() {
        Click(BottomBar(), "BottomButton Prestige");
        Click(Root(GetPrestige().prestigePanel), "PrestigeButton");
        ASSERT_TRUE(Shown(GetPrestige().prestigeDetailPanel));
    }
};

TEST_F(PrestigePanelsTest, TheBottomTabTogglesTheBadgePanel) {
    Prestige& prestige = GetPrestige();
    Click(BottomBar(), "BottomButton Prestige");
    EXPECT_TRUE(Shown(prestige.prestigePanel));
    EXPECT_EQ(Ui().bottomButtonInnerImage[3]->color, Ui().bottomButtonActiveColor);
    EXPECT_EQ(prestige.prestigeCurrencyText->text, "0");
    Click(BottomBar(), "BottomButton Prestige");
    EXPECT_FALSE(prestige.prestigePanel->IsOpen());
    EXPECT_EQ(Ui().bottomButtonInnerImage[3]->color, Ui().bottomButtonInactiveColor);

    // The tab has closed the panel again by now, so this click opens it a third time to try the
    // panel's own close button.
    Click(BottomBar(), "BottomButton Prestige");
    Click(Root(prestige.prestigePanel), "CloseButton");
    EXPECT_FALSE(prestige.prestigePanel->IsOpen());
}

TEST_F(PrestigePanelsTest, BadgeTilesShowOwnedBadgesAndMaxAtTheMostLevel) {
    Prestige& prestige = GetPrestige();
    Main& main = GetMain();
    prestige.prestigeRewardUnlockedBool[kBadgeBallSpeed] = true;
    prestige.prestigeRewardLevel[kBadgeBallSpeed] = 20;  // its most
    prestige.prestigeRewardUnlockedBool[kBadgeBallPower] = true;
    prestige.prestigeRewardLevel[kBadgeBallPower] = 1;
    // The badge fields were written directly, so this call brings the tiles and benefits in line
    // with them before the panel is opened.
    prestige.PrestigeInitialization();
    // Far more than any price checked here, so the disabled control of the speed badge can only
    // come from its level and not from a lack of points.
    main.PrestigeCurrencyDouble = 1e9;
    Click(BottomBar(), "BottomButton Prestige");

    EXPECT_TRUE(prestige.prestigeTileObject[kBadgeBallSpeed]->ActiveSelf());
    EXPECT_TRUE(prestige.prestigeTileObject[kBadgeBallPower]->ActiveSelf());
    // This badge was never unlocked, so its tile stays hidden beside the two owned ones.
    EXPECT_FALSE(prestige.prestigeTileObject[kBadgeExtraBalls]->ActiveSelf());
    EXPECT_FALSE(prestige.noBadgesTextObject->ActiveSelf());
    EXPECT_EQ(prestige.prestigeBonusUpgradeLevelText[kBadgeBallSpeed]->text, "Lv. 20");
    EXPECT_EQ(prestige.prestigeBonusUpgradeCostText[kBadgeBallSpeed]->text, "Max");
    EXPECT_FALSE(prestige.prestigeBonusUpgradeButton[kBadgeBallSpeed]->interactable);
    EXPECT_EQ(prestige.prestigeBonusBenefitText[kBadgeBallSpeed]->text,
              GetEngine().GetLocalization().Get(64) + " x3.30");
    EXPECT_EQ(prestige.prestigeBonusUpgradeCostText[kBadgeBallPower]->text, "5");
    EXPECT_TRUE(prestige.prestigeBonusUpgradeButton[kBadgeBallPower]->interactable);

    // Raising badge 1 through its tile.
    Click(*prestige.prestigeTileObject[kBadgeBallPower], "UpgradeButton");
    // The step from level 1 to 2 costs the 5 shown on the tile, which takes the balance from
    // 1000000000 to 999999995.
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeBallPower], 2);
    EXPECT_EQ(prestige.prestigeBonusUpgradeLevelText[kBadgeBallPower]->text, "Lv. 2");
    EXPECT_EQ(prestige.prestigeCurrencyText->text, "999999995");

    // A balance below the price disables the control.
    main.PrestigeCurrencyDouble = 3.0;
    prestige.PrestigePanelUpdate();
    EXPECT_FALSE(prestige.prestigeBonusUpgradeButton[kBadgeBallPower]->interactable);

    // The tile's icon shows the badge's information.
    Click(*prestige.prestigeTileObject[kBadgeBallPower], "Icon");
    EXPECT_TRUE(Shown(prestige.prestigeBadgeInfoPanel));
    // The owned level over the most this badge can reach, which is 60 here against 20 for the
    // speed badge.
    EXPECT_EQ(prestige.prestigeBadgeInfoLevelText->text, "2/60");
    EXPECT_EQ(prestige.prestigeBadgeInfoBenefitPerLevelText->text, "+.20");
    Click(Root(prestige.prestigeBadgeInfoPanel), "CloseButton");
    EXPECT_FALSE(prestige.prestigeBadgeInfoPanel->IsOpen());
}

TEST_F(PrestigePanelsTest, WithoutABadgeTheBadgePanelSaysWhereBadgesComeFrom) {
    // A new game owns no badge, so opening the panel is enough to bring up the text.
    Click(BottomBar(), "BottomButton Prestige");
    EXPECT_TRUE(GetPrestige().noBadgesTextObject->ActiveInHierarchy());
}

TEST_F(PrestigePanelsTest, TheBadgeChoiceWaitsForTheFirstPrestigeThenOffersTwoBadges) {
    Prestige& prestige = GetPrestige();
    Main& main = GetMain();
    Click(BottomBar(), "BottomButton Prestige");
    Click(Root(prestige.prestigePanel), "NewBadgeButton");
    // Before the first prestige the button opens no choice and sends its message through the
    // shared notification window instead.
    EXPECT_FALSE(prestige.prestigeRewardPanel->IsOpen());
    EXPECT_EQ(InGameNotifications::Instance()->UnlockPrerequisites_Text->text, "Prestige once!");

    prestige.prestigeCount = 1;
    // One point short of the price: the choice still opens and shows both offers, but the buy
    // button is disabled.
    main.PrestigeCurrencyDouble = 2.0;  // the first badge costs 3
    Click(Root(prestige.prestigePanel), "NewBadgeButton");
    ASSERT_TRUE(Shown(prestige.prestigeRewardPanel));
    EXPECT_EQ(prestige.prestigeRewardNameText[0]->text, prestige.prestigeRewardName[0]);
    EXPECT_EQ(prestige.prestigeRewardNameText[1]->text, prestige.prestigeRewardName[1]);
    EXPECT_EQ(prestige.prestigeRewardCostText->text, "3");
    EXPECT_FALSE(prestige.prestigeRewardButtons[0]->interactable);
    Click(Root(prestige.prestigeRewardPanel), "CloseButton");

    // The choice was closed above and is opened again, so that it shows its offers for the new
    // balance.
    main.PrestigeCurrencyDouble = 10.0;
    Click(Root(prestige.prestigePanel), "NewBadgeButton");
    // The second tile offers the badge at index 1, the ball-power one. Buying it closes the
    // choice, shows its tile in the badge panel and leaves 10 - 3 = 7 points.
    Click(*prestige.prestigeRewardTileObject[1], "BuyButton");
    EXPECT_TRUE(prestige.prestigeRewardUnlockedBool[kBadgeBallPower]);
    EXPECT_FALSE(prestige.prestigeRewardPanel->IsOpen());
    EXPECT_TRUE(prestige.prestigeTileObject[kBadgeBallPower]->ActiveSelf());
    EXPECT_EQ(prestige.prestigeCurrencyText->text, "7");

    // Every badge owned: no offer, the all-owned text, no price.
    prestige.prestigeRewardUnlockedBool.fill(true);
    prestige.prestigeRewardLevel.fill(1);
    prestige.PrestigeInitialization();
    Click(Root(prestige.prestigePanel), "NewBadgeButton");
    EXPECT_FALSE(prestige.prestigeRewardTileObject[0]->ActiveSelf());
    EXPECT_FALSE(prestige.prestigeRewardTileObject[1]->ActiveSelf());
    EXPECT_TRUE(prestige.allRoomsUnlockedTextObject->ActiveSelf());
    EXPECT_FALSE(prestige.prestigeRewardCostText->GetGameObject().ActiveSelf());
}

TEST_F(PrestigePanelsTest, TheDetailPanelGatesThePrestige) {
    Prestige& prestige = GetPrestige();
    Main& main = GetMain();
    // Enough gems for a double prestige, so that in the first part the world value alone keeps
    // both buttons disabled.
    main.gems = 100;
    // One below ten million. The panel already names a reward of 10 for it, yet the gate stays
    // shut: a reward on show does not mean that the prestige is open.
    SetWorldValue(9'999'999.0);
    OpenDetailPanel();
    EXPECT_EQ(prestige.prestigeDetailTotalRewardText->text, "10");
    EXPECT_FALSE(prestige.prestigeDetailPrestigeButton->interactable);
    EXPECT_FALSE(prestige.prestigeDetailDoublePrestigeButton->interactable);
    EXPECT_TRUE(prestige.prestigeDetailWorldRequirementTextObject->ActiveSelf());

    SetWorldValue(5e7);
    // Called directly so that the test need not wait for the panel's own two-second refresh.
    prestige.PrestigeDetailPanelUpdate();
    EXPECT_EQ(prestige.prestigeDetailWorldValueText->text.front(), '$');
    EXPECT_EQ(prestige.prestigeDetailBaseRewardText->text, "13");
    EXPECT_EQ(prestige.prestigeDetailBonusText->text, "0");
    EXPECT_TRUE(prestige.prestigeDetailPrestigeButton->interactable);
    EXPECT_TRUE(prestige.prestigeDetailDoublePrestigeButton->interactable);
    EXPECT_FALSE(prestige.prestigeDetailWorldRequirementTextObject->ActiveSelf());

    // The world value stays at 5e7 for all rows, so each row tests the other conditions. A running
    // challenge or tournament blocks both buttons even with 100 gems. Gems matter to the double
    // prestige alone: 49 are too few and 50 are enough.
    const struct {
        bool challenge;
        bool tournament;
        int gems;
        bool single;
        bool twice;
    } cases[] = {
        {true, false, 100, false, false},
        {false, true, 100, false, false},
        {false, false, 49, true, false},
        {false, false, 50, true, true},
    };
    for (const auto& c : cases) {
        main.challenge->challengeActiveBool = c.challenge;
        main.tournamentManager->tournamentPlay = c.tournament;
        main.gems = c.gems;
        prestige.PrestigeDetailPanelUpdate();
        EXPECT_EQ(prestige.prestigeDetailPrestigeButton->interactable, c.single) << c.gems;
        EXPECT_EQ(prestige.prestigeDetailDoublePrestigeButton->interactable, c.twice) << c.gems;
    }

    main.gems = 49;
    // Opened directly, because with 49 gems the detail panel's button is disabled and Click would
    // refuse it. The last row left no challenge or tournament running, so the gems alone disable
    // the confirmation's own Yes button.
    prestige.DoublePrestigePanelOpen();
    EXPECT_FALSE(prestige.doublePrestigePanelYesButton->interactable);
}

TEST_F(PrestigePanelsTest, TheDetailPanelShowsItsNoticesAndRefreshesEveryTwoSeconds) {
    Prestige& prestige = GetPrestige();
    Main& main = GetMain();
    // A running challenge blocks the prestige but not the display: the panel still opens, shows
    // its notice and names the 13 points.
    main.challenge->challengeActiveBool = true;
    SetWorldValue(5e7);
    OpenDetailPanel();
    EXPECT_TRUE(prestige.prestigeDetailChallengeActiveTextObject->ActiveSelf());
    EXPECT_FALSE(prestige.prestigeDetailTournamentActiveTextObject->ActiveSelf());
    EXPECT_EQ(prestige.prestigeDetailTotalRewardText->text, "13");

    main.prestigePackUnlockedBool = true;
    // 125 frames, five more than two seconds, so one timed refresh surely falls within them.
    // Nothing else updates the panel here, which makes the jump from 13 to 26 the work of that
    // refresh, with the pack doubling the reward.
    RunFrames(2 * 60 + 5);
    EXPECT_EQ(prestige.prestigeDetailTotalRewardText->text, "26");
    Click(Root(prestige.prestigeDetailPanel), "CloseButton");
    EXPECT_FALSE(prestige.prestigeDetailPanel->IsOpen());

    // The badge panel stayed open beneath the detail panel, so its button can be clicked without
    // going through the bottom tab again.
    Click(Root(prestige.prestigePanel), "PrestigeButton");
    EXPECT_TRUE(prestige.prestigePackIconObject->ActiveSelf());
    EXPECT_EQ(prestige.prestigeDetailBonusText->color, prestige.greenTextColor);
}

TEST_F(PrestigePanelsTest, APrestigeAndADoublePrestigeThroughTheirConfirmations) {
    Prestige& prestige = GetPrestige();
    Main& main = GetMain();
    // 70 gems pay for one double prestige at 50 and leave the 20 checked at the end.
    main.gems = 70;
    // Well above 1, so that the return to level 1 after the prestige can be seen.
    main.currentLevel = 300.0;
    SetWorldValue(5e7);  // 13 points
    OpenDetailPanel();
    Click(Root(prestige.prestigeDetailPanel), "PrestigeButton");
    ASSERT_TRUE(Shown(prestige.prestigeAreYouSurePanel));
    Click(Root(prestige.prestigeAreYouSurePanel), "NoButton");
    EXPECT_FALSE(prestige.prestigeAreYouSurePanel->IsOpen());
    // Refusing closes the confirmation alone. The detail panel has to stay open, since the next
    // click needs its button to be shown.
    EXPECT_EQ(prestige.prestigeCount, 0);

    Click(Root(prestige.prestigeDetailPanel), "PrestigeButton");
    Click(Root(prestige.prestigeAreYouSurePanel), "YesButton");
    // Gives the prestige a few frames to finish before its results are read.
    RunFrames(12);
    EXPECT_EQ(prestige.prestigeCount, 1);
    EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, 13.0);
    EXPECT_EQ(main.currentLevel, 1.0);
    EXPECT_FALSE(prestige.prestigeAreYouSurePanel->IsOpen());
    EXPECT_FALSE(prestige.prestigeDetailPanel->IsOpen());
    EXPECT_TRUE(Shown(prestige.prestigePanel));
    EXPECT_EQ(prestige.prestigeCurrencyText->text, "13");

    // The world value is set up afresh after the prestige, so that the second reward starts from
    // the same 13 points as the first.
    SetWorldValue(5e7);
    Click(Root(prestige.prestigePanel), "PrestigeButton");
    Click(Root(prestige.prestigeDetailPanel), "DoublePrestigeButton");
    ASSERT_TRUE(Shown(prestige.doublePrestigePanel));
    // Twice the 13 points of a single prestige.
    EXPECT_EQ(prestige.doublePrestigeBonusText->text, "26");
    Click(Root(prestige.doublePrestigePanel), "YesButton");
    RunFrames(12);
    // A double prestige raises the count by one, from 1 to 2, although it pays double: 13 + 26 =
    // 39 points.
    EXPECT_EQ(prestige.prestigeCount, 2);
    EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, 39.0);
    EXPECT_EQ(main.gems, 20);
    EXPECT_FALSE(prestige.doublePrestigePanel->IsOpen());
    EXPECT_FALSE(prestige.prestigeDetailPanel->IsOpen());
}

TEST_F(PrestigePanelsTest, ThePrestigeWindowsButtonsUnlockWithProgress) {
    Prestige& prestige = GetPrestige();
    UIManager& ui = Ui();
    const engine::Localization& localization = GetEngine().GetLocalization();
    Click(BottomBar(), "BottomButton Prestige");
    EXPECT_EQ(ui.SkillsTreeButton_Text->text, localization.Get(443));
    EXPECT_EQ(ui.AchievementsButton_Text->text, localization.Get(647));
    // A locked button shows its padlock and hides its label; unlocking swaps the two. The checks
    // below follow these pairs.
    EXPECT_TRUE(ui.NewBadgePadlock_Image->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ui.NewBadgeText_Text->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ui.SkillsTreePadlock_Image->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ui.SkillsTreeButton_Text->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ui.PowerMapPadlock_Image->GetGameObject().ActiveSelf());

    // A skill owned unlocks the skill tree alone.
    SkillsManager& skills = *SkillsManager::Instance();
    // The two lists run in parallel, a skill and its level at the same index, so an entry goes
    // into both. An empty skill at level 0 is enough to count as owned.
    skills.PurchasedSkills->List.push_back(std::make_shared<SkillData>());
    skills.PurchasedSkills->LevelsList.push_back(0);
    // The panel does not watch these fields; after a direct change the padlocks follow only once
    // it is updated.
    ui.UpdatePrestigePanel();
    EXPECT_FALSE(ui.SkillsTreePadlock_Image->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ui.NewBadgePadlock_Image->GetGameObject().ActiveSelf());

    prestige.prestigeCount = 1;
    // Set together with the prestige count, so that a single update releases both the badge and
    // the power-map padlock.
    GetMain().powerMap->BallsPowerLevel[0] = 2.0;
    ui.UpdatePrestigePanel();
    EXPECT_FALSE(ui.NewBadgePadlock_Image->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ui.NewBadgeText_Text->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ui.PowerMapPadlock_Image->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ui.PowerMap_Text->GetGameObject().ActiveSelf());

    // The skill-tree button does nothing while the scene has no skill-tree window, and opens one it has.
    Click(Root(prestige.prestigePanel), "SkillsTreeButton");
    engine::GameObject& tree = GetScene().CreateObject("SkillTree");
    // AddComponent returns a reference to the component on the new object; the manager's field
    // just points to it, and the same button now opens it.
    ui.skillTree = &tree.AddComponent<Window>();
    Click(Root(prestige.prestigePanel), "SkillsTreeButton");
    EXPECT_TRUE(ui.skillTree->IsOpen());
}

}  // namespace
}  // namespace game
