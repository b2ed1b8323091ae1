// One tournament from its opening to the next, in the real scene with the local services on set clocks:
// the opening, a join from the tournament window, level pushes while the other players of the group
// rise, the end, the settling, the collection with its promotion, and the next opening in the new league.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "core/Main.h"
#include "core/Utilities.h"
#include "engine/DateTime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "goals/Challenge.h"
#include "online/BackendMisc.h"
#include "online/TournamentManager.h"
#include "progression/Prestige.h"
#include "scene/OutsideServices.h"
#include "sdk/DbValue.h"
#include "sdk/LocalRealtimeDb.h"
#include "support/GameSceneFixture.h"
#include "ui/Window.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// 2024-03-06 is a Wednesday, 2024-03-09 a Saturday.
DateTime Utc(int day, int hour, int minute = 0) {
    return DateTime(2024, 3, day, hour, minute, 0, DateTimeKind::Utc);
}

class TournamentScenarioTest : public testsupport::GameSceneFixture {
protected:
    TournamentScenarioTest() {
        GetClock().SetUtc(Utc(6, 3));
        RunFrames(20);
        manager = TournamentManager::instance.Get();
        account = Services().LocalBackendStandIn().LoggedInAccountId();
        manager->backendMisc->MyBackendID = account;
        manager->username = "Ann";
        manager->nameChangedFirstTimeBool = true;
        manager->prestige->prestigeCount = 3;
    }

    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0)); }
    // Moves both clocks on; the game's own routines then run for `seconds` of game time.
    void Later(engine::TimeSpan span, double seconds) {
        GetClock().Advance(span);
        RunSeconds(seconds);
    }
    void JoinFromTheWindow() {
        manager->TournamentPanelOpen();
        manager->StartTournament();
        manager->PrestigeForTournamentConfirmed();
        for (int i = 0; i < 60 && manager->Joining(); ++i) {
            RunFrames(1);
        }
        ASSERT_FALSE(manager->Joining());
        RunFrames(10);  // the standings that the join asks for arrive
    }
    sdk::LocalRealtimeDb& Database() { return Services().LocalRealtimeDbStandIn(); }
    sdk::DbValue Players() {
        return Database().ServerRead(TournamentManager::GetLeaguePath(manager->leagueID) + "/" +
                                     manager->tournamentID + "/Players");
    }
    std::int64_t OtherPlayersLevels() {
        std::int64_t sum = 0;
        const sdk::DbValue players = Players();
        for (const auto& [key, player] : *players.AsMap()) {
            if (key != account) {
                const sdk::DbValue level = player.Child("level");
                sum += level.AsInteger() != nullptr ? *level.AsInteger()
                                                    : static_cast<std::int64_t>(*level.AsDouble());
            }
        }
        return sum;
    }

    TournamentManager* manager = nullptr;
    std::string account;
};

TEST_F(TournamentScenarioTest, OneTournamentFromItsOpeningToPromotionAndTheNextOpening) {
    // The opening: the button rule offers the join.
    RunSeconds(5);
    ASSERT_TRUE(manager->tournamentInfoLoaded);
    EXPECT_TRUE(manager->showTournamentButton);
    EXPECT_TRUE(manager->joinAvailability);
    const std::string firstOpening = *manager->currentGlobalID;

    // The join, from the window: a prestige, and a place in a full Copper group.
    const int prestiges = manager->prestige->prestigeCount;
    JoinFromTheWindow();
    ASSERT_TRUE(manager->tournamentPlay);
    EXPECT_EQ(manager->prestige->prestigeCount, prestiges + 1);
    EXPECT_EQ(manager->joinedGlobalID, firstOpening);
    EXPECT_EQ(manager->tournamentEndTime, Utc(7, 10));
    ASSERT_EQ(Players().ChildrenCount(), 100u);

    // Level pushes while the others rise: the level is written and the standings rank the player.
    manager->main->currentLevel = 3.0;
    Later(engine::TimeSpan::FromMinutes(6), 11);
    EXPECT_EQ(Players().Child(account).Child("level"), sdk::DbValue(3.0));
    ASSERT_GE(manager->myRank, 1);
    const int earlyRank = manager->myRank;
    const std::int64_t earlyLevels = OtherPlayersLevels();

    Later(engine::TimeSpan::FromHours(10), 11);
    EXPECT_GT(OtherPlayersLevels(), earlyLevels) << "the other players rise over server time";
    EXPECT_GE(manager->myRank, earlyRank) << "standing still while the others rise loses ground";

    manager->main->currentLevel = 5000.0;
    Later(engine::TimeSpan::FromMinutes(6), 11);
    EXPECT_EQ(manager->myRank, 1);
    EXPECT_EQ(manager->highestRankThisTournament, 1);
    EXPECT_EQ(Players().Child(account).Child("level"), sdk::DbValue(5000.0));

    // The end: the rank settles, the prize waits and the finished view shows it.
    GetClock().SetUtc(Utc(7, 10, 1));
    RunSeconds(10);
    EXPECT_FALSE(manager->tournamentPlay);
    EXPECT_TRUE(manager->prizeAvailableNotClaimed);
    EXPECT_EQ(manager->myPrizeIndex, 0);
    EXPECT_TRUE(manager->tournamentPanel->IsOpen());
    EXPECT_TRUE(manager->tournamentFinishedPanel->ActiveSelf());
    EXPECT_EQ(manager->tournamentFinishedTitleText->text, "You finished at rank 1!");

    // The collection: Copper's first prize, then the promotion once the badges have been shown.
    const int gems = manager->main->gems;
    const double skillPoints = manager->main->SkillPointsDouble;
    const int badges = manager->challenge->totalBadgesEarned;
    manager->TournamentPanelCloseClicked();
    EXPECT_EQ(manager->main->gems, gems + 200);
    EXPECT_EQ(manager->main->SkillPointsDouble, skillPoints + 5.0);
    manager->challenge->CalculateTotalBadges();
    EXPECT_EQ(manager->challenge->totalBadgesEarned, badges + 20);
    EXPECT_FALSE(manager->prizeAvailableNotClaimed);
    EXPECT_EQ(manager->leagueID, 1);
    EXPECT_EQ(manager->leagueNameText->text, "Silver League");
    RunSeconds(2);
    manager->challenge->StarPanelClose();
    EXPECT_TRUE(manager->promotionPanel->IsOpen());
    EXPECT_EQ(manager->promotionTitle->text, "PROMOTION");
    manager->PromotionPanelClose();

    // The next opening, on Saturday: a new opening id, and a join into a Silver group.
    GetClock().SetUtc(Utc(9, 0, 1));
    RunSeconds(10);
    ASSERT_NE(manager->currentGlobalID, firstOpening);
    EXPECT_TRUE(manager->joinAvailability);
    JoinFromTheWindow();
    ASSERT_TRUE(manager->tournamentPlay);
    EXPECT_EQ(manager->joinedGlobalID, *manager->currentGlobalID);
    EXPECT_EQ(Players().ChildrenCount(), 100u);
    EXPECT_TRUE(Players().Child(account).Child("name") == sdk::DbValue("Ann"));
}

}  // namespace
}  // namespace game
