// A seeded run of the real scene across the run boundary: it reaches a perk milestone, picks a perk, sells
// the run for prestige points and plays on from level 1, never stalling; and everything that lasts (the
// prestige, a badge, a card in its slot, a picked perk, tickets and a running boost) comes back after the
// game is saved, ended and started again.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "collection/TicketsType_Enum.h"
#include "core/Main.h"
#include "engine/Scene.h"
#include "persistence/SaveLoad.h"
#include "persistence/SavedGameFixture.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

class RunAcrossPrestigeTest : public testsupport::GameSceneFixture {
protected:
    // Runs whole seconds of game time until `done` holds, for at most ten minutes.
    bool RunUntil(const std::function<bool()>& done) {
        for (int second = 0; second < 600 && !done(); ++second) {
            RunFrames(60);
        }
        return done();
    }

    // Strong Basic balls from level 15, so that stages fall quickly.
    void StrongBalls() {
        Main& main = GetMain();
        main.cash = 1e15;
        IntSelect::ballUpgradeSelect = 0;
        for (int ball = 0; ball < 30; ++ball) {
            main.NewBall(false);
        }
        main.ballPowerLevel[0] = 150;
        main.BallsStatCalc();
    }
};

TEST_F(RunAcrossPrestigeTest, ASeededRunGoesThroughAPerkMilestoneAndAPrestigeWithoutAStall) {
    RunFrames(1);  // a new game
    Main& main = GetMain();
    Perks& perks = *main.perks;
    Prestige& prestige = *main.prestige;
    main.currentLevel = 15.0;
    StrongBalls();

    ASSERT_TRUE(RunUntil([&] { return perks.perkRewardsAvailable > 0; })) << "no perk milestone reached";
    IntSelect::perkInt = 0;
    perks.NewPerkPick();
    EXPECT_EQ(perks.perkRewardsAvailable, 0);
    const double picked = main.currentLevel;
    ASSERT_TRUE(RunUntil([&] { return main.currentLevel >= picked + 3.0; })) << "stalled after the pick";

    main.cash = 1e9;  // a world value that pays prestige points
    prestige.CalculateGalaxyValue();
    ASSERT_GT(prestige.prestigePointsGalaxyCurrent, 0);
    prestige.PrestigeStart();
    RunFrames(12);  // both steps of the prestige
    EXPECT_EQ(prestige.prestigeCount, 1);
    EXPECT_EQ(main.currentLevel, 1.0);
    EXPECT_EQ(perks.perkTier, 0);
    EXPECT_EQ(perks.perkCount, (std::array<int, Perks::kPerkCount>{}));
    EXPECT_EQ(GetScene().CountActiveWithTag("ball"), 1);

    // The new run plays on from level 1 with its one Basic ball and earns its milestones afresh.
    StrongBalls();
    ASSERT_TRUE(RunUntil([&] { return main.currentLevel >= 5.0; })) << "stalled after the prestige";
    // Its milestones count afresh: the first one is reached again.
    main.currentLevel = 15.0;
    ASSERT_TRUE(RunUntil([&] { return perks.perkTier >= 1; })) << "no milestone in the new run";
}

class RunAcrossPrestigeSaveTest : public testsupport::SavedGameFixture {};

TEST_F(RunAcrossPrestigeSaveTest, WhatLastsComesBackAfterARestart) {
    int points = 0;
    {
        testsupport::SavedGame& game = StartGame();
        Main& main = game.Main();
        Prestige& prestige = *main.prestige;
        main.cash = 1e9;
        main.gems = 200;
        prestige.CalculateGalaxyValue();
        points = prestige.prestigePointsGalaxyCurrent;
        ASSERT_GT(points, 0);
        prestige.PrestigeStart();
        game.RunFrames(12);

        main.PrestigeCurrencyDouble = 100.0;
        prestige.ChooseOffers();
        prestige.CalculateNewRewardCost();
        IntSelect::prestigeRewardSelectInt = 0;  // the first offer: badge 0
        prestige.NewReward();

        Cards& cards = *main.cards;
        cards.BuyCard();
        const int card = IntSelect::cardInt;
        cards.CardDetailPanelClose();
        cards.CardPickInventory();
        ASSERT_TRUE(cards.cardActive[static_cast<std::size_t>(card)]);

        Perks& perks = *main.perks;
        perks.perkRewardsAvailable = 1;
        perks.perksAvailableInt = {2, 5, 8};
        IntSelect::perkInt = 1;
        perks.NewPerkPick();
        ASSERT_EQ(perks.perkCount[5], 1);

        main.boosts->tickets->AddTickets(static_cast<int>(TicketsType_Enum::NoShields), 3);
        main.boosts->BallPowerBoostStart();
        game.RunFrames(60 * 61);  // one minute of the boost goes by
        Manager().Save(false);
    }
    Restart();
    Main& main = GetMain();
    const Prestige& prestige = *main.prestige;
    EXPECT_EQ(prestige.prestigeCount, 1);
    EXPECT_EQ(prestige.prestigePointsEarned, points);
    EXPECT_TRUE(prestige.prestigeRewardUnlockedBool[kBadgeBallSpeed]);
    EXPECT_FLOAT_EQ(prestige.prestigeRewardBenefit[kBadgeBallSpeed], 1.4f);
    const Cards& cards = *main.cards;
    EXPECT_EQ(cards.slotCardAssignedBool[0], true);
    EXPECT_TRUE(cards.cardActive[static_cast<std::size_t>(cards.slotCardInt[0])]);
    EXPECT_EQ(main.perks->perkCount[5], 1);
    EXPECT_EQ(main.perks->perkBenefit[5], 5.0f);
    EXPECT_EQ(main.boosts->tickets->QuantityValue[static_cast<std::size_t>(TicketsType_Enum::NoShields)], 3);
    EXPECT_TRUE(main.boosts->boostActive[1]);
    EXPECT_EQ(main.boosts->PowerHungryCooldown, 29);
}

}  // namespace
}  // namespace game
