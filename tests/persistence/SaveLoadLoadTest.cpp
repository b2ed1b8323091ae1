/*
 * Checks what the members of a stored record become in the running game, depending on the version
 * the record was written with. A case edits a fresh record, the shared test writes it as the
 * normal save and starts the game, and the case then inspects the objects that took the values
 * over. Neighbouring versions are paired to pin the point at which a member starts to be taken or
 * stops being repaired. The separate tests at the end cover what this path cannot: changing the
 * game between its construction and the load, passing a null record, and counting warnings and
 * events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "goals/Challenge.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "online/TournamentManager.h"
#include "persistence/SaveLoad.h"
#include "persistence/SavedGameFixture.h"
#include "playfield/SelectBallsSkin.h"
#include "playfield/Stages.h"
#include "progression/PowerMap.h"
#include "progression/PurchasedSkills.h"

namespace game {
namespace {

using engine::LogLevel;

constexpr std::string_view kNormal = LocalDataManager::NORMAL_SAVE_LOCATION;
constexpr std::string_view kBackup = LocalDataManager::BACKUP_SAVE_LOCATION;
constexpr std::string_view kEmergency = LocalDataManager::EMERGENCY_SAVE_LOCATION;

// One load of a stored record: how the record is made (starting from Record at the case's version) and
// what the owners hold once the game has started from it.
struct LoadCase {
    std::string name;
    // Cases for a version rule sit right at its boundary, such as 361 and 362. Changing one of
    // these numbers moves the case off the boundary it is meant to hold.
    int version;
    // Runs before the record is written, on top of the values Record fills in.
    std::function<void(PlayerData&)> store;
    // Runs after the load, so it sees the values as the game holds them and not as they were
    // stored.
    std::function<void(testsupport::SavedGame&)> expect;
};

// Shared by both instantiations; the test framework needs these names to be unique within each one
// and made of letters and digits.
std::string CaseName(const ::testing::TestParamInfo<LoadCase>& info) {
    return info.param.name;
}

class SaveLoadLoadTest : public testsupport::SavedGameFixture {};

// Instantiated twice below, once for version rules and once for values out of range, with the same
// test body.
class SaveLoadMigrationTest : public SaveLoadLoadTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SaveLoadMigrationTest, TheRecordIsHandedBackByItsVersion) {
    const LoadCase& load = GetParam();
    PlayerData record = Record(100.0, load.version);
    load.store(record);
    WriteRecord(kNormal, record);
    StartGame();
    // Stops the test unless the stored record was really loaded. A new game has zeros in many
    // places, so a case that expects 0 could otherwise pass without its record having been used.
    ASSERT_EQ(log_.Count(LogLevel::Info, "Loaded"), 1);
    ASSERT_TRUE(Manager().gameInitialized);
    load.expect(Game());
}

// The time the game's clock shows at the start. A repaired advert date is expected 22 hours before
// it, at 14:00 on 30 April.
const engine::DateTime kStartNow(2024, 5, 1, 12, 0, 0);

// Where a version rule is tested, the older case stores a value that differs from the expected
// one, so a value taken too early is noticed. The cases with version 398 check repairs and
// conversions rather than such a boundary.
INSTANTIATE_TEST_SUITE_P(
    Versions, SaveLoadMigrationTest,
    ::testing::Values(
        LoadCase{"NegativeGemsBecomeZero", 398, [](PlayerData& r) { r.gems = -5; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().gems, 0); }},
        LoadCase{"PrestigePointsFoldIntoTheDouble", 398,
                 [](PlayerData& r) {
                     // 5 + 2.5 gives 7.5. The whole-number member must end at 0, because the sum
                     // would otherwise be added again on the next save and load.
                     r.prestigeCurrency = 5;
                     r.PrestigeCurrencyDouble = 2.5;
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().PrestigeCurrencyDouble, 7.5);
                     EXPECT_EQ(g.Main().prestigeCurrency, 0);
                 }},
        LoadCase{"V162SkillPointsFoldIntoTheDouble", 162,
                 [](PlayerData& r) {
                     // 3 + 10 gives 13, with the whole-number member emptied just as for the
                     // prestige points.
                     r.skillPoints = 3;
                     r.SkillPointsDouble = 10.0;
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().SkillPointsDouble, 13.0);
                     EXPECT_EQ(g.Main().skillPoints, 0);
                 }},
        LoadCase{"V161KeepsTheSkillPointsOfBeforeTheLoad", 161,
                 [](PlayerData& r) {
                     // One version earlier neither member is taken, so the total stays at the 0
                     // the game had before the load instead of becoming 10 or 13.
                     r.skillPoints = 3;
                     r.SkillPointsDouble = 10.0;
                 },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().SkillPointsDouble, 0.0); }},
        LoadCase{"V100SkipsTheStageTimesAndRepairsTheAdDate", 100,
                 [](PlayerData& r) {
                     // Entry 1 is the one checked. Its stored 2 must not arrive at version 100,
                     // but must arrive at 101.
                     r.levelsPerSecArray = std::vector<float>{1.0f, 2.0f, 3.0f};
                     r.lastAdActuallyWatchedDate = engine::DateTime(2020, 1, 1);
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().levelsPerSecArray[1], 0.0f);
                     // The stored date of 2020 is replaced by a time relative to the clock, not by
                     // a fixed date.
                     EXPECT_EQ(g.Main().boosts->lastAdActuallyWatchedDate,
                               kStartNow - engine::TimeSpan::FromHours(22.0));
                 }},
        LoadCase{"V101TakesTheStageTimesAndRepairsTheAdDate", 101,
                 [](PlayerData& r) {
                     // The two rules have different boundaries: version 101 already takes the
                     // stage times, but its advert date is still replaced.
                     r.levelsPerSecArray = std::vector<float>{1.0f, 2.0f, 3.0f};
                     r.lastAdActuallyWatchedDate = engine::DateTime(2020, 1, 1);
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().levelsPerSecArray[1], 2.0f);
                     EXPECT_EQ(g.Main().boosts->lastAdActuallyWatchedDate,
                               kStartNow - engine::TimeSpan::FromHours(22.0));
                 }},
        LoadCase{"V102KeepsTheAdDate", 102,
                 [](PlayerData& r) { r.lastAdActuallyWatchedDate = engine::DateTime(2020, 1, 1); },
                 [](testsupport::SavedGame& g) {
                     // From version 102 the stored date counts as good, however old it is.
                     EXPECT_EQ(g.Main().boosts->lastAdActuallyWatchedDate, engine::DateTime(2020, 1, 1));
                 }},
        LoadCase{"V145AveragesBadgeTen", 145,
                 [](PlayerData& r) {
                     (*r.resourceBadges)[0] = 3;
                     (*r.resourceBadges)[2] = 5;
                     (*r.resourceBadges)[9] = 1;
                 },
                 [](testsupport::SavedGame& g) {
                     // Entries 0, 2 and 9 are averaged into entry 10, while the stored 1 in entry
                     // 9 stays as it is.
                     EXPECT_EQ(g.Main().challenge->resourceBadges[10], 3) << "(3 + 5 + 1) / 3";
                     EXPECT_EQ(g.Main().challenge->resourceBadges[9], 1);
                 }},
        LoadCase{"V124AveragesBadgesNineAndTen", 124,
                 [](PlayerData& r) {
                     (*r.resourceBadges)[0] = 3;
                     (*r.resourceBadges)[2] = 5;
                 },
                 [](testsupport::SavedGame& g) {
                     // Here entry 9 is missing as well and becomes (3 + 5) / 2 = 4.
                     EXPECT_EQ(g.Main().challenge->resourceBadges[9], 4);
                     // This agrees with entry 9 being filled in first: (3 + 5 + 4) / 3 = 4.
                     // Averaging with the stored 0 instead would give less than 3, so the order of
                     // the two steps matters.
                     EXPECT_EQ(g.Main().challenge->resourceBadges[10], 4);
                 }},
        LoadCase{"V146KeepsTheBadges", 146,
                 [](PlayerData& r) {
                     (*r.resourceBadges)[0] = 3;
                     (*r.resourceBadges)[2] = 5;
                 },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().challenge->resourceBadges[10], 0); }},
        LoadCase{"BuyMultiplierBelowOneGivesOne", 398, [](PlayerData& r) { r.buyMultiplier = 0; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().buyMultiplier, 1); }},
        LoadCase{"BuyMultiplierIsHandedBack", 398, [](PlayerData& r) { r.buyMultiplier = 10; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().buyMultiplier, 10); }},
        LoadCase{"V139BuyMultiplierIsOne", 139, [](PlayerData& r) { r.buyMultiplier = 10; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().buyMultiplier, 1); }},
        LoadCase{"V142EffectsFromTheRecordIdentifierFromTheDevice", 142,
                 [](PlayerData& r) {
                     // The two flags are stored with different values, so the check of the trail
                     // effects cannot pass because of a mix-up with the other flag's value.
                     r.trailEffectsActive = false;
                     r.uiAnimationActive = true;
                     r.deviceIdentifier = "stored-id";
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_FALSE(g.Main().trailEffectsActive);
                     // Version 142 already stores an identifier, but it is ignored in favour of
                     // the one the save manager reports; version 143 is the first case to use the
                     // stored one.
                     EXPECT_NE(g.Main().devideIdentifier, "stored-id");
                     EXPECT_EQ(g.Main().devideIdentifier, g.Manager().DeviceIdentifier());
                 }},
        LoadCase{"V143TakesTheStoredIdentifier", 143, [](PlayerData& r) { r.deviceIdentifier = "stored-id"; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().devideIdentifier, "stored-id"); }},
        LoadCase{"V229ClearsTheInterestStatistics", 229,
                 [](PlayerData& r) {
                     // Both totals are stored as non-zero values, so the expected zeros show that
                     // they were cleared and not merely empty in the record.
                     r.cashEarnedFromInterestThisWorld = 5.0;
                     r.cashEarnedFromInterestTotal = 6.0;
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().cashEarnedFromInterestThisWorld, 0.0);
                     EXPECT_EQ(g.Main().cashEarnedFromInterestTotal, 0.0);
                 }},
        LoadCase{"V230TakesTheInterestStatistics", 230,
                 [](PlayerData& r) {
                     // Two different amounts, so that swapping the two members would be noticed.
                     r.cashEarnedFromInterestThisWorld = 5.0;
                     r.cashEarnedFromInterestTotal = 6.0;
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().cashEarnedFromInterestThisWorld, 5.0);
                     EXPECT_EQ(g.Main().cashEarnedFromInterestTotal, 6.0);
                 }},
        LoadCase{
            "V222SkipsTheWeeklyMissions", 222, [](PlayerData& r) { r.MissionsCompleteThisWeek = 4; },
            [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().missions->MissionsCompleteThisWeek, 0); }},
        LoadCase{"V223TakesTheWeeklyMissions", 223,
                 [](PlayerData& r) {
                     r.MissionsCompleteThisWeek = 4;
                     // A list of one entry must come back with that one entry: unlike the fixed
                     // arrays below, it is not filled up to a set length.
                     r.ReceivedMissions = std::vector<int>{7};
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().missions->MissionsCompleteThisWeek, 4);
                     EXPECT_EQ(g.Main().missions->ReceivedMissions, std::vector<int>{7});
                 }},
        LoadCase{"V361SkipsTheCardMastery", 361, [](PlayerData& r) { (*r.cardMasteryLevel)[2] = 3; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().cards->cardMasteryLevel[2], 0); }},
        LoadCase{"V362TakesTheCardMastery", 362, [](PlayerData& r) { (*r.cardMasteryLevel)[2] = 3; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().cards->cardMasteryLevel[2], 3); }},
        LoadCase{"V364SkipsTheTickets", 364,
                 [](PlayerData& r) {
                     // The flag and an array entry are both set, because the version rule applies
                     // to the whole group of ticket members: none of it at 364, all of what is
                     // checked here at 365.
                     r.TicketsPanelUnlock = true;
                     (*r.QuantityValue)[2] = 5;
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_FALSE(g.Manager().tickets->TicketsPanelUnlock);
                     EXPECT_EQ(g.Manager().tickets->QuantityValue[2], 0);
                 }},
        LoadCase{"V365TakesTheTickets", 365,
                 [](PlayerData& r) {
                     r.TicketsPanelUnlock = true;
                     (*r.QuantityValue)[2] = 5;
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_TRUE(g.Manager().tickets->TicketsPanelUnlock);
                     EXPECT_EQ(g.Manager().tickets->QuantityValue[2], 5);
                 }},
        LoadCase{"NoShieldsSecondsFromOlderSavesBecomeWholeMinutes", 398,
                 [](PlayerData& r) {
                     (*r.ActiveDuration)[3] = 150.0f;
                     (*r.ActiveDuration)[7] = 25.0f;
                 },
                 [](testsupport::SavedGame& g) {
                     // A value above 30 in entry 3 is read as seconds. 150 / 60 is 2.5, which
                     // becomes 2, and the next case's 90 / 60 is 1.5, which also becomes 2, since
                     // halves go to the even neighbour. Exactly 30 is still read as minutes and
                     // stays.
                     EXPECT_EQ(g.Manager().tickets->ActiveDuration[3], 2.0f)
                         << "2.5 minutes, rounded half to even";
                     EXPECT_EQ(g.Manager().tickets->ActiveDuration[7], 25.0f);
                 }},
        LoadCase{"NoShieldsSecondsRoundHalfUpToEven", 365,
                 [](PlayerData& r) { (*r.ActiveDuration)[3] = 90.0f; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Manager().tickets->ActiveDuration[3], 2.0f); }},
        LoadCase{"NoShieldsMinutesUpToThirtyStay", 398, [](PlayerData& r) { (*r.ActiveDuration)[3] = 30.0f; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Manager().tickets->ActiveDuration[3], 30.0f); }},
        LoadCase{"V364SkipsTheSkins", 364,
                 [](PlayerData& r) {
                     (*r.BallsSelectedSkin)[0] = 1;
                     (*r.BasicBallSkillsUnlocked)[1] = true;
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().selectBallsSkin->BallsSelectedSkin[0], 0);
                     EXPECT_FALSE(g.Main().selectBallsSkin->BasicBallSkillsUnlocked[1]);
                 }},
        LoadCase{"V365TakesTheSkinsAndOwnsEveryDefaultSkin", 365,
                 [](PlayerData& r) {
                     (*r.BallsSelectedSkin)[0] = 1;
                     (*r.BasicBallSkillsUnlocked)[1] = true;
                     // A missing array must not be an error: the default skin in entry 0 is owned
                     // and the others are not.
                     r.FireBallSkillsUnlocked.reset();
                 },
                 [](testsupport::SavedGame& g) {
                     const SelectBallsSkin& skins = *g.Main().selectBallsSkin;
                     EXPECT_EQ(skins.BallsSelectedSkin[0], 1);
                     EXPECT_TRUE(skins.BasicBallSkillsUnlocked[0]) << "stored false, always owned";
                     // The skin the player really unlocked must survive the step that marks the
                     // default skin as owned.
                     EXPECT_TRUE(skins.BasicBallSkillsUnlocked[1]);
                     EXPECT_TRUE(skins.FireBallSkillsUnlocked[0]);
                     EXPECT_FALSE(skins.FireBallSkillsUnlocked[1]);
                 }},
        LoadCase{"FriendBonusZeroZeroBecomesZeroOne", 398,
                 [](PlayerData& r) {
                     // A pair of two zeros is replaced by 0 and 1. The next case shows that a
                     // single zero is accepted: 4 and 0 come back unchanged.
                     r.FriendBonusTypes = {{0, 0}};
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().FriendBonusTypes, (std::array<int, 2>{0, 1}));
                 }},
        LoadCase{"FriendBonusIsHandedBack", 398,
                 [](PlayerData& r) {
                     r.FriendBonusTypes = {{4, 0}};
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().FriendBonusTypes, (std::array<int, 2>{4, 0}));
                 }},
        LoadCase{"MissingFriendBonusBecomesZeroOne", 398, [](PlayerData& r) { r.FriendBonusTypes.reset(); },
                 [](testsupport::SavedGame& g) {
                     // A record without the pair ends up the same as one with two zeros, so the
                     // code that uses it finds two different types in both cases.
                     EXPECT_EQ(g.Main().FriendBonusTypes, (std::array<int, 2>{0, 1}));
                 }},
        LoadCase{"PowerMapLevelsAreRaisedToTheirFloors", 398,
                 [](PlayerData& r) {
                     // The map level has a floor of 2 and each ball's level a floor of 1, so the 0
                     // becomes 2 and the 0.5 becomes 1.
                     r.PowerMapLevel = 0.0;
                     // Just two entries are stored. The 3 lies above the floor and is kept, and
                     // entry 11, past the stored end, has to reach the floor too.
                     r.BallsPowerLevel = std::vector<double>{0.5, 3.0};
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().powerMap->PowerMapLevel, 2.0);
                     EXPECT_EQ(g.Main().powerMap->BallsPowerLevel[0], 1.0);
                     EXPECT_EQ(g.Main().powerMap->BallsPowerLevel[1], 3.0);
                     EXPECT_EQ(g.Main().powerMap->BallsPowerLevel[11], 1.0);
                 }},
        LoadCase{"PassPointsAreFittedToTwentyTiers", 398,
                 [](PlayerData& r) {
                     // Five entries more than there are tiers. Entry 19 is the last that fits, and
                     // the surplus must not be written past the owner's array.
                     r.PassPoints = std::vector<double>(25, 2.0);
                     r.FreeRewardsClaimed.reset();
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().pass->PassPoints[19], 2.0);
                     EXPECT_FALSE(g.Main().pass->FreeRewardsClaimed[0]);
                 }},
        LoadCase{"SkippedStagesFoldIntoTheDoubles", 398,
                 [](PlayerData& r) {
                     // The two members differ by a few letters in their names:
                     // stagesSkippedThisWorld is the older float and stagesSkippThisWorld the
                     // double. 2 + 3 gives 5 in the double, and the float is emptied so that it is
                     // not added twice.
                     r.stagesSkippedThisWorld = 2.0f;
                     r.stagesSkippThisWorld = 3.0;
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().stages->stagesSkippThisWorld, 5.0);
                     EXPECT_EQ(g.Main().stages->stagesSkippedThisWorld, 0.0f);
                 }},
        LoadCase{"AShortOwnerArrayFromAnOlderWriterFillsItsFirstEntries", 398,
                 [](PlayerData& r) { r.cashSpentOnNewBallsThisWorld = std::vector<double>(12, 4.0); },
                 [](testsupport::SavedGame& g) {
                     // Entry 11 is the last one stored; entry 12 keeps its 0 instead of being read
                     // from beyond the stored array.
                     EXPECT_EQ(g.Main().cashSpentOnNewBallsThisWorld[11], 4.0);
                     EXPECT_EQ(g.Main().cashSpentOnNewBallsThisWorld[12], 0.0);
                 }}),
    CaseName);

// Values that index arrays or drive loops are brought into range as they enter, each with a warning.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, SaveLoadMigrationTest,
    ::testing::Values(
        LoadCase{"NumbersThatAreNotFinite", 398,
                 [](PlayerData& r) {
                     // What replaces such a number depends on the member: infinite cash becomes
                     // the cash cap and an undefined prestige total becomes 0, while infinite
                     // power levels drop to their floors of 2 and 1 instead of a maximum.
                     r.cash = std::numeric_limits<double>::infinity();
                     r.PrestigeCurrencyDouble = std::numeric_limits<double>::quiet_NaN();
                     r.PowerMapLevel = std::numeric_limits<double>::infinity();
                     r.BallsPowerLevel = std::vector<double>(12, std::numeric_limits<double>::infinity());
                     (*r.levelsPerSecArray)[1] = std::numeric_limits<float>::quiet_NaN();
                 },
                 [](testsupport::SavedGame& g) {
                     EXPECT_EQ(g.Main().cash, Main::kCashCap);
                     EXPECT_EQ(g.Main().PrestigeCurrencyDouble, 0.0);
                     EXPECT_EQ(g.Main().powerMap->PowerMapLevel, 2.0);
                     EXPECT_EQ(g.Main().powerMap->BallsPowerLevel[5], 1.0);
                     EXPECT_EQ(g.Main().levelsPerSecArray[1], 0.0f);
                 }},
        LoadCase{"LayoutNumber", 398, [](PlayerData& r) { r.stageSelectInt = 99; },
                 [](testsupport::SavedGame& g) {
                     // Only the range is checked, not a particular layout, so the test holds
                     // whichever valid number the repair picks.
                     EXPECT_GE(g.Main().stages->stageSelectInt, 0);
                     EXPECT_LT(g.Main().stages->stageSelectInt, Stages::kLayoutCount);
                 }},
        LoadCase{"SpecialisedBallKind", 398, [](PlayerData& r) { r.ballSpecializationInt = 40; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().cards->ballSpecializationInt, 0); }},
        LoadCase{"BallCounts", 398,
                 [](PlayerData& r) {
                     (*r.ballTypeCount)[0] = -4;
                     (*r.ballTypeCount)[1] = 2000000000;
                 },
                 [](testsupport::SavedGame& g) {
                     // A negative count becomes 0, so a loop over the balls has nothing to do.
                     EXPECT_EQ(g.Main().ballTypeCount[0], 0);
                     // The upper limit is the number of ball objects that exist, since a larger
                     // count would index past them.
                     EXPECT_LE(g.Main().ballTypeCount[1], static_cast<int>(g.Main().ballObject.size()));
                 }},
        LoadCase{"CardLevelsAndSlots", 398,
                 [](PlayerData& r) {
                     (*r.cardLevel)[3] = 400;
                     (*r.cardMasteryLevel)[3] = -2;
                     (*r.slotCardInt)[0] = 77;
                     // The repairs differ within one record: a slot's card number of 77 is clamped
                     // to the last card, but 99 unlocked slots fall back to 1 rather than to the
                     // highest number allowed.
                     r.slotsUnlocked = 99;
                 },
                 [](testsupport::SavedGame& g) {
                     // Clamped to level 12 and mastery 0; without a mastery level a card stays at 6.
                     EXPECT_EQ(g.Main().cards->cardLevel[3], 6);
                     EXPECT_EQ(g.Main().cards->cardMasteryLevel[3], 0);
                     EXPECT_EQ(g.Main().cards->slotCardInt[0], static_cast<int>(Cards::kCardCount) - 1);
                     EXPECT_EQ(g.Main().cards->slotsUnlocked, 1);
                 }},
        LoadCase{"PerkChoices", 398, [](PlayerData& r) { (*r.perksAvailableInt)[1] = 50; },
                 [](testsupport::SavedGame& g) {
                     // The bound is exclusive because the value is used as an index into the
                     // perks; 50 must come out as an existing one.
                     EXPECT_LT(g.Main().perks->perksAvailableInt[1], static_cast<int>(Perks::kPerkCount));
                 }},
        LoadCase{"League", 398, [](PlayerData& r) { r.leagueID = 9; },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().tournamentManager->leagueID, 0); }},
        LoadCase{"PurchasedSkillListsOfTwoLengths", 398,
                 [](PlayerData& r) {
                     // Three levels are stored while the record's other skill lists stay as
                     // constructed. The expectation is empty on purpose: the case passes when the
                     // load finishes, which the shared test has already asserted by then.
                     r.purchasedSkills = std::make_shared<PurchasedSkills>();
                     r.purchasedSkills->LevelsList = {1, 2, 3};
                 },
                 [](testsupport::SavedGame&) {}},
        LoadCase{"LevelNotANumber", 398, [](PlayerData& r) { r.currentLevel = std::nan(""); },
                 [](testsupport::SavedGame& g) { EXPECT_EQ(g.Main().currentLevel, 1.0); }}),
    CaseName);

// Skin flags past the end of a shorter stored array keep what the owner held before the load; a missing
// array owns only the default skin.
TEST_F(SaveLoadLoadTest, AShortStoredSkinArrayLeavesTheLaterSkinsAsTheyWere) {
    PlayerData record = Record(100.0);
    // Ten entries with just number 3 set, so there is a set flag, cleared flags and a range past
    // the end to tell apart.
    record.BasicBallSkillsUnlocked = std::vector<bool>(10, false);
    (*record.BasicBallSkillsUnlocked)[3] = true;
    record.FireBallSkillsUnlocked.reset();
    WriteRecord(kNormal, record);
    // The game is built by hand instead of through StartGame, because the owner's flags have to be
    // changed after construction and before the first frame, in which the load runs.
    game_.emplace(folder_.Path());
    SelectBallsSkin& skins = *Game().Main().selectBallsSkin;
    // Entry 5 lies inside the stored ten and must be overwritten with false; entry 20 lies outside
    // and must be left alone.
    skins.BasicBallSkillsUnlocked[5] = true;
    skins.BasicBallSkillsUnlocked[20] = true;
    // Set so that the missing array has something to clear. This is where it differs from a short
    // array, which leaves later entries untouched.
    skins.FireBallSkillsUnlocked[20] = true;
    Game().RunFrames(1);
    ASSERT_EQ(log_.Count(LogLevel::Info, "Loaded"), 1);
    // Stored as false, yet owned after the load, because the default skin is set whatever the
    // record says.
    EXPECT_TRUE(skins.BasicBallSkillsUnlocked[0]);
    EXPECT_TRUE(skins.BasicBallSkillsUnlocked[3]) << "from the record";
    EXPECT_FALSE(skins.BasicBallSkillsUnlocked[5]) << "from the record";
    EXPECT_TRUE(skins.BasicBallSkillsUnlocked[20]) << "past the stored array's end: the owner's";
    EXPECT_TRUE(skins.FireBallSkillsUnlocked[0]);
    EXPECT_FALSE(skins.FireBallSkillsUnlocked[20]) << "a missing array owns only the default skin";
}

// A repair should not be silent: the warning names the member with its bad value, or with the
// stored and the expected length, and is logged once per member.
TEST_F(SaveLoadLoadTest, AnOutOfRangeValueOrArrayLengthIsReportedWithItsField) {
    PlayerData record = Record(100.0);
    record.stageSelectInt = 99;
    record.ballPowerLevel = std::vector<int>(12, 1);
    WriteRecord(kNormal, record);
    StartGame();
    EXPECT_EQ(log_.CountContaining(LogLevel::Warning, "stageSelectInt = 99"), 1);
    EXPECT_EQ(log_.CountContaining(LogLevel::Warning, "ballPowerLevel has 12 entries where 20 are expected"),
              1);
}

TEST_F(SaveLoadLoadTest, ANullRecordIsAFailureThatKeepsAnEmergencyCopyOfTheBackup) {
    // The game starts before the backup is written, so this start cannot already have made an
    // emergency copy from it.
    StartGame();
    const PlayerData backup = Record(55.0);
    WriteRecord(kBackup, backup);
    // Taken right before the call, to show that a refused record leaves the running game as it
    // was.
    const double cash = GetMain().cash;
    // Calls the apply step directly, since a file that decodes gives a record and would not reach
    // the null branch.
    EXPECT_FALSE(Manager().ApplyLoad(nullptr));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Player Data was null."));
    // The failure path copies the backup by itself; the test makes no call for it.
    EXPECT_EQ(FileBytes(kEmergency), FileBytes(kBackup));
    EXPECT_EQ(GetMain().cash, cash);
}

TEST_F(SaveLoadLoadTest, ALoadRunsTheStartUpOnceAndRaisesOnLoadOnce) {
    WriteRecord(kNormal, Record(100.0));
    game_.emplace(folder_.Path());
    // Declared before the connection and so destroyed after it, which matters because the handler
    // refers to this variable.
    int raised = 0;
    // Subscribed between construction and the first frame. After that frame the load would be over
    // and the event missed.
    const engine::Connection counting = Manager().OnLoad.Subscribe([&raised] { ++raised; });
    // One frame would be enough for the load; the other 119 give a repeated start-up or a second
    // event time to show itself.
    Game().RunFrames(120);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Loaded"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "------------------ RESET --------------------------"), 0);
    // Checks a lower bound rather than equality, as the amount may grow while the frames run.
    EXPECT_GE(GetMain().cash, 100.0);
}

}  // namespace
}  // namespace game
