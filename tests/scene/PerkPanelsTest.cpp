// The perk bar and the perk window on the real scene, used with the mouse: the bar's button opens the
// window; with no reward waiting the cover shows the next milestone and the milestones claimed; with one,
// the three choices show and a click on one picks it, after which its row lists the owned perk; once every
// milestone is claimed the window says there are no more; the window refreshes itself while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "collection/Perks.h"
#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "support/GameSceneFixture.h"
#include "support/descendants.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

class PerkPanelsTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game
    }

    Perks& GetPerks() { return *GetMain().perks; }

    // A click of the mouse at the centre of the object.
    void ClickOn(const engine::GameObject& object) {
        const engine::Vector2 point = object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
        engine::Input& input = GetEngine().GetInput();
        input.QueuePointerDown(point);
        RunFrames(1);
        input.QueuePointerUp(point);
        RunFrames(1);
    }
    void ClickPerkButton() {
        engine::GameObject* button =
            testsupport::FindDescendant(*GetMain().uiManager->PerkBarGroupObject, "NewPerkButton");
        ASSERT_NE(button, nullptr);
        ClickOn(*button);
    }
    // A reward waits: the level passes the first milestone.
    void ReachFirstMilestone() {
        GetMain().currentLevel = 25.0;
        GetPerks().PerkTierCheck();
        ASSERT_EQ(GetPerks().perkRewardsAvailable, 1);
    }
};

TEST_F(PerkPanelsTest, WithNoRewardTheWindowShowsTheNextMilestoneAndTheClaimedCount) {
    Perks& perks = GetPerks();
    ClickPerkButton();
    ASSERT_TRUE(perks.perkPanel->IsOpen());
    EXPECT_TRUE(perks.perkNotReadyObject->ActiveInHierarchy());
    EXPECT_TRUE(perks.perkRequirementTextObject->ActiveInHierarchy());
    EXPECT_FALSE(perks.noMorePerksTextObject->ActiveSelf());
    EXPECT_EQ(perks.perkRequirementText->text, "20");
    EXPECT_EQ(perks.perksClaimedText->text, "0");
    for (const engine::GameObject* row : perks.perkOwnedObject) {
        EXPECT_FALSE(row->ActiveSelf());
    }

    // The cover takes the clicks: a reward that came after the last refresh is not spent through it.
    ReachFirstMilestone();
    ClickOn(*perks.perkChoiceObject[1]);
    EXPECT_EQ(std::count(perks.perkCount.begin(), perks.perkCount.end(), 0),
              static_cast<long>(Perks::kPerkCount));

    engine::GameObject* close = testsupport::FindDescendant(perks.perkPanel->GetGameObject(), "CloseButton");
    ASSERT_NE(close, nullptr);
    ClickOn(*close);
    EXPECT_FALSE(perks.perkPanel->IsOpen());
}

TEST_F(PerkPanelsTest, APlayerPicksAnOfferedPerkWithTheMouse) {
    Perks& perks = GetPerks();
    ReachFirstMilestone();
    EXPECT_EQ(perks.perkButtonImage->color, perks.perkButtonActiveColor);
    ClickPerkButton();
    ASSERT_TRUE(perks.perkPanel->IsOpen());
    EXPECT_FALSE(perks.perkNotReadyObject->ActiveSelf());
    const engine::Localization& terms = GetEngine().GetLocalization();
    const int offered = perks.perksAvailableInt[1];
    ASSERT_GE(offered, 0);
    for (std::size_t slot = 0; slot < Perks::kChoiceCount; ++slot) {
        const auto perk = static_cast<std::size_t>(perks.perksAvailableInt[slot]);
        EXPECT_TRUE(perks.perkChoiceObject[slot]->ActiveInHierarchy());
        EXPECT_EQ(perks.perkChoiceText[slot]->text, perks.perkDescription[perk]);
        EXPECT_EQ(perks.perkChoiceImage[slot]->sprite, perks.perkSprite[perk]);
    }
    EXPECT_EQ(perks.perkDescription[0], terms.Get(169) + " x 1.25");

    ClickOn(*perks.perkChoiceObject[1]);
    const auto picked = static_cast<std::size_t>(offered);
    EXPECT_EQ(perks.perkCount[picked], 1);
    EXPECT_EQ(perks.perkRewardsAvailable, 0);
    EXPECT_EQ(perks.perkButtonImage->color, perks.perkButtonInactiveColor);
    // The window shows the cover again, the next milestone and the owned perk.
    EXPECT_TRUE(perks.perkNotReadyObject->ActiveSelf());
    EXPECT_EQ(perks.perksClaimedText->text, "1");
    EXPECT_TRUE(perks.perkOwnedObject[picked]->ActiveSelf());
    EXPECT_EQ(perks.perkOwnedText[picked]->text, perks.perkActiveDescription[picked]);
    EXPECT_EQ(perks.perkOwnedImage[picked]->sprite, perks.perkSprite[picked]);
}

TEST_F(PerkPanelsTest, OnceEveryMilestoneIsClaimedAndSpentTheWindowSaysSo) {
    Perks& perks = GetPerks();
    perks.perkTier = 50;
    perks.perkRewardsAvailable = 1;
    perks.PerkPanelOpen();
    // A reward still waits: the choices show.
    EXPECT_FALSE(perks.perkNotReadyObject->ActiveSelf());
    perks.perkRewardsAvailable = 0;
    perks.PerkPanelUpdate();
    EXPECT_TRUE(perks.perkNotReadyObject->ActiveSelf());
    EXPECT_FALSE(perks.perkRequirementTextObject->ActiveSelf());
    EXPECT_TRUE(perks.noMorePerksTextObject->ActiveSelf());
    EXPECT_EQ(perks.perkRequirementText->text, "");
    EXPECT_EQ(perks.perksClaimedText->text, "50");
}

TEST_F(PerkPanelsTest, TheOpenWindowRefreshesItselfAndHidesThePerkTipArrow) {
    Perks& perks = GetPerks();
    engine::GameObject* arrow = GetMain().tipArrow[2];
    arrow->SetActive(true);
    ClickPerkButton();
    EXPECT_FALSE(arrow->ActiveSelf());
    ASSERT_TRUE(perks.perkNotReadyObject->ActiveSelf());

    GetMain().currentLevel = 25.0;
    perks.PerkTierCheck();
    RunFrames(130);  // a little over 2 s
    EXPECT_FALSE(perks.perkNotReadyObject->ActiveSelf());
}

}  // namespace
}  // namespace game
