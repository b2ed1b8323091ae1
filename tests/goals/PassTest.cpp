/*
 * Checks the season pass from the choice of a season to its rewards and its way through a save
 * file. In the scene tests the trusted date decides at a regular check which season runs; points
 * then fill tiers of 50 each, and a claim on a full tier pays gems, skill points, map points or
 * tickets into the game's own totals. When the check finds a new season it first pays what was
 * earned and not claimed, then clears the points and flags and draws new missions. The order of
 * the setup matters throughout: the clocks and the server's behaviour are set before the first
 * frame, because the pass picks its reward table as it starts. The arithmetic of points is tested
 * on a bare Pass object.
 */
#include "goals/Pass.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PassSceneFixture.h"
#include "collection/TicketsType_Enum.h"
#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/LogCapture.h"
#include "engine/TimeSpan.h"
#include "persistence/SavedGameFixture.h"
#include "services/RewardsType_Enum.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// Title, progress and claimed flags keep their defaults; the save test fills them in where it
// needs them.
PassMission Goals(int number, std::array<double, 3> values) {
    PassMission mission;
    mission.MissionNumber = number;
    mission.Value = values;
    return mission;
}

// Seasons on the calendar ---------------------------------------------------------------------------------

struct SeasonCase {
    const char* name;
    DateTime deviceUtc;
    DateTime serverUtc;
    // Four are enough to enter a season, three are not.
    int prestiges;
    const char* season;  // "" when no season is entered
    std::size_t unlocked;
};

// The scene fixture already brings the test base class, so the parameter comes in through
// WithParamInterface and not through TestWithParam, which would bring a second one.
class PassSeasonTest : public testsupport::PassSceneFixture,
                       public ::testing::WithParamInterface<SeasonCase> {};

TEST_P(PassSeasonTest, TheServerDateAndThePrestigesPickTheSeason) {
    const SeasonCase& c = GetParam();
    // The clocks come before the first frame, since the server's answer is taken during the frames
    // of StartGame.
    SetClocks(c.deviceUtc, c.serverUtc);
    StartGame(c.prestiges);
    // Four seconds cover the three-second interval that holds until the server time is known. They
    // also move the clock, so the cases at 23:59:00 still end before midnight.
    RunSeconds(4);

    const Pass& pass = GetPass();
    const bool entered = std::string(c.season) != "";
    EXPECT_EQ(pass.CurrentEventName, std::string(c.season));
    EXPECT_EQ(pass.EventActive, entered);
    EXPECT_EQ(pass.MissionsUnlocked.size(), c.unlocked);
    // Unlocking moves missions between the two lists, so in a season their sizes add up to the
    // full draw of 21 on any day, and without a season both are empty.
    EXPECT_EQ(pass.MissionsUnlocked.size() + pass.TotalMissionsOfThisPass.size(), entered ? 21u : 0u);
    // Without a season there is no name to look up, so the index is read inside this branch alone.
    if (entered) {
        EXPECT_EQ(pass.EventsNames[static_cast<std::size_t>(pass.CurrentEventIndex)], c.season);
        EXPECT_EQ(pass.Pass_LastLoginDay, c.serverUtc.Date());
    }
}

// This date lies inside the calendar, in a season none of the cases expects. If the device clock
// picked the season, the cases would show a wrong name, or a season where none is expected.
const DateTime kDevice(2025, 7, 1, 10, 0, 0);

// Seasons follow each other every 14 days, from Event 8 on 26 May 2025. Event 16 starts 8 * 14 =
// 112 days later, on 15 September, so 18 September is its fourth day and 9 + 3 * 2 = 15 missions
// are unlocked. Event 31 starts on 13 April 2026 and ends on 26 April, the last day of the
// calendar.
INSTANTIATE_TEST_SUITE_P(
    Calendar, PassSeasonTest,
    ::testing::Values(
        SeasonCase{"BeforeTheFirstSeason", kDevice, DateTime(2025, 5, 25, 23, 59, 0), 4, "", 0},
        SeasonCase{"FirstSeasonsFirstMinute", kDevice, DateTime(2025, 5, 26, 0, 0, 30), 4, "Event 8", 9},
        SeasonCase{"FirstSeasonsLastMinute", kDevice, DateTime(2025, 6, 8, 23, 59, 0), 4, "Event 8", 21},
        SeasonCase{"SecondSeasonsFirstMinute", kDevice, DateTime(2025, 6, 9, 0, 0, 30), 4, "Event 9", 9},
        SeasonCase{"FourthDayUnlocksFifteen", kDevice, DateTime(2025, 9, 18, 12, 0, 0), 4, "Event 16", 15},
        SeasonCase{"AcrossTheNewYear", kDevice, DateTime(2026, 1, 2, 8, 0, 0), 4, "Event 23", 21},
        SeasonCase{"LastSeasonsLastMinute", kDevice, DateTime(2026, 4, 26, 23, 59, 0), 4, "Event 31", 21},
        SeasonCase{"AfterTheCalendar", kDevice, DateTime(2026, 4, 27, 0, 0, 30), 4, "", 0},
        SeasonCase{"ThreePrestigesAreTooFew", kDevice, DateTime(2025, 6, 1, 12, 0, 0), 3, "", 0},
        SeasonCase{"TheDeviceDateDoesNotCount", DateTime(2025, 6, 1, 12, 0, 0),
                   DateTime(2027, 1, 1, 12, 0, 0), 4, "", 0}),
    [](const ::testing::TestParamInfo<SeasonCase>& info) { return info.param.name; });

using PassSceneTest = testsupport::PassSceneFixture;

// Game seconds from now until the season check next runs, in frames of a tenth of a second.
double SecondsToNextCheck(engine::LogCapture& log, const std::function<void()>& runTenth) {
    // The check is recognised by its log line, so this text has to match the one the pass writes.
    // Counting from the present number keeps earlier checks out of the measurement.
    const int checks = log.Count(engine::LogLevel::Info, "CHECK PASS STATS!");
    // The limit is 100 seconds, well above the longer interval of a minute.
    for (int tenth = 1; tenth <= 1000; ++tenth) {
        runTenth();
        if (log.Count(engine::LogLevel::Info, "CHECK PASS STATS!") > checks) {
            return tenth / 10.0;
        }
    }
    // A negative result fails the lower bounds in the test below.
    return -1.0;
}

TEST_F(PassSceneTest, TheCheckRunsEveryThreeSecondsUntilTheServerTimeThenEveryMinute) {
    engine::LogCapture log;
    SetClocks(DateTime(2025, 6, 1, 12, 0, 0), DateTime(2025, 6, 1, 12, 0, 0));
    // The failure is set before the first frame, so no call can succeed before the short interval
    // has been measured.
    Services().LocalServerFunctionsStandIn().Control("serverTime").Fail("offline");
    RunFrames(1);
    GetPrestige().prestigeCount = 4;
    // The device clock and the frame time move by the same tenth of a second, so the date and the
    // game's timers stay in step.
    const auto tenth = [this] {
        GetClock().Advance(TimeSpan::FromMilliseconds(100));
        RunFrames(1, 0.1f);
    };
    // The first wait is thrown away: it starts somewhere inside an interval, so its length says
    // nothing.
    SecondsToNextCheck(log, tenth);
    for (int i = 0; i < 3; ++i) {
        const double wait = SecondsToNextCheck(log, tenth);
        // Waits are measured in whole tenths, so these bounds accept 3.0 and 3.1 and leave room
        // for one frame of rounding in the summed frame times. The bounds for the minute further
        // down work the same way.
        EXPECT_GE(wait, 2.95);
        EXPECT_LT(wait, 3.15);
    }
    EXPECT_FALSE(GetTournament().serverTimeUpdated);
    EXPECT_EQ(GetPass().CurrentEventName, std::string());

    Services().LocalServerFunctionsStandIn().Control("serverTime").Succeed();
    // The answer arrives with a later retry, so checks may still run at the short interval for a
    // while. The measurement of the minute starts once the pass has switched to the long one.
    while (GetPass().TimeToCheckMissions != Pass::kCheckSeconds) {
        SecondsToNextCheck(log, tenth);
    }
    EXPECT_EQ(GetPass().CurrentEventName, std::string("Event 8"));
    for (int i = 0; i < 2; ++i) {
        const double wait = SecondsToNextCheck(log, tenth);
        EXPECT_GE(wait, 59.95);
        EXPECT_LT(wait, 60.15);
    }
}

TEST_F(PassSceneTest, AStartInsideALaterSeasonPaysTheLaterTableAndOtherwiseTheEarlier) {
    // The trusted date reads the server's snapshot; one taken before the pass starts picks the variant.
    GetTournament().serverTimeSnapshot = DateTime(2025, 9, 20, 12, 0, 0);
    // A single frame is enough, because the table is chosen when the pass starts. That is why the
    // snapshot has to be in place before it.
    RunFrames(1);
    const Pass& pass = GetPass();
    ASSERT_EQ(pass.FreeRewardsTypes.size(), Pass::kTiers);
    // Indexes start at 0, so this is the second tier. The entries compared here are those in which
    // the two tables differ: the earlier one has UnlockBall1 in this place, as the next test
    // shows.
    EXPECT_EQ(pass.FreeRewardsTypes[1].TicketType, TicketsType_Enum::ChangePerks);
    EXPECT_EQ(pass.FreeRewardsTypes[4].TicketType, TicketsType_Enum::ChangePerks);
    EXPECT_EQ(pass.PremiumRewardsTypes[1].Quantity, 2);
    EXPECT_EQ(pass.PremiumRewardsTypes[3].TicketType, TicketsType_Enum::ChangePerks);
    EXPECT_EQ(pass.PremiumRewardsTypes[3].Quantity, 6);
}

TEST_F(PassSceneTest, AStartBeforeTheServerTimeArrivedKeepsTheEarlierTableInALaterSeason) {
    // EnterAt runs the first frame before the server has answered, so the pass starts without a
    // trusted date and takes the earlier table. The later answer still selects the season, Event
    // 16, but does not build the table again.
    EnterAt(DateTime(2025, 9, 20, 12, 0, 0));
    const Pass& pass = GetPass();
    EXPECT_EQ(pass.CurrentEventName, std::string("Event 16"));
    EXPECT_EQ(pass.FreeRewardsTypes[1].TicketType, TicketsType_Enum::UnlockBall1);
    EXPECT_EQ(pass.FreeRewardsTypes[4].TicketType, TicketsType_Enum::UnlockBall2);
    EXPECT_EQ(pass.PremiumRewardsTypes[1].Quantity, 1);
    EXPECT_EQ(pass.PremiumRewardsTypes[3].TicketType, TicketsType_Enum::AdsX2);
}

// Tier payouts ---------------------------------------------------------------------------------------------

struct PayoutCase {
    const char* name;
    bool premium;
    int tier;  // index 0-19
    RewardsType_Enum type;
    int quantity;
    // This counts for ticket rewards alone. The other cases leave it empty, and the test looks at
    // the type first so that the empty value is not taken for a kind.
    TicketsType_Enum ticket;
};

class PassPayoutTest : public testsupport::PassSceneFixture,
                       public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PassPayoutTest, AClaimPaysItsTiersRewardOnce) {
    const PayoutCase& c = GetParam();
    EnterAt(DateTime(2025, 6, 1, 12, 0, 0));
    Pass& pass = GetPass();
    // All tiers are full, so a claim on whichever tier the case names is not held back by missing
    // points.
    pass.PassPoints.fill(50.0);
    Main& main = GetMain();
    // The totals are read after the entry, so the checks below measure what the claim adds and
    // nothing from the start of the game.
    const int gems = main.gems;
    const double skillPoints = main.SkillPointsDouble;
    const double mapPoints = main.powerMap->PowerMapPoints;
    const std::array<int, 20> tickets = GetTickets().QuantityValue;

    if (c.premium) {
        // The first claim comes while the premium track is locked and must leave the tier
        // unclaimed; otherwise the claim after the purchase would find it taken.
        pass.GetPremiumReward(c.tier);
        EXPECT_FALSE(pass.PremiumRewardsClaimed[static_cast<std::size_t>(c.tier)]);  // locked: nothing
        EXPECT_EQ(main.gems, gems);
        pass.BuyPremuimPass();
        EXPECT_EQ(main.PassPremiumPurchased, 1);
        pass.GetPremiumReward(c.tier);
        EXPECT_TRUE(pass.PremiumRewardsClaimed[static_cast<std::size_t>(c.tier)]);
        // The tracks keep separate flags, so a claim on one leaves the same tier of the other
        // open.
        EXPECT_FALSE(pass.FreeRewardsClaimed[static_cast<std::size_t>(c.tier)]);
    } else {
        pass.GetFreeReward(c.tier);
        EXPECT_TRUE(pass.FreeRewardsClaimed[static_cast<std::size_t>(c.tier)]);
        EXPECT_FALSE(pass.PremiumRewardsClaimed[static_cast<std::size_t>(c.tier)]);
    }

    // Gives the quantity for the case's own type and 0 for the others. One set of checks thus
    // shows that the right total grew and that the rest stayed as they were. For FreeGems the gems
    // must grow by 10 and the skill points by 0.
    const auto paid = [&](RewardsType_Enum type) { return c.type == type ? c.quantity : 0; };
    EXPECT_EQ(main.gems, gems + paid(RewardsType_Enum::Gems));
    EXPECT_EQ(main.SkillPointsDouble, skillPoints + paid(RewardsType_Enum::SkillPoints));
    EXPECT_EQ(main.powerMap->PowerMapPoints, mapPoints + paid(RewardsType_Enum::PowerMapPoints));
    for (std::size_t kind = 0; kind < 9; ++kind) {
        const bool won = c.type == RewardsType_Enum::Tickets && static_cast<std::size_t>(c.ticket) == kind;
        EXPECT_EQ(GetTickets().QuantityValue[kind], tickets[kind] + (won ? c.quantity : 0))
            << "kind " << kind;
    }
}

// The entry date is in June 2025 and the pass starts before the server's answer, so the quantities
// are those of the earlier table.
INSTANTIATE_TEST_SUITE_P(
    Tracks, PassPayoutTest,
    ::testing::Values(
        PayoutCase{"FreeGems", false, 0, RewardsType_Enum::Gems, 10, {}},
        PayoutCase{"FreeBallTicket", false, 1, RewardsType_Enum::Tickets, 1, TicketsType_Enum::UnlockBall1},
        PayoutCase{"FreeSkillPoints", false, 2, RewardsType_Enum::SkillPoints, 2, {}},
        PayoutCase{"FreeMapPoints", false, 3, RewardsType_Enum::PowerMapPoints, 2, {}},
        PayoutCase{"FreeLastTier", false, 19, RewardsType_Enum::Tickets, 1, TicketsType_Enum::ChangeOptions},
        PayoutCase{"PremiumGems", true, 0, RewardsType_Enum::Gems, 20, {}},
        PayoutCase{"PremiumMapPoints", true, 2, RewardsType_Enum::PowerMapPoints, 7, {}},
        PayoutCase{"PremiumSkillPoints", true, 5, RewardsType_Enum::SkillPoints, 10, {}},
        PayoutCase{"PremiumTickets", true, 6, RewardsType_Enum::Tickets, 3, TicketsType_Enum::CashWindfall},
        PayoutCase{"PremiumLastTier", true, 19, RewardsType_Enum::Tickets, 2,
                   TicketsType_Enum::ChangeOptions}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return info.param.name; });

TEST_F(PassSceneTest, AClaimOutsideTheTiersPaysNothing) {
    EnterAt(DateTime(2025, 6, 1, 12, 0, 0));
    // The capture starts after the entry, so it holds what the claims write and not the messages
    // of the start.
    engine::LogCapture log;
    const int gems = GetMain().gems;
    // 20 is one past the last index and -1 one before the first; both must be turned away before
    // they reach the tier arrays.
    GetPass().GetFreeReward(20);
    GetPass().GetFreeReward(-1);
    EXPECT_EQ(GetMain().gems, gems);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Season pass: there is no tier 20 to claim; nothing paid"));
}

TEST_F(PassSceneTest, ANewSeasonPaysWhatTheOldOneLeftAndStartsAfresh) {
    EnterAt(DateTime(2025, 6, 8, 23, 58, 0));
    Pass& pass = GetPass();
    ASSERT_EQ(pass.CurrentEventName, std::string("Event 8"));
    // Five full tiers, with the sixth one point short, mark the exact border of what the change of
    // season may pay.
    for (std::size_t tier = 0; tier < 5; ++tier) {
        pass.PassPoints[tier] = 50.0;
    }
    pass.PassPoints[5] = 49.0;  // not reached
    // Claimed before the totals are read below, so a second payment of this tier would show as 10
    // gems too many.
    pass.GetFreeReward(0);      // 10 gems, already taken
    // The purchase has to come before the season ends, or the premium tiers would not be owed.
    pass.BuyPremuimPass();
    Main& main = GetMain();
    const int gems = main.gems;
    const double skillPoints = main.SkillPointsDouble;
    const double mapPoints = main.powerMap->PowerMapPoints;
    const std::array<int, 20> tickets = GetTickets().QuantityValue;

    // The entry leaves the clock at 23:58:04, so these 120 seconds end at 00:00:04 on 9 June. The
    // check comes once a minute and has to fall within the few seconds after midnight; a later
    // start or a shorter run would miss it.
    RunSeconds(120);

    EXPECT_EQ(pass.CurrentEventName, std::string("Event 9"));
    // Free tiers 2-5 and premium tiers 1-5 of the earlier table.
    EXPECT_EQ(main.gems, gems + 20 + 20);
    // These two come from free tier 3, and the map points below from free tier 4 (2) and premium
    // tier 3 (7).
    EXPECT_EQ(main.SkillPointsDouble, skillPoints + 2);
    EXPECT_EQ(main.powerMap->PowerMapPoints, mapPoints + 2 + 7);
    const auto added = [&](TicketsType_Enum kind) {
        const auto index = static_cast<std::size_t>(kind);
        return GetTickets().QuantityValue[index] - tickets[index];
    };
    EXPECT_EQ(added(TicketsType_Enum::UnlockBall1), 1);
    EXPECT_EQ(added(TicketsType_Enum::UnlockBall2), 1);
    EXPECT_EQ(added(TicketsType_Enum::AdsX2), 2);
    // CashWindfall tickets are the reward of premium tier 7, which was not reached.
    EXPECT_EQ(added(TicketsType_Enum::CashWindfall), 0);
    // The new season's state.
    EXPECT_FALSE(pass.PremiumPassUnlocked);
    EXPECT_EQ(pass.PassPoints, (std::array<double, 20>{}));
    EXPECT_EQ(pass.FreeRewardsClaimed, (std::array<bool, 20>{}));
    EXPECT_EQ(pass.PremiumRewardsClaimed, (std::array<bool, 20>{}));
    // A new draw of 21 has been made and its first nine unlocked at once, which leaves 12.
    EXPECT_EQ(pass.MissionsUnlocked.size(), 9u);
    EXPECT_EQ(pass.TotalMissionsOfThisPass.size(), 12u);
    EXPECT_EQ(pass.Pass_LastLoginDay, DateTime(2025, 6, 9));
}

TEST_F(PassSceneTest, AfterTheCalendarTheStoredSeasonStaysClaimable) {
    EnterAt(DateTime(2026, 4, 26, 23, 59, 0));
    Pass& pass = GetPass();
    ASSERT_EQ(pass.CurrentEventName, std::string("Event 31"));
    pass.PassPoints[0] = 50.0;
    // The clock passes midnight into 27 April, where no season follows. A player without a season
    // enters none on that date, as the case AfterTheCalendar shows, but one who already has a
    // season keeps it.
    RunSeconds(180);
    EXPECT_EQ(pass.CurrentEventName, std::string("Event 31"));
    EXPECT_TRUE(pass.EventActive);
    // Unclaimed tiers are paid when a new season takes over, and here none does, so the player
    // still has to claim.
    EXPECT_FALSE(pass.FreeRewardsClaimed[0]);  // nothing paid by itself
    EXPECT_EQ(pass.MissionsUnlocked.size(), 21u);
    EXPECT_EQ(pass.Pass_LastLoginDay, DateTime(2026, 4, 26));  // the day no longer counts
}

// Tier points ----------------------------------------------------------------------------------------------

struct PointsCase {
    const char* name;
    std::vector<double> before;  // tiers from tier 1; the rest 0
    double value;
    std::vector<double> after;
};

// These cases need no scene, because adding points touches nothing but the pass itself.
class PassPointsTest : public ::testing::TestWithParam<PointsCase> {};

// Missing tiers become 0, so a case lists just the leading ones. The list may hold at most 20
// values, the size of the array.
std::array<double, 20> Tiers(const std::vector<double>& leading) {
    std::array<double, 20> tiers{};
    for (std::size_t i = 0; i < leading.size(); ++i) {
        tiers[i] = leading[i];
    }
    return tiers;
}

// Full(3, {10}) gives 50, 50, 50, 10, and Full(20) a track with no room left. The count and the
// rest together must stay within 20 for Tiers.
std::vector<double> Full(std::size_t count, std::vector<double> rest = {}) {
    std::vector<double> tiers(count, 50.0);
    tiers.insert(tiers.end(), rest.begin(), rest.end());
    return tiers;
}

TEST_P(PassPointsTest, PointsFillTheTiersInOrder) {
    const PointsCase& c = GetParam();
    // The season flag is left unset: unlike mission progress, points are added without it.
    Pass pass;
    pass.PassPoints = Tiers(c.before);
    pass.AddPassPoints(c.value);
    EXPECT_EQ(pass.PassPoints, Tiers(c.after));
}

// Points go to the first tier that is not full and carry on from there. With 45 in tier one, 160
// points split into 5 to fill it, 150 for the next three and 5 for the fifth. At the end of the
// track the rest is lost: with 40 in tier 19, 100 points give 10 to it and 50 to tier 20, and 40
// disappear.
INSTANTIATE_TEST_SUITE_P(
    Values, PassPointsTest,
    ::testing::Values(PointsCase{"WithinTheFirstTier", {}, 12, {12}},
                      PointsCase{"CarryIntoTheNextTier", {40}, 27, {50, 17}},
                      PointsCase{"CarryAcrossSeveralTiers", {45}, 160, {50, 50, 50, 50, 5}},
                      PointsCase{"ExactlyFull", {23}, 27, {50}},
                      PointsCase{"PastALeadingRun", Full(3, {10}), 17, Full(3, {27})},
                      PointsCase{"LastTierTakesWhatFits", Full(19, {40}), 27, Full(20)},
                      PointsCase{"LastTierBelowFull", Full(19, {10}), 12, Full(19, {22})},
                      PointsCase{"AFullTrackTakesNothing", Full(20), 27, Full(20)},
                      PointsCase{"BeyondTheTrackIsLost", Full(18, {40}), 100, Full(20)}),
    [](const ::testing::TestParamInfo<PointsCase>& info) { return info.param.name; });

TEST_F(PassSceneTest, TheAdvanceFillsUpToTheChosenTierForFiftyGems) {
    EnterAt(DateTime(2025, 6, 1, 12, 0, 0));
    Pass& pass = GetPass();
    // Exactly the price, so the balance of 0 further down shows that it was taken once.
    GetMain().gems = 50;
    // The button call chooses the tier, and the call after it makes the purchase.
    pass.AdvancePass_Button(3);
    pass.AdvancePass();
    // Index 3 is the fourth tier. The tiers up to it are filled, and the one after it gets 25,
    // half of a tier.
    EXPECT_EQ(pass.PassPoints, Tiers({50, 50, 50, 50, 25}));
    EXPECT_EQ(GetMain().gems, 0);

    engine::LogCapture log;
    // With more gems than the price, the refusal below cannot come from a lack of gems. Index 19
    // would need a tier after it for the extra 25 points, so nothing is bought and nothing is
    // charged.
    GetMain().gems = 80;
    pass.AdvancePass_Button(19);  // no tier follows the last
    pass.AdvancePass();
    EXPECT_EQ(GetMain().gems, 80);
    EXPECT_EQ(pass.PassPoints[19], 0.0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Season pass: cannot advance to tier 19; nothing changed"));
}

// Through a save and a load --------------------------------------------------------------------------------

using PassSaveTest = testsupport::SavedGameFixture;

TEST_F(PassSaveTest, ThePassStateComesBackAfterASaveAndALoad) {
    StartGame();
    Pass& before = *GetMain().pass;
    // The name of the season is what marks the pass as open after the load.
    before.CurrentEventName = "Event 12";
    PassMission drawn = Goals(kPassBallsBought, {50, 75, 120});
    drawn.TranslationID = 544;
    PassMission unlocked = Goals(kPassBrickDestroyed, {4000, 8000, 12000});
    unlocked.TranslationID = 538;
    // The fraction shows that progress is stored as a double and not cut to a whole number.
    unlocked.Progress = {4000, 1234.5, 0};
    unlocked.RewardClaimed = {true, false, false};
    before.TotalMissionsOfThisPass = {drawn};
    before.MissionsUnlocked = {unlocked, Goals(kPassPrestige, {2, 4, 6})};
    before.PremiumPassUnlocked = true;
    before.PassPoints = Tiers({50, 50, 29});
    // The two tracks get different tiers claimed, so flags saved or loaded into the wrong track
    // would show.
    before.FreeRewardsClaimed[0] = true;
    before.PremiumRewardsClaimed[1] = true;
    before.Pass_LastLoginDay = DateTime(2025, 7, 20);
    Manager().Save(false);

    Restart();
    Game().RunFrames(5);
    // The pass is fetched again, because the reference taken before the restart belongs to the
    // earlier run.
    const Pass& after = *GetMain().pass;
    EXPECT_EQ(after.CurrentEventName, std::string("Event 12"));
    EXPECT_TRUE(after.EventActive);  // a stored season keeps the pass open outside the calendar
    // Both lists come back as short as they were saved, with no new draw to fill them up. The size
    // is asserted first because the lines after it index the list.
    ASSERT_EQ(after.TotalMissionsOfThisPass.size(), 1u);
    EXPECT_EQ(after.TotalMissionsOfThisPass[0].MissionNumber, kPassBallsBought);
    EXPECT_EQ(after.TotalMissionsOfThisPass[0].TranslationID, 544);
    EXPECT_EQ(after.TotalMissionsOfThisPass[0].Value, (std::array<double, 3>{50, 75, 120}));
    ASSERT_EQ(after.MissionsUnlocked.size(), 2u);
    EXPECT_EQ(after.MissionsUnlocked[0].MissionNumber, kPassBrickDestroyed);
    EXPECT_EQ(after.MissionsUnlocked[0].Progress, (std::array<double, 3>{4000, 1234.5, 0}));
    EXPECT_EQ(after.MissionsUnlocked[0].RewardClaimed, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(after.MissionsUnlocked[1].MissionNumber, kPassPrestige);
    EXPECT_TRUE(after.PremiumPassUnlocked);
    EXPECT_EQ(after.PassPoints, Tiers({50, 50, 29}));
    EXPECT_TRUE(after.FreeRewardsClaimed[0]);
    EXPECT_FALSE(after.FreeRewardsClaimed[1]);
    EXPECT_TRUE(after.PremiumRewardsClaimed[1]);
    EXPECT_EQ(after.Pass_LastLoginDay, DateTime(2025, 7, 20));
}

}  // namespace
}  // namespace game
