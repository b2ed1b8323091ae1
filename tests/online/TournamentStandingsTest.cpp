/*
 * Checks TournamentManager on set clocks and a local database, from the standings through prize
 * brackets, league moves, settling and withdrawal to the start-up after a load. StandingsTest is
 * the shared base: a test writes players with WritePlayer, has the manager read them back through
 * Fetch, and looks at the manager's rank fields or at the objects UpdateLeaderboard puts under a
 * container. Answers and timed routines need frames, so a test that waits for one runs frames
 * before it looks. The bracket and league lookups need no scene and run on a bare
 * TournamentManager, with their cases in value tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "core/Main.h"
#include "core/Utilities.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "goals/Challenge.h"
#include "online/BackendMisc.h"
#include "online/LeaderboardListing.h"
#include "online/PrizeListingEntry.h"
#include "online/PromotionBar.h"
#include "online/TournamentManager.h"
#include "persistence/SaveLoad.h"
#include "progression/Prestige.h"
#include "scene/OutsideServices.h"
#include "sdk/LocalRealtimeDb.h"
#include "support/GameSceneFixture.h"
#include "ui/Window.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// 2024-03-06 is a Wednesday.
DateTime Utc(int day, int hour, int minute = 0) {
    return DateTime(2024, 3, day, hour, minute, 0, DateTimeKind::Utc);
}

// The manager takes this as its own id, so an entry under this key is the player's. The level push
// test replaces it with the account that is signed in.
constexpr const char* kMe = "player-1";

// The real scene on Wednesday 03:00 with the leagues information read, the player named "Ann" in
// tournament "t-1", and the row templates, containers and promotion window that the standings fill.
class StandingsTest : public testsupport::GameSceneFixture {
protected:
    StandingsTest() {
        // The clock is set before the first frame, so the start-up already sees Wednesday 03:00.
        // The tests give end and opening times relative to this moment.
        GetClock().SetUtc(Utc(6, 3));
        // These frames come before the fields below are overwritten, so the start-up cannot undo
        // the test's values. Some tests dereference currentGlobalID and need it filled by then.
        RunFrames(20);
        manager = TournamentManager::instance.Get();
        manager->backendMisc->MyBackendID = kMe;
        manager->username = "Ann";
        manager->tournamentID = "t-1";
        // With no offset the server's time equals the set clock, so margins as small as a minute
        // in the tests come out as written.
        manager->serverTimeDiff = TimeSpan::Zero;
        engine::Scene& scene = GetScene();
        manager->tournamentLeaderboardContainer = &scene.CreateObject("Rows");
        manager->tournamentResultLeaderboardContainer = &scene.CreateObject("ResultRows");
        // The templates are made outside the two containers, so Rows never counts them.
        manager->listingTemplate = &Template<LeaderboardListing>(
            "Listing", {LeaderboardListing::kNameChild, LeaderboardListing::kScoreChild,
                        LeaderboardListing::kPositionChild});
        engine::GameObject& bar = scene.CreateObject("Divider");
        scene.CreateObject(PromotionBar::kTextChild, &bar).AddComponent<engine::Text>();
        for (const char* image :
             {PromotionBar::kImageChild, PromotionBar::kLeftArrowChild, PromotionBar::kRightArrowChild}) {
            scene.CreateObject(image, &bar).AddComponent<engine::Image>();
        }
        // Added after its text and images exist, so a lookup of the children by name can succeed
        // from the start.
        manager->promotionBarTemplate = &bar.AddComponent<PromotionBar>();
        bar.SetActive(false);
        const std::vector<const char*> prizeLabels{
            PrizeListingEntry::kRankChild, PrizeListingEntry::kBadgesChild, PrizeListingEntry::kGemsChild,
            PrizeListingEntry::kSkillPointsChild};
        // Both prize rows start active. The later check that rank 1 hides the next prize can
        // therefore pass only if the manager switched it off.
        manager->currentPrize = &Template<PrizeListingEntry>("CurrentPrize", prizeLabels, true);
        manager->nextPrize = &Template<PrizeListingEntry>("NextPrize", prizeLabels, true);
        manager->tournamentProgressNoteText = &scene.CreateObject("Note").AddComponent<engine::Text>();
        manager->tournamentRewardErrorText = &scene.CreateObject("RewardError").AddComponent<engine::Text>();
        manager->promotionTitle = &scene.CreateObject("PromotionTitle").AddComponent<engine::Text>();
        manager->promotionText = &scene.CreateObject("PromotionText").AddComponent<engine::Text>();
        manager->promotionIcon = &scene.CreateObject("PromotionIcon").AddComponent<engine::Image>();
        manager->promotionLeagueNameText =
            &scene.CreateObject("PromotionLeague").AddComponent<engine::Text>();
        manager->promotionPanel = &scene.CreateObject("PromotionPanel").AddComponent<Window>();
        manager->icon = &scene.CreateObject("LeagueIcon").AddComponent<engine::Image>();
        manager->leagueNameText = &scene.CreateObject("LeagueName").AddComponent<engine::Text>();
        manager->retireConfirmPanel = &scene.CreateObject("RetireConfirm");
        // Starts hidden, so the withdrawing test sees OnRetireClicked open it.
        manager->retireConfirmPanel->SetActive(false);
    }

    // An object with a labelled child per name and the row component, left active when `active`.
    template <typename Row>
    Row& Template(const char* name, const std::vector<const char*>& labels, bool active = false) {
        engine::GameObject& row = GetScene().CreateObject(name);
        for (const char* label : labels) {
            GetScene().CreateObject(label, &row).AddComponent<engine::Text>();
        }
        // The labels are created first for the same reason as with the divider: the component must
        // be able to find them by name.
        Row& component = row.AddComponent<Row>();
        row.SetActive(active);
        return component;
    }

    sdk::LocalRealtimeDb& Database() { return Services().LocalRealtimeDbStandIn(); }
    // Follows the manager's leagueID at the time of the call, so a test sets the league before it
    // writes players. The tournament part is fixed to "t-1" and does not follow
    // manager->tournamentID.
    std::string PlayersPath() const {
        return TournamentManager::GetLeaguePath(manager->leagueID) + "/t-1/Players/";
    }
    // Writes one player's entry as the server would. A null name is left out of the writes, which
    // gives an entry with a level but no name. A refused write fails the test, but the ASSERT
    // returns only from this helper and the caller goes on.
    void WritePlayer(const std::string& id, sdk::DbValue name, sdk::DbValue level) {
        std::vector<std::pair<std::string, sdk::DbValue>> writes;
        if (!name.IsNull()) {
            writes.emplace_back(PlayersPath() + id + "/name", std::move(name));
        }
        writes.emplace_back(PlayersPath() + id + "/level", std::move(level));
        ASSERT_FALSE(Database().ServerWrite(writes).has_value());
    }
    // The standings as the fetch hands them over.
    std::vector<TournamentLeaderboardEntry> Fetch() {
        std::vector<TournamentLeaderboardEntry> got;
        bool answered = false;
        // The fetch also updates myRank and highestRankThisTournament, which several tests read
        // after this call. The list itself comes through the callback, not as a return value.
        manager->GetTournamentLeaderboard(
            [&](const std::vector<TournamentLeaderboardEntry>& list, bool) {
                got = list;
                answered = true;
            },
            false);
        // The answer arrives in a later frame, so frames run until it is there, ten at most.
        // Without an answer the check below fails and the list returned is empty.
        for (int i = 0; i < 10 && !answered; ++i) {
            RunFrames(1);
        }
        EXPECT_TRUE(answered);
        return got;
    }
    // The rows and dividers of a container that stay after the end of the frame.
    std::vector<engine::GameObject*> Rows(engine::GameObject& container) {
        std::vector<engine::GameObject*> rows;
        for (engine::Transform* child : container.GetTransform().Children()) {
            // A rebuild may leave its old rows under the container until the frame ends, and
            // counting them would double the rows. The order of the children is kept, since the
            // divider test compares indexes.
            if (!child->GetGameObject().DestroyRequested()) {
                rows.push_back(&child->GetGameObject());
            }
        }
        return rows;
    }
    // Counts 60 frames to the second and drops a fraction of a frame: 28 seconds are 1680 frames.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0)); }
    // Sums the badges over the whole list. Tests compare the sum before and after a payment, so it
    // does not matter which entry received them.
    int TotalBadges() const {
        const auto& badges = manager->challenge->resourceBadges;
        return std::accumulate(badges.begin(), badges.end(), 0);
    }

    // Borrowed from TournamentManager::instance; the fixture does not own it.
    TournamentManager* manager = nullptr;
};

// Standings
// ------------------------------------------------------------------------------------------------

TEST_F(StandingsTest, PositionsCountFromTheTopAndEqualLevelsStayDistinct) {
    WritePlayer("a", "Ava", 10);
    WritePlayer("b", "Ben", 30);
    WritePlayer("c", "Cy", 20);
    WritePlayer("d", "Dee", 50);
    WritePlayer(kMe, "Ann", 40);
    std::vector<TournamentLeaderboardEntry> list = Fetch();
    ASSERT_EQ(list.size(), 5u);
    std::vector<std::pair<std::string, int>> positions;
    for (const TournamentLeaderboardEntry& entry : list) {
        positions.emplace_back(entry.playerName, entry.position);
    }
    // The list arrives with the lowest level first, and a position is the number of entries minus
    // the index. Ava with level 10 is at index 0 of 5 and gets 5; Dee with 50 is at index 4 and
    // gets 1.
    EXPECT_EQ(positions, (std::vector<std::pair<std::string, int>>{
                             {"Ava", 5}, {"Cy", 4}, {"Ben", 3}, {"Ann", 2}, {"Dee", 1}}));
    EXPECT_EQ(manager->myRank, 2);
    EXPECT_EQ(manager->highestRankThisTournament, 2);

    WritePlayer("e", "Eve", 50);  // level with Dee: delivered after her, so ahead of her
    list = Fetch();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[4].playerName, "Dee");
    EXPECT_EQ(list[4].position, 2);
    EXPECT_EQ(list[5].playerName, "Eve");
    EXPECT_EQ(list[5].position, 1);
    // Ann is now at index 3 of 6, so her rank is 6 - 3 = 3. The best rank is the smallest number
    // seen and does not follow her down from 2.
    EXPECT_EQ(manager->myRank, 3);
    EXPECT_EQ(manager->highestRankThisTournament, 2) << "the best rank seen stays";
}

TEST_F(StandingsTest, LevelsReadAsSixtyFourBitNumbersAndBadEntriesAreSkippedButCounted) {
    // The levels are above 2,147,483,647, so a 32-bit read could not hold them. The same kind of
    // number is given as an integer, a double and a text, and each must come back as the whole
    // number.
    WritePlayer("a", "Integer", std::int64_t{5'000'000'000});
    WritePlayer("b", "Double", 6'000'000'000.0);
    WritePlayer("c", "Text", "7000000000");
    WritePlayer("d", nullptr, 8'000'000'000.0);  // no name: not shown, still ahead of the others
    WritePlayer("e", "Broken", "lots");
    WritePlayer("f", sdk::DbValue(sdk::DbValue::Map{{"first", "x"}}), 1);
    engine::LogCapture log;
    const std::vector<TournamentLeaderboardEntry> list = Fetch();
    // Three of the six entries are left out of the list but two errors are logged, so one of the
    // three is dropped without a message.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Error getting leaderboard entry. "), 2);
    // Ordered by level: "f" 1, then the numbers, then the texts "7000000000" and "lots".
    ASSERT_EQ(list.size(), 3u);
    // Positions are counted over all six entries, including the skipped ones. "a" is second from
    // the bottom and gets 6 - 1 = 5. The nameless "d" holds 3, so the list jumps from 4 to 2. "c"
    // is ahead of "d" despite its smaller number, because texts sort after numbers.
    EXPECT_EQ(list[0], (TournamentLeaderboardEntry{"a", 5, "Integer", 5'000'000'000}));
    EXPECT_EQ(list[1], (TournamentLeaderboardEntry{"b", 4, "Double", 6'000'000'000}));
    EXPECT_EQ(list[2], (TournamentLeaderboardEntry{"c", 2, "Text", 7'000'000'000}));
}

TEST_F(StandingsTest, AFailedReadOrAMissingTournamentLeavesTheRankAlone) {
    // A marker value. The player's own entry is the sole one in the group and would rank 1, so an
    // update by mistake would show.
    manager->myRank = 4;
    WritePlayer(kMe, nullptr, 10);  // the player's own entry without a name ranks nobody
    Fetch();
    EXPECT_EQ(manager->myRank, 4);

    engine::LogCapture log;
    Database().Calls().Fail("offline");
    manager->GetTournamentLeaderboard(false);
    RunFrames(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed to get leaderboard"), 1);
    // The failure lasts until it is lifted. It is lifted here so that the next step depends on the
    // tournament id alone.
    Database().Calls().Succeed();

    manager->tournamentID = "t-1/../other";  // not a key: no query reaches another node
    manager->GetTournamentLeaderboard(false);
    RunFrames(5);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "cannot name a node"), 1);
    EXPECT_EQ(manager->myRank, 4);
}

// Prize brackets and league changes
// ------------------------------------------------------------------------------------------------

struct BracketCase {
    // Becomes the end of the test's name. GoogleTest wants such names unique and without signs or
    // spaces, which is why a rank of -1 is spelled "Minus1".
    const char* name;
    int league;
    int rank;
    // Index into the league's prize table, counted from 0 for the best prize; -1 when the rank
    // wins nothing.
    int bracket;
};

class PrizeBracketTest : public ::testing::TestWithParam<BracketCase> {};

// Makes the same lookup before and after InitTournamentPrizes. The tables have to be built first;
// until then even a rank that wins a prize gives -1.
TEST_P(PrizeBracketTest, TheRankFindsItsBracketInThePlayersLeague) {
    const BracketCase& c = GetParam();
    TournamentManager manager;
    manager.leagueID = c.league;
    EXPECT_EQ(manager.GetCurrentPrizeIndex(c.rank), -1) << "no tables before they are built";
    manager.InitTournamentPrizes();
    EXPECT_EQ(manager.GetCurrentPrizeIndex(c.rank), c.bracket);
}

// The cases sit at the ends of the tables: rank 100 is still in Copper's last bracket and 101 is
// outside, Gold stops after 40, and Platinum has nothing for 21. Ranks of 0 and below have no
// bracket. League 7 does not exist and must still give an answer, not an index past the tables.
INSTANTIATE_TEST_SUITE_P(
    ByLeague, PrizeBracketTest,
    ::testing::Values(BracketCase{"CopperRank0", 0, 0, -1}, BracketCase{"CopperRankMinus1", 0, -1, -1},
                      BracketCase{"CopperRank1", 0, 1, 0}, BracketCase{"CopperRank2", 0, 2, 1},
                      BracketCase{"CopperRank5", 0, 5, 2}, BracketCase{"CopperRank76", 0, 76, 9},
                      BracketCase{"CopperRank100", 0, 100, 9}, BracketCase{"CopperRank101", 0, 101, -1},
                      BracketCase{"SilverRank50", 1, 50, 7}, BracketCase{"GoldRank4", 2, 4, 2},
                      BracketCase{"GoldRank40", 2, 40, 9}, BracketCase{"GoldRank41", 2, 41, -1},
                      BracketCase{"PlatinumRank3", 3, 3, 2}, BracketCase{"PlatinumRank21", 3, 21, -1},
                      BracketCase{"UnknownLeagueReadsCopper", 7, 100, 9}),
    [](const ::testing::TestParamInfo<BracketCase>& info) { return info.param.name; });

TEST(PrizeTablesTest, TenBracketsEndingWhereTheLeaguesEnd) {
    TournamentManager manager;
    manager.InitTournamentPrizes();
    // Indexed by leagueID: Copper, Silver, Gold, Platinum. The two upper leagues pay fewer ranks.
    const int lastRanks[] = {100, 100, 40, 20};
    for (int league = 0; league < 4; ++league) {
        const std::vector<TournamentPrizeEntry>& table = manager.GetTournamentPrizeByLeagueID(league);
        ASSERT_EQ(table.size(), 10u);
        EXPECT_EQ(table.front().startRank, 1);
        EXPECT_EQ(table.back().endRank, lastRanks[league]);
        // With the first bracket starting at 1, this rules out gaps and overlaps between
        // neighbours. In Gold, for example, 3 - 4 is followed by 5 - 7. The loop starts at 1
        // because the first bracket has none before it.
        for (std::size_t i = 1; i < table.size(); ++i) {
            EXPECT_EQ(table[i].startRank, table[i - 1].endRank + 1)
                << "league " << league << " bracket " << i;
        }
    }
    // The fields are first rank, last rank, gems, badges and skill points. The collecting test
    // below relies on these amounts for rank 1 in Gold.
    EXPECT_EQ(manager.GetTournamentPrizeByLeagueID(2)[0], (TournamentPrizeEntry{1, 1, 400, 40, 20}));
}

struct LeagueCase {
    const char* name;
    int league;
    // 1 is the best. 0 and -1 stand for no rank and must not move the player.
    int rank;
    // Leagues count upward from 0 for Copper to 3 for Platinum, so a promotion adds one.
    int newLeague;
};

class LeagueChangeTest : public ::testing::TestWithParam<LeagueCase> {};

TEST_P(LeagueChangeTest, TheRankMovesThePlayerAtMostOneLeague) {
    const LeagueCase& c = GetParam();
    TournamentManager manager;
    manager.leagueID = c.league;
    // No prize tables are built here: the move depends on the league and the rank alone.
    EXPECT_EQ(manager.CalculateNewLeague(c.rank), c.newLeague);
}

// Silver shows both limits: up to 25 rises, 26 to 75 stays, and 76 falls. The outer leagues have
// one way out each, so rank 99 stays in Copper and rank 1 stays in Platinum. Ranks 0 and -1 are
// numerically below the promotion limits, so a plain comparison with the limit would promote them;
// both have to stay.
INSTANTIATE_TEST_SUITE_P(
    ByLeague, LeagueChangeTest,
    ::testing::Values(LeagueCase{"Copper1Up", 0, 1, 1}, LeagueCase{"Copper99Stays", 0, 99, 0},
                      LeagueCase{"Silver25Up", 1, 25, 2}, LeagueCase{"Silver26Stays", 1, 26, 1},
                      LeagueCase{"Silver75Stays", 1, 75, 1}, LeagueCase{"Silver76Down", 1, 76, 0},
                      LeagueCase{"Gold10Up", 2, 10, 3}, LeagueCase{"Gold30Stays", 2, 30, 2},
                      LeagueCase{"Gold41Down", 2, 41, 1}, LeagueCase{"Platinum1Stays", 3, 1, 3},
                      LeagueCase{"Platinum16Down", 3, 16, 2}, LeagueCase{"NoRankStays", 1, 0, 1},
                      LeagueCase{"UnsettledRankStays", 2, -1, 2}),
    [](const ::testing::TestParamInfo<LeagueCase>& info) { return info.param.name; });

// Rows
// ------------------------------------------------------------------------------------------------

struct DividerCase {
    const char* name;
    int league;
    // May be fewer than the ranks that move up, or none at all.
    int rows;
    // Index among the container's children of each divider, in order, and whether it promotes.
    std::vector<std::pair<int, bool>> dividers;
};

// StandingsTest already derives from GoogleTest's Test class, so the parameters come in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DividerTest : public StandingsTest, public ::testing::WithParamInterface<DividerCase> {};

TEST_P(DividerTest, DividersFollowTheLastRowThatMovesUpOrStays) {
    const DividerCase& c = GetParam();
    manager->leagueID = c.league;
    std::vector<TournamentLeaderboardEntry> list;
    for (int i = 0; i < c.rows; ++i) {
        // Worst first, in the order the fetch delivers: with 35 rows "id0" has position 35 and
        // "id34" has position 1. UpdateLeaderboard has to turn this around.
        list.push_back({"id" + std::to_string(i), c.rows - i, "P" + std::to_string(i), i});
    }
    engine::GameObject& container = *manager->tournamentLeaderboardContainer;
    manager->UpdateLeaderboard(&container, list);
    manager->UpdateLeaderboard(&container, list);  // a rebuild replaces the rows
    RunFrames(1);
    const std::vector<engine::GameObject*> rows = Rows(container);
    // Dividers are children of the same container as the rows, so Gold with 35 rows has 37
    // children. After two updates the count would be higher if the first set had stayed.
    ASSERT_EQ(rows.size(), c.rows + c.dividers.size());
    std::vector<std::pair<int, bool>> dividers;
    int position = 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (PromotionBar* bar = rows[i]->GetComponent<PromotionBar>()) {
            // The index counts dividers that came before. The position does not advance on a
            // divider, so the rows must still number 1, 2, 3 across it.
            dividers.emplace_back(static_cast<int>(i),
                                  bar->promotionText->text.starts_with("To be promoted"));
            continue;
        }
        const LeaderboardListing* row = rows[i]->GetComponent<LeaderboardListing>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->playerPositionText->text, std::to_string(position)) << "best first";
        ++position;
    }
    EXPECT_EQ(dividers, c.dividers);
}

// In Gold ten rows rise, so the first divider is at index 10. Rows 11 to 30 stay, and the second
// is at 30 rows + 1 divider = 31. A promotion divider is also added when the rows run out early,
// at index 3 after three Copper rows and at 0 for an empty Silver list. A demotion divider needs a
// row below it: Platinum has it at 15 with 16 rows and none with 12.
INSTANTIATE_TEST_SUITE_P(ByLeague, DividerTest,
                         ::testing::Values(DividerCase{"Gold35", 2, 35, {{10, true}, {31, false}}},
                                           DividerCase{"Platinum12", 3, 12, {}},
                                           DividerCase{"Platinum16", 3, 16, {{15, false}}},
                                           DividerCase{"Copper80", 0, 80, {{25, true}}},
                                           DividerCase{"CopperFewRowsEndsWithPromotion", 0, 3, {{3, true}}},
                                           DividerCase{"SilverEmpty", 1, 0, {{0, true}}}),
                         [](const ::testing::TestParamInfo<DividerCase>& info) { return info.param.name; });

TEST_F(StandingsTest, RowsShowTheOwnNameInGreenAsPlainTextAndThePrizeRowsOfTheRank) {
    manager->leagueID = 2;
    // The prize rows and the note go by the manager's fields, not by the list passed in, so the
    // rank is set by hand.
    manager->myRank = 1;
    manager->deviceTimeCorrect = false;
    // The player is last in the list because the best entry comes last, yet must be the first row
    // on screen. The own row is known by its id, not by its name.
    manager->UpdateLeaderboard(manager->tournamentLeaderboardContainer,
                               {{"b", 2, "<b>Bo</b>", 7}, {kMe, 1, "Ann", 9}});
    const std::vector<engine::GameObject*> rows = Rows(*manager->tournamentLeaderboardContainer);
    ASSERT_EQ(rows.size(), 3u);  // two rows and the promotion divider after them
    const LeaderboardListing* mine = rows[0]->GetComponent<LeaderboardListing>();
    const LeaderboardListing* theirs = rows[1]->GetComponent<LeaderboardListing>();
    EXPECT_EQ(mine->playerNameText->text, "Ann");
    EXPECT_EQ(mine->playerNameText->color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(mine->playerScoreText->text, "9");
    EXPECT_EQ(theirs->playerNameText->text, "<b>Bo</b>");
    EXPECT_EQ(theirs->playerNameText->color, engine::Color::White());

    EXPECT_TRUE(manager->currentPrize->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->currentPrize->gemsText->text, "400 Gems");
    EXPECT_FALSE(manager->nextPrize->GetGameObject().ActiveSelf()) << "rank 1 has no better prize";
    EXPECT_EQ(manager->tournamentProgressNoteText->color, engine::Color::Red());
    EXPECT_TRUE(manager->tournamentProgressNoteText->text.starts_with("Warning: Device time is wrong."));

    // The list is empty this time, which shows that the prize rows need no standings. Rank 5 in
    // Gold falls into 5 - 7, and the next prize is the bracket just above it, 3 - 4.
    manager->myRank = 5;
    manager->deviceTimeCorrect = true;
    manager->UpdateLeaderboard(manager->tournamentLeaderboardContainer, {});
    EXPECT_EQ(manager->currentPrize->rankText->text, "5 - 7");
    EXPECT_EQ(manager->nextPrize->rankText->text, "3 - 4");
    EXPECT_TRUE(manager->nextPrize->GetGameObject().ActiveSelf());
    EXPECT_TRUE(manager->tournamentProgressNoteText->text.starts_with("Note: tournaments are new"));
}

struct FarEndCase {
    const char* name;
    bool playing;
    bool retired;
    // Whether the first update is expected to withdraw the player.
    bool withdrawn;
};

class FarEndTest : public StandingsTest, public ::testing::WithParamInterface<FarEndCase> {};

TEST_P(FarEndTest, AnEndMoreThan36HoursAheadWithdrawsOnlyAPlayerStillPlaying) {
    const FarEndCase& c = GetParam();
    manager->tournamentPlay = c.playing;
    // Differs from the current opening's id. Finding it in retiredID later can only mean that the
    // update withdrew the player from the joined tournament.
    manager->joinedGlobalID = "opening-9";
    manager->retiredID = c.retired ? *manager->currentGlobalID : "";
    // Half an hour past the limit, at 15:30 on the 7th. The second part uses 14:30, half an hour
    // inside it, and the clock does not move between the two.
    manager->tournamentEndTime = Utc(6, 3) + TimeSpan::FromHours(36.5);
    engine::LogCapture log;
    manager->UpdateLeaderboard(manager->tournamentLeaderboardContainer, {});
    EXPECT_EQ(log.Count(engine::LogLevel::Info,
                        "Error: Tournament end time was more than 36 hours in the future, retiring"),
              c.withdrawn ? 1 : 0);
    EXPECT_EQ(manager->retiredID == "opening-9", c.withdrawn);

    // Put back to its starting value, because the first update may have stored "opening-9" here
    // and the last check would then see the old result.
    manager->retiredID = c.retired ? *manager->currentGlobalID : "";
    manager->tournamentEndTime = Utc(6, 3) + TimeSpan::FromHours(35.5);
    manager->UpdateLeaderboard(manager->tournamentLeaderboardContainer, {});
    EXPECT_EQ(manager->retiredID == "opening-9", false) << "a nearer end is kept";
}

INSTANTIATE_TEST_SUITE_P(ByState, FarEndTest,
                         ::testing::Values(FarEndCase{"Playing", true, false, true},
                                           FarEndCase{"NotPlaying", false, false, false},
                                           FarEndCase{"AlreadyRetired", true, true, false}),
                         [](const ::testing::TestParamInfo<FarEndCase>& info) { return info.param.name; });

// Collecting the prize
// ------------------------------------------------------------------------------------------------

TEST_F(StandingsTest, CollectingPaysTheBracketAndMovesTheLeagueOnceTheStarPanelCloses) {
    manager->leagueID = 2;
    manager->myRank = 1;
    manager->prizeAvailableNotClaimed = true;
    manager->highestRankThisTournament = 1;
    // Fixes myPrizeIndex from the rank and the league. It has to come before the collection, which
    // pays by that index.
    manager->ShowTournamentFinished();
    ASSERT_EQ(manager->myPrizeIndex, 0);
    Main& main = GetMain();
    main.gems = 5;
    main.SkillPointsDouble = 1.0;
    const int badgesBefore = TotalBadges();

    manager->CollectTournamentPrize(true);
    // The payment is Gold's first bracket although the league moves in the same call: 5 + 400
    // gems, 1 + 20 skill points and 40 badges. The prize must be taken from the old league before
    // leagueID becomes 3.
    EXPECT_EQ(main.gems, 405);
    EXPECT_EQ(main.SkillPointsDouble, 21.0);
    EXPECT_EQ(TotalBadges(), badgesBefore + 40);
    EXPECT_EQ(manager->leagueID, 3);
    EXPECT_EQ(manager->leagueNameText->text, "Platinum League");
    EXPECT_EQ(manager->promotionTitle->text, "PROMOTION");
    EXPECT_EQ(manager->promotionText->text, GetEngine().GetLocalization().Get(268));
    EXPECT_EQ(manager->promotionIcon->sprite, TournamentManager::GetLeagueIcon(3));
    EXPECT_FALSE(manager->prizeAvailableNotClaimed);
    // -1 means not set, for the prize index as for the best rank, so the next tournament starts
    // without values from this one.
    EXPECT_EQ(manager->myPrizeIndex, -1);
    EXPECT_EQ(manager->highestRankThisTournament, -1);

    EXPECT_FALSE(manager->promotionPanel->IsOpen()) << "the promotion waits for the badges";
    manager->challenge->StarPanelClose();
    EXPECT_TRUE(manager->promotionPanel->IsOpen());
    manager->promotionPanel->Close();
    // The first closing used up the waiting promotion. A second one must not open the window
    // again.
    manager->challenge->StarPanelClose();
    EXPECT_FALSE(manager->promotionPanel->IsOpen()) << "it opens once";
}

TEST_F(StandingsTest, ARankOutsideTheTablePaysNothingButMovesTheLeagueAndStopsWaiting) {
    manager->leagueID = 2;
    // Gold's table ends at 40, so the rank has no bracket and the index stays -1 even after
    // ShowTournamentFinished. For the league it still counts, as a fall to Silver.
    manager->myRank = 41;
    manager->prizeAvailableNotClaimed = true;
    manager->highestRankThisTournament = 41;
    manager->ShowTournamentFinished();
    ASSERT_EQ(manager->myPrizeIndex, -1);
    GetMain().gems = 5;
    const int badgesBefore = TotalBadges();

    manager->CollectTournamentPrize(true);
    EXPECT_EQ(GetMain().gems, 5);
    EXPECT_EQ(TotalBadges(), badgesBefore);
    EXPECT_EQ(manager->leagueID, 1);
    EXPECT_EQ(manager->promotionTitle->text, "DEMOTION");
    EXPECT_EQ(manager->promotionText->text, GetEngine().GetLocalization().Get(270));
    // Without badges there is no star panel whose closing could open the window, so the collection
    // has to open it at once.
    EXPECT_TRUE(manager->promotionPanel->IsOpen()) << "no star panel to wait for";
    EXPECT_FALSE(manager->prizeAvailableNotClaimed);
    EXPECT_EQ(manager->myPrizeIndex, -1);
    EXPECT_EQ(manager->highestRankThisTournament, -1);
}

TEST_F(StandingsTest, APrizeWhoseBracketWasNeverFixedWaits) {
    manager->leagueID = 1;
    // Rank 5 does have a bracket in Silver, but ShowTournamentFinished is not called, so the index
    // was never fixed. Paying or dropping the prize now would lose it for the player; the flag
    // stays set so that a later collection can still pay.
    manager->myRank = 5;
    manager->prizeAvailableNotClaimed = true;
    GetMain().gems = 5;
    engine::LogCapture log;
    manager->CollectTournamentPrize(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Prize index not updated"), 1);
    EXPECT_EQ(GetMain().gems, 5);
    EXPECT_EQ(manager->leagueID, 1);
    EXPECT_TRUE(manager->prizeAvailableNotClaimed);
}

// Settling the final rank
// ------------------------------------------------------------------------------------------------

struct SettleCase {
    const char* name;
    // Best rank noted during the tournament, -1 if none was.
    int highestSeen;
    bool standingsArrive;  // the player's entry is in the tournament's node
    double endedHoursAgo;
    bool nextOpeningNear;  // less than 3 h to the next opening
    // Expected even when the prize can no longer be claimed.
    int finalRank;
    int term;  // shown in the reward error text, 0 none
    bool prizeWaits;
};

class SettleTest : public StandingsTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleTest, TheEndSettlesTheRankFromTheStandingsTheBestSeenOrThirty) {
    const SettleCase& c = GetParam();
    manager->leagueID = 1;
    manager->tournamentPlay = true;
    // Cleared, so the final rank has to come from the settling and cannot be left over.
    manager->myRank = -1;
    manager->highestRankThisTournament = c.highestSeen;
    manager->tournamentEndTime = Utc(6, 3) - TimeSpan::FromHours(c.endedHoursAgo);
    if (c.nextOpeningNear) {
        // The clock stands at 03:00, so the next opening is one hour away.
        manager->lastOpenTime = Utc(3, 4);  // the next opening is on Wednesday at 04:00
    }
    if (c.standingsArrive) {
        // Equal to the level written below, so a push during the run does not change the order.
        // With levels 90, 50 and 10 the player ends at rank 2.
        GetMain().currentLevel = 50.0;  // what the pushes write for the player
        WritePlayer("a", "Ava", 90);
        WritePlayer(kMe, "Ann", 50);
        WritePlayer("c", "Cy", 10);
    } else {
        manager->tournamentID = "";  // no standings can come
    }
    // 28 seconds in all. The run has to outlast the manager's wait for standings, since in three
    // of the cases none arrive and the fallback must have been reached before the checks.
    RunSeconds(5.0 + 4.0 + 6 * 3.0 + 1.0);
    EXPECT_FALSE(manager->tournamentPlay);
    EXPECT_EQ(manager->myRank, c.finalRank);
    EXPECT_EQ(manager->tournamentRewardErrorText->GetGameObject().ActiveSelf(), c.term != 0);
    if (c.term != 0) {
        EXPECT_EQ(manager->tournamentRewardErrorText->text, GetEngine().GetLocalization().Get(c.term));
    }
    EXPECT_EQ(manager->prizeAvailableNotClaimed, c.prizeWaits);
    // A rank without a claimable prize does not count as a best rank; the field keeps its 0.
    EXPECT_EQ(manager->bestTournamentRank, c.prizeWaits ? c.finalRank : 0);
    if (c.prizeWaits) {
        EXPECT_EQ(manager->myPrizeIndex, manager->GetCurrentPrizeIndex(c.finalRank));
    }
}

// The standings win over the best rank seen: 2 is taken although 7 was noted. Without standings
// the 7 is used, and with nothing noted either the rank is 30; both fallbacks show a text. In the
// last case the rank still settles at 7, but 13 hours after the end and one hour before the next
// opening no prize waits.
INSTANTIATE_TEST_SUITE_P(ByWhatWasSeen, SettleTest,
                         ::testing::Values(SettleCase{"FromTheStandings", 7, true, 1.0, false, 2, 0, true},
                                           SettleCase{"FromTheBestSeen", 7, false, 1.0, false, 7, 244, true},
                                           SettleCase{"NothingSeen", -1, false, 1.0, false, 30, 247, true},
                                           SettleCase{"TooLateToClaim", 7, false, 13.0, true, 7, 244, false}),
                         [](const ::testing::TestParamInfo<SettleCase>& info) { return info.param.name; });

// Level pushes and the countdown
// ------------------------------------------------------------------------------------------------

TEST_F(StandingsTest, TheLevelIsWrittenWithTheNameUntilTwoDaysAfterTheEnd) {
    // Silver, to match the node written below; PlayersPath follows this field.
    manager->leagueID = 1;
    // The database takes the write from the account the scene signed in as, into a tournament it knows.
    const std::string me = Services().LocalBackendStandIn().LoggedInAccountId();
    ASSERT_FALSE(me.empty());
    manager->backendMisc->MyBackendID = me;
    ASSERT_FALSE(
        Database()
            .ServerWrite({{"Tournament Groups/Silver/t-1/endTime", Utilities::DateTimeToTimestamp(Utc(7, 3))},
                          {PlayersPath() + me + "/note", "kept"}})
            .has_value());
    // The limit goes by the manager's own end time, not by the endTime in the database, which is
    // still ahead. This end is 47 hours 59 minutes ago and the level is written; the later one is
    // 48 hours 1 minute ago and is refused.
    manager->tournamentEndTime = Utc(6, 3) - TimeSpan::FromDays(2.0) + TimeSpan::FromMinutes(1.0);
    manager->UpdateLevel(1234.0);
    RunFrames(5);
    const sdk::DbValue node = Database().ServerRead(PlayersPath() + me);
    EXPECT_EQ(node.Child("name"), sdk::DbValue("Ann"));
    EXPECT_EQ(node.Child("level"), sdk::DbValue(1234.0));
    // The push changes name and level and must leave the entry's other children in place, so it
    // cannot replace the whole node.
    EXPECT_EQ(node.Child("note"), sdk::DbValue("kept"));

    manager->tournamentEndTime = Utc(6, 3) - TimeSpan::FromDays(2.0) - TimeSpan::FromMinutes(1.0);
    engine::LogCapture log;
    manager->UpdateLevel(99.0);
    RunFrames(5);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Tournament ended too long ago to claim update level"), 1);
    // The frames above give a write time to arrive, so finding the old 1234 shows that 99 was
    // never sent.
    EXPECT_EQ(Database().ServerRead(PlayersPath() + me + "/level"), sdk::DbValue(1234.0));
}

TEST_F(StandingsTest, TheCountdownNeverGoesBelowZero) {
    using Type = Utilities::FormatTimeType;
    // The expected texts come from the same formatter, so the test checks the span and the chosen
    // format, not the wording.
    const std::string zeroWithSeconds = Utilities::FormatTime(TimeSpan::Zero, Type::DaysAsHoursWithSeconds);
    manager->tournamentPlay = true;
    manager->tournamentEndTime = Utc(6, 5);
    EXPECT_EQ(manager->GetTimeLeft(),
              Utilities::FormatTime(TimeSpan::FromHours(2.0), Type::DaysAsHoursWithSeconds));
    // This end is 2 hours and 17 seconds ago. A plain difference would be negative; the countdown
    // must show zero.
    manager->tournamentEndTime = Utc(6, 1) - TimeSpan::FromSeconds(17.0);
    EXPECT_EQ(manager->GetTimeLeft(), zeroWithSeconds);

    manager->tournamentPlay = false;
    // When the player is neither playing nor retired and joining is open, the countdown runs to
    // the close of the join window.
    manager->tournamentOpenToJoin = true;
    manager->retiredID = "";
    manager->lastOpenTime = Utc(5, 1) - TimeSpan::FromSeconds(17.0);  // the window closed before 01:00
    EXPECT_EQ(manager->GetTimeLeft(), Utilities::FormatTime(TimeSpan::Zero, Type::ShowAtLeastMinutes));
    // The window lasts 24 hours from the opening: opened at 00:00 on the 6th, it closes at 00:00
    // on the 7th, 21 hours after the set clock.
    manager->lastOpenTime = Utc(6, 0);
    EXPECT_EQ(manager->GetTimeLeft(),
              Utilities::FormatTime(TimeSpan::FromHours(21.0), Type::ShowAtLeastMinutes));
}

// Withdrawing
// ------------------------------------------------------------------------------------------------

TEST_F(StandingsTest, AWithdrawnPlayerMayPrestigeAndStartAChallengeAgain) {
    Prestige& prestige = *manager->prestige;
    Challenge& challenge = *manager->challenge;
    manager->tournamentPlay = true;
    // The withdrawal refers to the joined opening, so it has to be the current one for Retired()
    // to become true.
    manager->joinedGlobalID = *manager->currentGlobalID;
    prestige.PrestigeDetailPanelOpen();
    EXPECT_TRUE(prestige.prestigeDetailTournamentActiveTextObject->ActiveSelf());
    challenge.StartChallenge();
    EXPECT_FALSE(challenge.challengeActiveBool) << "no challenge while playing";

    // The click opens the question and withdraws nobody. Cancelling must leave the player in, so
    // the same path is taken twice with different answers.
    manager->OnRetireClicked();
    EXPECT_TRUE(manager->retireConfirmPanel->ActiveSelf());
    manager->RetireCancelled();
    EXPECT_FALSE(manager->retireConfirmPanel->ActiveSelf());
    EXPECT_FALSE(manager->Retired());
    manager->OnRetireClicked();
    manager->RetireConfirmed();
    EXPECT_FALSE(manager->retireConfirmPanel->ActiveSelf());
    ASSERT_TRUE(manager->Retired());
    // The flag stays true after a withdrawal, so code that blocks prestiges or challenges during a
    // tournament has to ask Retired() as well.
    EXPECT_TRUE(manager->tournamentPlay) << "settled at the end like everybody";
    // Opened again because the tournament text is set when the panel opens.
    prestige.PrestigeDetailPanelOpen();
    EXPECT_FALSE(prestige.prestigeDetailTournamentActiveTextObject->ActiveSelf());
    challenge.StartChallenge();
    EXPECT_TRUE(challenge.challengeActiveBool);
}

// The start-up after a load
// ------------------------------------------------------------------------------------------------

struct StartUpCase {
    const char* name;
    bool playing;
    double endedHoursAgo;
    // Has a meaning only for a player who is no longer playing; the checks leave it out of account
    // otherwise.
    bool prizeKept;
    int rankAfter;
};

class StartUpTest : public StandingsTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpTest, APrizeThatCanNoLongerBeClaimedIsDroppedAfterTheLoad) {
    const StartUpCase& c = GetParam();
    manager->tournamentPlay = c.playing;
    // A loaded game here is either still in its tournament or waiting with a prize, not both.
    manager->prizeAvailableNotClaimed = !c.playing;
    manager->myRank = 12;
    manager->highestRankThisTournament = 12;
    manager->tournamentEndTime = Utc(6, 3) - TimeSpan::FromHours(c.endedHoursAgo);
    manager->leagueID = 2;
    // Right after a load the opening time has not arrived from the database yet.
    manager->lastOpenTime = DateTime();
    // Emptied so that the ten brackets found below can only come from AfterLoad building the
    // tables again.
    manager->copperTournamentPrizes.clear();
    engine::LogCapture log;
    manager->AfterLoad();
    EXPECT_EQ(manager->myRank, c.rankAfter);
    EXPECT_EQ(manager->prizeAvailableNotClaimed, !c.playing && c.prizeKept);
    // A player still in the tournament keeps the best rank although myRank is reset, since the
    // settling falls back on it when no standings arrive.
    EXPECT_EQ(manager->highestRankThisTournament, c.playing || c.prizeKept ? 12 : -1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info,
                        "Cannot claim prize due to opening game too long after tournament ended"),
              !c.playing && !c.prizeKept ? 1 : 0);
    EXPECT_EQ(manager->copperTournamentPrizes.size(), 10u);
    EXPECT_EQ(manager->leagueNameText->text, "Gold League");
}

// With no opening time known, the time since the end decides: 11 hours keeps the prize and the
// rank, 13 hours drops both. A player still playing also loses the current rank, but no prize is
// refused and nothing is logged.
INSTANTIATE_TEST_SUITE_P(ByTimeSinceTheEnd, StartUpTest,
                         ::testing::Values(StartUpCase{"WithinTwelveHours", false, 11.0, true, 12},
                                           StartUpCase{"ThirteenHoursLater", false, 13.0, false, -1},
                                           StartUpCase{"StillPlaying", true, 13.0, false, -1}),
                         [](const ::testing::TestParamInfo<StartUpCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
