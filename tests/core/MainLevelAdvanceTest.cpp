/*
 * Calls NextLevel on the real scene and checks what one stage clear does to level, cash,
 * statistics, banners, stage times and balls. SetUp removes badges and cards, and each test
 * switches on just the one it studies by writing its benefit directly. Chance is made repeatable
 * by SeedWhere, which picks a seed whose first draws give the wanted result, so NextLevel has to
 * follow it with no other draw between. Prepare has to run before each further NextLevel, because
 * laying out a stage changes the bonus on which the expected sums rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/Converter.h"
#include "core/LevelsPerSecond.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "playfield/Ball.h"
#include "playfield/Stages.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"
#include "ui/AnimText.h"
#include "ui/UIManager.h"

namespace {

// Whole multiples of this are exact in a double, so the cash sums can be compared with EXPECT_EQ.
constexpr double kStageBonus = 1000.0;

// The real scene after its first frame, neutral badges, no card in a slot, at level 100 of 100 with a stage
// bonus of 1000 and no cash.
class MainLevelAdvanceTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);
        game::Main& main = GetMain();
        main.prestige->prestigeRewardLevel.fill(0);
        main.prestige->prestigeRewardUnlockedBool.fill(false);
        // Called after the two badge arrays are cleared, so that anything it derives from them is
        // derived from no badges.
        main.prestige->PrestigeInitialization();
        main.cards->cardActive.fill(false);
        main.currentLevel = 100.0;
        // Level and best are equal, so a warp, which needs a level well below the best, cannot
        // happen until a test raises this.
        main.highestLevelEver = 100.0;
        main.cash = 0.0;
        Prepare();
    }

    // The values a stage clear reads, set again before each NextLevel (the new stage recomputes the bonus).
    void Prepare() {
        GetMain().stageCompleteBonus = kStageBonus;
        // A stage time of 0 is left out of the mean, so tests that do not care about stage times
        // add none.
        GetMain().stages->stageTimer = 0.0f;
    }

    game::Stages& GetStages() { return *GetMain().stages; }
    game::LevelsPerSecond& GetLevels() { return *GetMain().levelsPerSecond; }

    // Writes the flag and the benefit straight into the arrays, so a test can use a round
    // percentage instead of one from the game's own tables. Call it after SetUp, which clears the
    // flag.
    void UnlockBadge(std::size_t badge, float benefit) {
        game::Prestige& prestige = *GetMain().prestige;
        prestige.prestigeRewardUnlockedBool[badge] = true;
        prestige.prestigeRewardBenefit[badge] = benefit;
    }

    // Seeds the engine's random source with the first seed whose Range(0, 100) draws satisfy `fits`.
    void SeedWhere(const std::function<bool(engine::Random&)>& fits) {
        // Candidates are tried on a local generator, so the search takes no draws from the
        // engine's. Seeding the engine then replays the same sequence from its start. Seeds are
        // tried in order from 1, so each run finds the same one.
        for (std::uint32_t seed = 1; seed < 1000000; ++seed) {
            engine::Random probe(seed);
            if (fits(probe)) {
                GetEngine().GetRandom().Seed(seed);
                return;
            }
        }
        // FAIL returns from this helper, which therefore has to return void; it does not by itself
        // end the calling test.
        FAIL() << "no seed found";
    }

    // Uses the game's own number formatting, so the banner tests check which amount is shown and
    // not how it is written.
    static std::string Formatted(double value) {
        return game::Converter::Instance()->GetNumberIntoString(value, false, false);
    }
};

TEST_F(MainLevelAdvanceTest, OneLevelPaysTheStageBonusAndLaysOutTheNextStage) {
    game::Main& main = GetMain();
    const double levelsBefore = GetLevels().Levels;
    main.NextLevel();
    EXPECT_EQ(main.currentLevel, 101.0);
    EXPECT_EQ(main.highestLevelEver, 101.0);
    EXPECT_EQ(GetLevels().Levels, levelsBefore + 1.0);
    EXPECT_EQ(main.cash, kStageBonus);
    EXPECT_EQ(main.cashEarnedFromInterestThisWorld, 0.0);
    EXPECT_EQ(main.cashEarnedFromStageBonusesThisWorld, kStageBonus);
    EXPECT_EQ(main.cashEarnedFromStageBonusesTotal, kStageBonus);
    EXPECT_GT(main.bricksActiveCount, 0);
    EXPECT_EQ(main.uiManager->levelText->text, "Level 101");
    EXPECT_EQ(main.uiManager->stageCompleteTextObject->text->text, "Stage Bonus: $" + Formatted(kStageBonus));
}

// The ring has three slots, and levelsPerSecReal holds the mean seconds per stage despite its
// name. After 12.4, 6 and 3 the ring is full, so 9 replaces 12.4 and the mean is 18 / 3 = 6. With
// nothing measured the mean falls back to 0.2.
TEST_F(MainLevelAdvanceTest, StageTimeRingMean) {
    struct Case {
        float stageTimer;
        float expectedMean;
    };
    // From an empty ring: one time, then the mean of the filled slots; a stage time of 0 is not counted.
    const Case cases[] = {{0.0f, 0.2f},
                          {12.4f, 12.4f},
                          {6.0f, (12.4f + 6.0f) / 2.0f},
                          {3.0f, (12.4f + 6.0f + 3.0f) / 3.0f},
                          {9.0f, (9.0f + 6.0f + 3.0f) / 3.0f}};
    game::Main& main = GetMain();
    main.levelsPerSecArray.fill(0.0f);
    main.levelsPerSecCounter = 0;
    int advance = 0;
    for (const Case& c : cases) {
        Prepare();
        // Has to come after Prepare, which sets the timer to 0.
        GetStages().stageTimer = c.stageTimer;
        main.NextLevel();
        EXPECT_FLOAT_EQ(main.levelsPerSecReal, c.expectedMean) << "advance " << advance++;
        EXPECT_EQ(GetStages().stageTimer, 0.0f);
    }
}

TEST_F(MainLevelAdvanceTest, BadStageTimesAreResetForTheNextMean) {
    game::Main& main = GetMain();
    engine::LogCapture log;
    main.levelsPerSecArray = {std::nanf(""), -4.0f, 0.0f};
    // The next time goes into slot 2, so the not-a-number and the negative value are still in the
    // ring when it is summed.
    main.levelsPerSecCounter = 2;
    GetStages().stageTimer = 5.0f;
    main.NextLevel();
    EXPECT_EQ(main.levelsPerSecReal, 0.2f);  // the sum was not a number
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Cash detected NaN, reset"));
    // Both bad slots are set to 0, which means empty. The ring is then 0, 0, 5, and the next time
    // of 7 gives 12 / 2 = 6.
    EXPECT_EQ(main.levelsPerSecArray[0], 0.0f);
    EXPECT_EQ(main.levelsPerSecArray[1], 0.0f);
    Prepare();
    GetStages().stageTimer = 7.0f;
    main.NextLevel();
    EXPECT_EQ(main.levelsPerSecReal, 6.0f);  // 7 in slot 0 and the 5 from before
}

TEST_F(MainLevelAdvanceTest, InterestIsCappedAtOneHundredThousandStageBonuses) {
    game::Main& main = GetMain();
    game::Cards& cards = *main.cards;
    cards.cardActive[game::kCardInterest] = true;
    cards.cardLevel[game::kCardInterest] = 1;
    cards.cardBenefit[game::kCardInterest][1] = 0.001f;
    // One thousandth of this would be 1e9, ten times the cap of 1e8, so the cap decides the
    // payment.
    main.cash = 1e12;
    main.NextLevel();
    EXPECT_EQ(main.cashEarnedFromInterestThisWorld, 1e8);  // min(1e12 x 0.001, 1000 x 100000)
    EXPECT_EQ(main.cashEarnedFromInterestTotal, 1e8);
    EXPECT_EQ(main.cash, 1e12 + 1e8 + kStageBonus);
    // The interest line is added below the bonus when interest was paid; without the card the text
    // is the bonus line alone.
    EXPECT_EQ(main.uiManager->stageCompleteTextObject->text->text,
              "Stage Bonus: $" + Formatted(kStageBonus) + "\n( Interest: $" + Formatted(1e8) + " )");
}

TEST_F(MainLevelAdvanceTest, WarpGainsTheBadgeBenefitPlusOneLevels) {
    game::Main& main = GetMain();
    UnlockBadge(game::kBadgeLevelWarp, 50.0f);
    // The level has to be below the best less the benefit: 100 is below 200 - 50 = 150, so the
    // warp may happen.
    main.highestLevelEver = 200.0;
    SeedWhere([](engine::Random& random) { return random.Range(0, 100) == 0; });
    const double levelsBefore = GetLevels().Levels;
    main.NextLevel();
    EXPECT_EQ(GetStages().stagesSkipped, 51);
    // The 51 levels are the whole advance, 100 + 51, with no ordinary level on top. The cash
    // differs: the ordinary stage bonus is paid besides the 51 skipped ones, which makes 52.
    EXPECT_EQ(main.currentLevel, 151.0);
    EXPECT_EQ(GetLevels().Levels, levelsBefore + 51.0);
    EXPECT_EQ(GetStages().stagesSkippedValue, 51.0 * kStageBonus);
    EXPECT_EQ(main.cash, 52.0 * kStageBonus);
    EXPECT_EQ(main.cashEarnedFromStageBonusesThisWorld, 52.0 * kStageBonus);
    EXPECT_EQ(GetStages().stagesSkippThisWorld, 51.0);
    // 151 is still below the old best, so the best must not move.
    EXPECT_EQ(main.highestLevelEver, 200.0);
    game::UIManager& ui = *main.uiManager;
    EXPECT_TRUE(ui.stageSkippedTextObject->ActiveSelf());
    EXPECT_EQ(ui.stageSkippedTopText->text, "Stage Warped!  (x51)");
    EXPECT_EQ(ui.stageSkippedBottomText->text, "$" + Formatted(51.0 * kStageBonus));
    RunFrames(125);  // past the banner's 2 s
    EXPECT_FALSE(ui.stageSkippedTextObject->ActiveSelf());
}

// The comparison is strict: 150 - 50 = 100 and the level is 100, so there is no warp even with the
// same winning draw as in the warp test.
TEST_F(MainLevelAdvanceTest, NoWarpUnlessTheLevelIsBelowTheBestLessTheBenefit) {
    game::Main& main = GetMain();
    UnlockBadge(game::kBadgeLevelWarp, 50.0f);
    main.highestLevelEver = 150.0;
    SeedWhere([](engine::Random& random) { return random.Range(0, 100) == 0; });
    main.NextLevel();
    EXPECT_EQ(main.currentLevel, 101.0);
    EXPECT_EQ(main.cash, kStageBonus);
}

TEST_F(MainLevelAdvanceTest, SkipRollsWhileTheChanceBeatsTheDraw) {
    game::Main& main = GetMain();
    UnlockBadge(game::kBadgeStageSkip, 45.0f);
    // The && operators take the draws from left to right, in the order in which the skip loop
    // rolls: three wins, then a draw of 45 or more that ends it.
    SeedWhere([](engine::Random& random) {
        return random.Range(0, 100) < 45 && random.Range(0, 100) < 45 && random.Range(0, 100) < 45 &&
               random.Range(0, 100) >= 45;
    });
    main.NextLevel();
    EXPECT_EQ(GetStages().stageSkipChance, 45.0f);
    EXPECT_EQ(GetStages().stagesSkipped, 3);
    EXPECT_FALSE(GetStages().stageSkipCheckBool);
    // Here the ordinary level comes on top of the skipped ones, 100 + 1 + 3, unlike a warp; the
    // cash is likewise 1 + 3 bonuses.
    EXPECT_EQ(main.currentLevel, 104.0);
    EXPECT_EQ(main.cash, 4.0 * kStageBonus);
    EXPECT_EQ(GetStages().stagesSkippTotal, 3.0);
    game::UIManager& ui = *main.uiManager;
    EXPECT_EQ(ui.stageSkippedTopText->text, "Stage Skipped!  (x3)");
    EXPECT_EQ(ui.stageSkippedBottomText->text, "$" + Formatted(3.0 * kStageBonus));
}

TEST_F(MainLevelAdvanceTest, OneSkipShowsThePlainBannerAndTheSkipCardScalesThePayout) {
    game::Main& main = GetMain();
    game::Cards& cards = *main.cards;
    cards.cardActive[game::kCardStageSkip] = true;
    cards.cardLevel[game::kCardStageSkip] = 1;
    cards.cardMasteryLevel[game::kCardStageSkip] = 0;
    cards.cardBenefit[game::kCardStageSkip][1] = 19.0f;
    // Mastery level 0 selects this factor, so the single skipped stage pays 1 x 1000 x 2 = 2000.
    cards.masteryBenefitValue[game::kCardStageSkip][0] = 2.0f;
    UnlockBadge(game::kBadgeStageSkip, 45.0f);
    SeedWhere([](engine::Random& random) { return random.Range(0, 100) < 64 && random.Range(0, 100) >= 64; });
    main.NextLevel();
    EXPECT_EQ(main.cardSkipStageChance, 19.0f);
    // The chances of card and badge add up, 19 + 45 = 64, which is why the seed is chosen around
    // 64.
    EXPECT_EQ(GetStages().stageSkipChance, 64.0f);
    EXPECT_EQ(GetStages().stagesSkipped, 1);
    EXPECT_EQ(main.currentLevel, 102.0);
    EXPECT_EQ(GetStages().stagesSkippedValue, 2.0 * kStageBonus);
    EXPECT_EQ(main.uiManager->stageSkippedTopText->text, "Stage Skipped!");
}

TEST_F(MainLevelAdvanceTest, ASkipChanceOfOneHundredOrMoreSkipsNothing) {
    game::Main& main = GetMain();
    engine::LogCapture log;
    // 99.5 belongs here as well: it beats every whole draw up to 99, so a loop that rolls until
    // the chance loses could go on without end.
    const float chances[] = {99.5f, 100.0f, 250.0f};
    for (float chance : chances) {
        Prepare();
        UnlockBadge(game::kBadgeStageSkip, chance);
        // Read again in each round, because the ordinary advance still happens and the level
        // climbs by one each time.
        const double before = main.currentLevel;
        main.NextLevel();
        EXPECT_EQ(GetStages().stagesSkipped, 0) << chance;
        EXPECT_EQ(main.currentLevel, before + 1.0) << chance;
    }
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "no stage is skipped"), 3);
}

TEST_F(MainLevelAdvanceTest, AnEarlierWarpIsNotPaidAgainWithoutASkipChance) {
    game::Main& main = GetMain();
    UnlockBadge(game::kBadgeLevelWarp, 50.0f);
    main.highestLevelEver = 200.0;
    SeedWhere([](engine::Random& random) { return random.Range(0, 100) == 0; });
    main.NextLevel();
    // The rest means nothing unless the warp happened and left 51 in stagesSkipped, so the test
    // stops here if it did not.
    ASSERT_EQ(main.currentLevel, 151.0);
    main.prestige->prestigeRewardUnlockedBool[game::kBadgeLevelWarp] = false;
    Prepare();
    // Cleared so that the cash at the end is the second advance's payment alone: one bonus, not
    // 52.
    main.cash = 0.0;
    main.NextLevel();
    EXPECT_EQ(GetStages().stagesSkipped, 51);  // the skip roll did not run and left it
    EXPECT_EQ(main.currentLevel, 152.0);
    EXPECT_EQ(main.cash, kStageBonus);
}

TEST_F(MainLevelAdvanceTest, TheLevelStopsAtTheCap) {
    game::Main& main = GetMain();
    main.currentLevel = game::Main::kLevelCap;
    const double levelsBefore = GetLevels().Levels;
    main.NextLevel();
    EXPECT_EQ(main.currentLevel, game::Main::kLevelCap);
    EXPECT_EQ(GetLevels().Levels, levelsBefore);

    UnlockBadge(game::kBadgeStageSkip, 45.0f);
    SeedWhere([](engine::Random& random) { return random.Range(0, 100) < 45 && random.Range(0, 100) >= 45; });
    Prepare();
    main.NextLevel();
    EXPECT_EQ(GetStages().stagesSkipped, 1);
    EXPECT_EQ(main.currentLevel, game::Main::kLevelCap);
    // The skip is rolled and counted in the stage statistics, yet neither the level nor the count
    // of levels gained moves at the cap.
    EXPECT_EQ(GetLevels().Levels, levelsBefore);
    EXPECT_EQ(GetStages().stagesSkippThisWorld, 1.0);
}

TEST_F(MainLevelAdvanceTest, BallsThatLivedThroughTenStagesAreRespawned) {
    game::Main& main = GetMain();
    game::Ball& young = *main.ball[0];
    game::Ball& old = *main.ball[1];
    main.ballObject[0]->SetActive(true);
    main.ballObject[1]->SetActive(true);
    young.stagesAlive = 3;
    // This clear is the tenth for the old ball, so it is respawned with its count back at 0 and
    // its object active, while the young one just goes from 3 to 4.
    old.stagesAlive = 9;
    main.NextLevel();
    EXPECT_EQ(young.stagesAlive, 4);
    EXPECT_EQ(old.stagesAlive, 0);
    EXPECT_TRUE(main.ballObject[1]->ActiveSelf());
}

}  // namespace
