// The badges on the real scene: benefits, texts and upgrade prices by level (with the surcharges of high
// levels), the new-badge prices, the two offers, buying and raising a badge, and the saved levels taken
// into their ranges at initialisation.
#include <gtest/gtest.h>

#include <string>

#include "collection/Perks.h"
#include "core/Main.h"
#include "core/Utilities.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/LogCapture.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

// Checks badge numbers against a live Prestige object taken from the running game scene. The tests
// write the unlocked flags and levels straight into its arrays, as a loaded save would leave them,
// then call the method that derives benefits, texts, prices or offers from them. Those derived
// values go stale until such a call is made, so each change to a flag or level has to be followed
// by one before anything is checked.
class PrestigeBadgesTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // a new game: no badge owned
    }

    Prestige& GetPrestige() { return *GetMain().prestige; }
    std::string Term(int term) { return GetEngine().GetLocalization().Get(term); }

    // Owns `badge` at `level` (0: not owned) and recomputes.
    void SetBadge(int badge, int level) {
        Prestige& prestige = GetPrestige();
        // Flag and level are set as a matching pair. Initialisation corrects a mismatch, such as
        // an owned badge at level 0, so an inconsistent pair would not survive the call below.
        prestige.prestigeRewardUnlockedBool[static_cast<std::size_t>(badge)] = level > 0;
        prestige.prestigeRewardLevel[static_cast<std::size_t>(badge)] = level;
        prestige.PrestigeInitialization();
    }
};

TEST_F(PrestigeBadgesTest, BenefitsAndTextsByLevel) {
    const std::string hourAndNothing = Utilities::FormatTime(3600.0, Utilities::FormatTimeType::TwoValues);
    const std::string threeHours = Utilities::FormatTime(3.0 * 3600.0, Utilities::FormatTimeType::TwoValues);
    // Level 0 rows show that an unowned badge still advertises its level 1 text while its benefit
    // stays at the unowned value. That value is not the same for all badges: 1.0 for ball speed, 0
    // for offline time, 3.0 for golden level cash. Ball speed gains 0.1 a level, so level 20 gives
    // 1.4 + 19 * 0.1 = 3.3. Cost badges store the remaining factor but print the saving: 0.85
    // reads as -15%.
    const struct {
        int badge;
        int level;
        float benefit;
        std::string text;
    } cases[] = {
        {kBadgeBallSpeed, 1, 1.4f, Term(64) + " x1.40"},
        {kBadgeBallSpeed, 20, 3.3f, Term(64) + " x3.30"},
        {kBadgeBallSpeed, 0, 1.0f, Term(64) + " x1.40"},  // not owned: the text of level 1
        {kBadgeExtraBalls, 2, 14.0f, Term(66) + " +14"},
        {kBadgeBrickCash, 1, 1.5f, Term(430) + " x1.50"},
        {kBadgeOfflineTime, 0, 0.0f, Term(69) + " +" + hourAndNothing},
        {kBadgeOfflineTime, 1, 60.0f, Term(69) + " +" + hourAndNothing + " (Total=" + threeHours + ")"},
        {kBadgePowerUpgradeCost, 1, 0.85f, Term(70) + " -15%"},
        {kBadgePowerUpgradeCost, 18, 0.34f, Term(70) + " -66%"},
        {kBadgeNewBallCost, 2, 0.82f, Term(724) + "18%"},
        {kBadgePrestigePoints, 3, 1.5f, Term(78) + " x1.50"},
        {kBadgeCashBrickChance, 1, 3.0f, Term(79) + " +3.00%"},
        {kBadgeStageSkip, 2, 12.5f, Term(81) + " +12.5%"},
        {kBadgeOfflineLevels, 0, 0.0f, Term(82) + " +10" + Term(719)},
        {kBadgeLevelWarp, 1, 50.0f, Term(725) + " 50 " + Term(720)},
        {kBadgeGoldenLevelChance, 2, 3.5f, "3.5" + Term(721)},
        {kBadgeGoldenLevelCash, 0, 3.0f, Term(726) + "10 " + Term(722)},
        {kBadgeGoldenLevelCash, 1, 10.0f, Term(726) + "10 " + Term(722)},
        {kBadgeOfflineLevelCap, 3, 195.0f, Term(727) + "195 " + Term(723)},
    };
    for (const auto& c : cases) {
        SetBadge(c.badge, c.level);
        const Prestige& prestige = GetPrestige();
        const auto badge = static_cast<std::size_t>(c.badge);
        EXPECT_FLOAT_EQ(prestige.prestigeRewardBenefit[badge], c.benefit) << c.badge << " at " << c.level;
        EXPECT_EQ(prestige.prestigeRewardBenefitString[badge], c.text) << c.badge << " at " << c.level;
        // Hands the badge back so that each row is measured with no other badge owned.
        SetBadge(c.badge, 0);
    }
    EXPECT_EQ(GetPrestige().prestigeRewardName[kBadgeNewBallCost], Term(713));
}

TEST_F(PrestigeBadgesTest, TheOfflineBadgesMoveTheCaps) {
    SetBadge(kBadgeOfflineLevelCap, 3);
    EXPECT_FLOAT_EQ(GetPrestige().prestigeRewardBenefit[kBadgeOfflineLevelCap] + 1000.0f, 1195.0f);
    SetBadge(kBadgeOfflineTime, 2);
    // Level 2 is worth 75 minutes, added in seconds to a base of two hours: 4500 + 7200 = 11700.
    // The same base gives the three hour total in the level 1 text, 3600 + 7200.
    EXPECT_FLOAT_EQ(GetMain().maxIdleTime, 75.0f * 60.0f + 7200.0f);
}

TEST_F(PrestigeBadgesTest, UpgradePricesByLevel) {
    // Indexed by badge number and holding the price of going from level 1 to 2. The loop runs to
    // kBadgeCount, so a new badge needs an entry here or the read passes the end of the array.
    const int firstLevel[] = {6,  5,  7,   6,   6,   4,    11,   22,   78,   67,
                              25, 25, 288, 141, 479, 1159, 8830, 8830, 72313};
    for (std::size_t badge = 0; badge < Prestige::kBadgeCount; ++badge) {
        EXPECT_EQ(Prestige::UpgradeCost(badge, 1), firstLevel[badge]) << "badge " << badge;
    }
    // Each pair straddles a level where the price jumps: about 1.5 times from 24 to 25 for ball
    // power, about 2.8 times from 29 to 30 for golden level cash.
    const struct {
        int badge;
        int level;
        int cost;
    } cases[] = {
        {kBadgeBallPower, 24, 2976},
        {kBadgeBallPower, 25, 4451},  // the first surcharge
        {kBadgeGoldenLevelCash, 29, 3324511},
        {kBadgeGoldenLevelCash, 30, 9331171},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Prestige::UpgradeCost(static_cast<std::size_t>(c.badge), c.level), c.cost)
            << c.badge << " at " << c.level;
    }
    // The stored price must match the static function for the level the badge now has, that is,
    // the cost of leaving level 25.
    SetBadge(kBadgeBallPower, 25);
    EXPECT_EQ(GetPrestige().prestigeRewardUpgradeCost[kBadgeBallPower], 4451);
}

TEST_F(PrestigeBadgesTest, NewBadgePricesByBadgesOwned) {
    // The index is the number of badges already owned, whichever they are, so the last entry is
    // the price with 18 owned.
    const int prices[] = {3,   6,   12,  21,   35,   56,   87,    133,   200,   298,
                          439, 642, 934, 1486, 2569, 5159, 12910, 38640, 137245};
    for (int owned = 0; owned < static_cast<int>(Prestige::kBadgeCount); ++owned) {
        EXPECT_EQ(Prestige::NewBadgeCost(owned), prices[owned]) << owned << " owned";
    }
    for (int badge = 0; badge < 3; ++badge) {
        SetBadge(badge, 1);
    }
    // Three badges are owned now, which selects prices[3] = 21.
    GetPrestige().CalculateNewRewardCost();
    EXPECT_EQ(GetPrestige().prestigeNewRewardCost, 21);
}

TEST_F(PrestigeBadgesTest, TheOffersAreTheTwoLowestLockedBadges) {
    Prestige& prestige = GetPrestige();
    // Chooses afresh on each call and returns a copy of the pair, so every check sees the
    // ownership of that moment.
    const auto offers = [&] {
        prestige.ChooseOffers();
        return prestige.prestigeConstructRoomInt;
    };
    EXPECT_EQ(offers(), (std::array<int, 2>{0, 1}));
    SetBadge(0, 1);
    SetBadge(2, 1);
    // Badges 0 and 2 are owned, so the offers skip them and stay in ascending order.
    EXPECT_EQ(offers(), (std::array<int, 2>{1, 3}));
    for (int badge = 0; badge < 18; ++badge) {
        SetBadge(badge, 1);
    }
    // Only badge 18 is still locked. A slot with nothing left to offer holds -1.
    EXPECT_EQ(offers(), (std::array<int, 2>{18, -1}));
    SetBadge(18, 1);
    EXPECT_EQ(offers(), (std::array<int, 2>{-1, -1}));
}

TEST_F(PrestigeBadgesTest, BuyingAndRaisingABadge) {
    Prestige& prestige = GetPrestige();
    Main& main = GetMain();
    main.PrestigeCurrencyDouble = 100.0;
    // The purchase relies on the offers and the price being current, so both are computed before
    // it.
    prestige.ChooseOffers();
    prestige.CalculateNewRewardCost();
    IntSelect::prestigeRewardSelectInt = 1;  // the second offer: badge 1
    prestige.NewReward();
    EXPECT_TRUE(prestige.prestigeRewardUnlockedBool[kBadgeBallPower]);
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeBallPower], 1);
    EXPECT_EQ(prestige.prestigeRewardsUnlocked, 1);
    EXPECT_EQ(prestige.badgesUnlocked, 1);
    EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, 97.0);
    EXPECT_FLOAT_EQ(prestige.prestigeRewardBenefit[kBadgeBallPower], 1.5f);
    EXPECT_EQ(prestige.prestigeRewardUpgradeCost[kBadgeBallPower], 5);

    // The selection now means a badge number, whereas for NewReward it was an offer slot. Both
    // happen to be 1 here.
    IntSelect::prestigeRewardSelectInt = kBadgeBallPower;
    prestige.RewardUpgrade();
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeBallPower], 2);
    // The first purchase cost 3 and this raise costs 5, so 100 goes to 97 and then 92.
    EXPECT_DOUBLE_EQ(main.PrestigeCurrencyDouble, 92.0);
    EXPECT_FLOAT_EQ(prestige.prestigeRewardBenefit[kBadgeBallPower], 1.7f);
    // Counts raises only; buying the badge did not add to it.
    EXPECT_EQ(prestige.prestigeRewardUpgradesPurchased, 1);
    EXPECT_EQ(prestige.prestigeRewardUpgradeCost[kBadgeBallPower], Prestige::UpgradeCost(kBadgeBallPower, 2));
}

// The milestone badge brings the perk milestones closer as soon as its benefit changes, not at the next pick.
TEST_F(PrestigeBadgesTest, TheMilestoneBadgeMovesThePerkMilestonesAtOnce) {
    Perks& perks = *GetMain().perks;
    EXPECT_DOUBLE_EQ(perks.currentPerkRequirement[0], 20.0);
    GetPrestige().prestigeRewardUnlockedBool[kBadgePerkMilestones] = true;
    GetPrestige().prestigeRewardLevel[kBadgePerkMilestones] = 1;
    // Called alone, without the full initialisation, to show that recomputing the benefits is
    // enough to update the perks: 20 * 0.85 = 17.
    GetPrestige().CalculateRewardBenefits();
    EXPECT_NEAR(perks.currentPerkRequirement[0], 20.0 * 0.85, 1e-4);
}

TEST_F(PrestigeBadgesTest, SavedLevelsOutsideTheirRangeAreTakenIntoItWithAWarning) {
    Prestige& prestige = GetPrestige();
    prestige.prestigeRewardUnlockedBool[kBadgeBallSpeed] = true;
    prestige.prestigeRewardLevel[kBadgeBallSpeed] = 500;  // most: 20
    prestige.prestigeRewardUnlockedBool[kBadgeBallPower] = true;
    // Owned at level 0 is a contradiction that the flag wins: the level becomes 1. Likewise the
    // locked badge below loses its level 7.
    prestige.prestigeRewardLevel[kBadgeBallPower] = 0;
    prestige.prestigeRewardUnlockedBool[kBadgeOfflineLevels] = false;
    prestige.prestigeRewardLevel[kBadgeOfflineLevels] = 7;
    prestige.prestigeRewardUnlockedBool[kBadgeExtraBalls] = true;
    prestige.prestigeRewardLevel[kBadgeExtraBalls] = 35;  // at its most: kept

    // Created just before the call so that it captures the messages of this initialisation.
    engine::LogCapture log;
    prestige.PrestigeInitialization();
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeBallSpeed], 20);
    // The benefit follows the corrected level, so the range check has to come before the benefits
    // are computed.
    EXPECT_FLOAT_EQ(prestige.prestigeRewardBenefit[kBadgeBallSpeed], 3.3f);
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeBallPower], 1);
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeOfflineLevels], 0);
    EXPECT_EQ(prestige.prestigeRewardLevel[kBadgeExtraBalls], 35);
    // One warning for each corrected badge; the one already at its maximum of 35 adds none.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Badge "), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Badge 0 had level 500; set to 20"));
}

}  // namespace
}  // namespace game
