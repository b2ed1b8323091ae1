/*
 * Drives the tournament window through the manager's own calls and checks which view is showing,
 * what it says and what closing does. Opening picks the finished, progress or start view from the
 * manager's state, so the tests set flags, rank, gems or league before they open it. Closing steps
 * back from a sub-view first and shuts the window only from a main view. Checks that run on a
 * timer, and the server's answer to a join, need frames to pass before their results can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "online/BackendMisc.h"
#include "online/PrizeListingEntry.h"
#include "online/PromotionBar.h"
#include "online/TournamentManager.h"
#include "progression/Prestige.h"
#include "sdk/LocalServerFunctions.h"
#include "support/GameSceneFixture.h"
#include "ui/Window.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

class TournamentPanelsTest : public testsupport::GameSceneFixture {
protected:
    TournamentPanelsTest() {
        // The clock is set before the first frames, so the scene never runs a frame of these tests
        // at another time.
        GetClock().SetUtc(DateTime(2024, 3, 6, 3, 0, 0, DateTimeKind::Utc));  // a Wednesday's opening
        RunFrames(20);
        manager = TournamentManager::instance.Get();
        // The stand-in takes joins only from the account the scene signed in as.
        manager->backendMisc->MyBackendID = Services().LocalBackendStandIn().LoggedInAccountId();
        manager->username = "Ann";
        manager->prestige->prestigeCount = 3;
        // Keeps the name window from being offered over the start view; the test about that offer
        // sets the flag back to false.
        manager->nameChangedFirstTimeBool = true;
    }
    // Counts 60 frames to a second and drops any fraction of a frame: 3.2 seconds run 192 frames.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0)); }
    // Reads the object's own flag, not that of its parents, and treats a null pointer as hidden.
    static bool Shows(const engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }
    // Lists only the rows in use, in table order. Rows beyond a shorter table stay in the list but
    // are inactive, and counting them would bring back ranks of the league before.
    std::vector<std::string> RankTexts() const {
        std::vector<std::string> texts;
        for (const PrizeListingEntry* row : manager->allPrizesList) {
            if (row->GetGameObject().ActiveSelf()) {
                texts.push_back(row->rankText->text);
            }
        }
        return texts;
    }
    engine::Color ButtonColor(const engine::Button* button) const {
        return button->GetGameObject().GetComponent<engine::Image>()->color;
    }

    TournamentManager* manager = nullptr;
};

TEST_F(TournamentPanelsTest, AWaitingPrizeShowsTheFinishedViewAndClosingCollectsIt) {
    manager->prizeAvailableNotClaimed = true;
    // Rank 12 falls in the "11 - 20" row, worth 50 gems. Starting from 0 gems makes the total
    // after closing equal to the payout.
    manager->myRank = 12;
    manager->main->gems = 0;
    manager->TournamentPanelOpen();
    ASSERT_TRUE(manager->tournamentPanel->IsOpen());
    EXPECT_TRUE(Shows(manager->tournamentFinishedPanel));
    EXPECT_FALSE(Shows(manager->tournamentStartPanel));
    EXPECT_FALSE(Shows(manager->tournamentProgressPanel));
    EXPECT_EQ(manager->tournamentFinishedTitleText->text, "You finished at rank 12!");
    EXPECT_EQ(manager->tournamentFisnihedDescriptionText->text,
              "Your prize for reaching rank 12 in the tournament!");
    EXPECT_EQ(manager->rewardedPrize->rankText->text, "11 - 20");
    EXPECT_EQ(manager->rewardedPrize->gemsText->text, "50 Gems");
    EXPECT_EQ(manager->timeLeftText->text, "");

    // Closing the finished view is what collects the prize: it adds the gems and clears the
    // waiting flag along with shutting the window.
    manager->TournamentPanelCloseClicked();
    EXPECT_FALSE(manager->tournamentPanel->IsOpen());
    EXPECT_FALSE(manager->prizeAvailableNotClaimed);
    EXPECT_EQ(manager->main->gems, 50);
}

TEST_F(TournamentPanelsTest, ClosingTheAllPrizesViewReturnsToTheViewItCameFrom) {
    // Both passes share one scene, so each has to end with the window closed for the next to open
    // it afresh.
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "progress view" : "start view");
        manager->tournamentPlay = playing;
        manager->TournamentPanelOpen();
        engine::GameObject* from = playing ? manager->tournamentProgressPanel : manager->tournamentStartPanel;
        ASSERT_TRUE(Shows(from));
        manager->ViewAllPrizes();
        EXPECT_TRUE(Shows(manager->tournamentAllPrizesPanel));
        EXPECT_FALSE(Shows(from));
        EXPECT_FALSE(Shows(&manager->leagueNameText->GetGameObject()));

        // The same call does two jobs: here it only leaves the prize list, and the second call
        // below shuts the window.
        manager->TournamentPanelCloseClicked();
        EXPECT_TRUE(manager->tournamentPanel->IsOpen());
        EXPECT_FALSE(Shows(manager->tournamentAllPrizesPanel));
        EXPECT_TRUE(Shows(from));
        EXPECT_TRUE(Shows(&manager->leagueNameText->GetGameObject()));
        manager->TournamentPanelCloseClicked();
        EXPECT_FALSE(manager->tournamentPanel->IsOpen());
    }
}

// The flag records that the offer was made. Opening while playing must leave it false, or the
// player would lose the offer; the first opening while not playing raises it.
TEST_F(TournamentPanelsTest, TheNameWindowIsOfferedOnceAndOnlyWhileNotPlaying) {
    manager->nameChangedFirstTimeBool = false;
    manager->tournamentPlay = true;
    manager->TournamentPanelOpen();
    EXPECT_FALSE(manager->nameChangedFirstTimeBool) << "not offered while playing";
    manager->TournamentPanelCloseClicked();

    manager->tournamentPlay = false;
    manager->TournamentPanelOpen();
    EXPECT_TRUE(manager->nameChangedFirstTimeBool);
    EXPECT_TRUE(Shows(manager->tournamentStartPanel)) << "the name window opens over the start view";
    // The name window may be missing, in which case the flag alone shows that the offer was made.
    if (manager->nameChangePanel != nullptr) {
        EXPECT_TRUE(manager->nameChangePanel->IsOpen());
        // Closed here so that finding it open after the next opening could only mean a second
        // offer.
        manager->nameChangePanel->Close();
    }
    EXPECT_EQ(manager->startTournamentPanelUserNameText->text, "User Name: Ann");
    manager->TournamentPanelCloseClicked();
    manager->TournamentPanelOpen();
    if (manager->nameChangePanel != nullptr) {
        EXPECT_FALSE(manager->nameChangePanel->IsOpen()) << "once per save";
    }
}

// Uses 49 and 50 gems, the two sides of the limit, and changes them in both directions to show
// that the button is switched off again as well as on.
TEST_F(TournamentPanelsTest, TheDoublePrestigeNeedsFiftyGemsCheckedEveryThreeSeconds) {
    manager->main->gems = 49;
    manager->TournamentPanelOpen();
    manager->PrestigeRewardPanelOpen();
    EXPECT_TRUE(Shows(manager->prestigeRewardPanel));
    EXPECT_FALSE(Shows(manager->tournamentStartPanel));
    engine::Button* button = manager->prestigeRewardPanelDoublePrestigeButton;
    EXPECT_FALSE(button->interactable);
    manager->main->gems = 50;
    // Slightly longer than the three-second interval, so at least one check falls within the wait.
    RunSeconds(3.2);
    EXPECT_TRUE(button->interactable);
    manager->main->gems = 49;
    RunSeconds(3.2);
    EXPECT_FALSE(button->interactable);

    manager->TournamentPanelCloseClicked();
    EXPECT_TRUE(Shows(manager->tournamentStartPanel));
    manager->main->gems = 50;
    // Covers two intervals with enough gems to enable the button, so a check still running would
    // be caught.
    RunSeconds(6.5);
    EXPECT_FALSE(button->interactable) << "the check ends with its sub-panel";
}

TEST_F(TournamentPanelsTest, TheLeagueChoiceRefillsTheSameTenRows) {
    manager->leagueID = 2;
    manager->TournamentPanelOpen();
    manager->ViewAllPrizes();
    EXPECT_EQ(manager->selectedLeagueID, 2);
    EXPECT_EQ(ButtonColor(manager->goldLeagueButton), manager->selectedColor);
    // If the selected colour were white, the comparison with white further down could not tell a
    // chosen button from the others.
    EXPECT_NE(manager->selectedColor, engine::Color::White());
    ASSERT_EQ(manager->allPrizesList.size(), 10u);
    // Copies the row pointers, so the comparison after the league change shows that the same
    // objects were refilled and not replaced.
    const std::vector<PrizeListingEntry*> rows = manager->allPrizesList;
    EXPECT_EQ(RankTexts(), (std::vector<std::string>{"1", "2", "3 - 4", "5 - 7", "8 - 10", "11 - 13",
                                                     "14 - 16", "17 - 20", "21 - 30", "31 - 40"}));

    manager->SelectPlatinumLeague();
    EXPECT_EQ(manager->allPrizesList, rows);
    EXPECT_EQ(RankTexts(), (std::vector<std::string>{"1", "2", "3", "4 - 5", "6 - 7", "8 - 9", "10 - 11",
                                                     "12 - 13", "14 - 15", "16 - 20"}));
    EXPECT_EQ(ButtonColor(manager->platinumLeagueButton), manager->selectedColor);
    EXPECT_EQ(ButtonColor(manager->goldLeagueButton), engine::Color::White());

    manager->SelectCopperLeague();
    const PrizeListingEntry& third = *manager->allPrizesList[2];
    EXPECT_EQ(third.rankText->text, "3 - 5");
    EXPECT_EQ(third.tournamentPointsText->text, "15 Challenge Badges");
    EXPECT_EQ(third.gemsText->text, "100 Gems");
    EXPECT_EQ(third.skillPointsText->text, "3 Skill Points");
    EXPECT_EQ(manager->allPrizesList[0]->rankText->text, "1");
}

TEST_F(TournamentPanelsTest, AShorterTableLeavesNoRowOfTheLeagueBefore) {
    // Held as a separate copy, because the next line overwrites the gold table, and a vector must
    // not be assigned from a range of its own elements.
    const std::vector<TournamentPrizeEntry> gold = manager->GetTournamentPrizeByLeagueID(2);
    // Keeps seven of the ten gold entries, ending at "14 - 16", so three rows have to disappear.
    manager->goldTournamentPrizes.assign(gold.begin(), gold.begin() + 7);
    manager->leagueID = 0;
    manager->TournamentPanelOpen();
    manager->ViewAllPrizes();
    // All ten rows must be filled first, or there would be no leftovers for the gold table to
    // hide.
    ASSERT_EQ(RankTexts().size(), 10u);
    manager->SelectGoldLeague();
    EXPECT_EQ(RankTexts(),
              (std::vector<std::string>{"1", "2", "3 - 4", "5 - 7", "8 - 10", "11 - 13", "14 - 16"}));
    // Going back to a full table shows that the three hidden rows are brought back into use.
    manager->SelectCopperLeague();
    EXPECT_EQ(RankTexts().size(), 10u);
}

TEST_F(TournamentPanelsTest, DividersNameTheNextLeagueUpOrDown) {
    manager->tournamentPlay = true;
    manager->TournamentPanelOpen();
    struct Case {
        int league;
        PromotionBar::Type type;
        const char* text;
        float arrowDegrees;
    };
    // Promotion names the league one above and demotion the one below: 2 leads to Platinum (3), 1
    // to Copper (0). The arrow is turned by 180 degrees for promotion only.
    const Case cases[] = {{2, PromotionBar::Type::Promotion, "To be promoted to Platinum League", 180.0f},
                          {1, PromotionBar::Type::Demotion, "To be demoted to Copper League", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::GameObject& copy =
            GetScene().Instantiate(manager->promotionBarTemplate->GetGameObject(),
                                   &manager->tournamentLeaderboardContainer->GetTransform());
        copy.SetActive(true);
        PromotionBar& bar = *copy.GetComponent<PromotionBar>();
        bar.Set(c.league, c.type);
        // The copy's text pointer must lead to its own label. If it still pointed at the
        // template's, Set would write there and the copy would keep its old text.
        ASSERT_NE(bar.promotionText, manager->promotionBarTemplate->promotionText)
            << "the copy fills its own";
        EXPECT_EQ(bar.promotionText->text, c.text);
        EXPECT_FLOAT_EQ(bar.leftArrow->GetGameObject().GetTransform().LocalRotationZ(), c.arrowDegrees);
    }
}

TEST_F(TournamentPanelsTest, ARefusedJoinGoesBackToTheStartViewWithItsMessage) {
    // The call itself succeeds, so the manager has to recognise the refusal from the returned data
    // and not from a failed request.
    Services().LocalServerFunctionsStandIn().Register("joinTournament", [](const auto&) {
        return sdk::LocalServerFunctions::Outcome::Ok(sdk::DbValue(sdk::DbValue::Map{{"tournamentID", ""}}));
    });
    RunSeconds(4.5);  // the button rule has run
    manager->TournamentPanelOpen();
    ASSERT_TRUE(manager->tournamentJoinButton->interactable);
    manager->tournamentJoinButton->Click();
    EXPECT_TRUE(Shows(manager->prestigeConfirmPanel));
    manager->tournamentPrestigeConfirmButton->Click();
    manager->PrestigeForTournamentConfirmed();
    // The progress view appears before the server has answered, which is why a refusal has to
    // switch back to the start view.
    EXPECT_TRUE(Shows(manager->tournamentProgressPanel));
    // Waits only as long as the join is pending, at most 30 frames; the assertion below tells an
    // answer from a wait that ran out.
    for (int i = 0; i < 30 && manager->Joining(); ++i) {
        RunFrames(1);
    }
    ASSERT_FALSE(manager->Joining());
    EXPECT_FALSE(manager->tournamentPlay);
    EXPECT_TRUE(Shows(manager->tournamentStartPanel));
    EXPECT_FALSE(Shows(manager->tournamentProgressPanel));
    // A blank message would make the text comparison below pass with nothing to tell the player.
    ASSERT_NE(manager->joinMessage, "");
    EXPECT_TRUE(Shows(&manager->joinTournamentErrorText->GetGameObject()));
    EXPECT_EQ(manager->joinTournamentErrorText->text, manager->joinMessage);
    EXPECT_TRUE(manager->tournamentJoinButton->interactable) << "the player may try again";
}

}  // namespace
}  // namespace game
