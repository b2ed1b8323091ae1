/*
 * Checks the formulas behind brick hit points, shield chance and gem chance, then the stage
 * builder that uses them in the real scene. The formula tests call static functions and need no
 * scene. The scene tests set a layout and a level, run the build and read the result from Main's
 * per-brick arrays, where one index means the same brick throughout. Cards, tickets, badges and
 * the prestige count must be set before the build or draw that reads them. PickRandomStage draws
 * the layout and the golden level, while SetStage builds whatever is already selected. Random
 * results are tested with chances that force the outcome or over many repeats.
 */
#include "playfield/Stages.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "collection/Tickets.h"
#include "collection/TicketsType_Enum.h"
#include "core/Main.h"
#include "engine/BoxCollider2D.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "engine/Transform.h"
#include "playfield/StageLayouts.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Pure formulas: base hit points, shield chance, gem chance.

struct HitpointCase {
    double level;
    // Selects the exponent of the level: 1.25 at 0, 1.29 at 2 and 1.32 at 3 in the cases below.
    int prestigeCount;
    double expected;
};

TEST(StagesFormulaTest, BaseHitpointsFollowTheLevel) {
    // Level 1 gives 1 whatever the exponent. The threshold factors multiply up: 75 brings 1.2 and
    // 100 a further 1.25, so level 100 gives 316.23 * 1.5, about 474.34. Constants such as 1.2f
    // are widened from float on purpose, because 1.2f as a double differs from 1.2 by far more
    // than EXPECT_DOUBLE_EQ allows.
    const HitpointCase cases[] = {
        {1.0, 0, 1.0},
        {1.0, 1, 1.0},
        {1.0, 3, 1.0},
        {74.0, 0, std::pow(74.0, 1.25)},                                       // about 217.04
        {75.0, 0, std::pow(75.0, 1.25) * static_cast<double>(1.2f)},           // about 264.85
        {100.0, 0, std::pow(100.0, 1.25) * static_cast<double>(1.2f) * 1.25},  // about 474.34
        {100.0, 2, std::pow(100.0, static_cast<double>(1.29f)) * static_cast<double>(1.2f) * 1.25},
        {100.0, 3, std::pow(100.0, static_cast<double>(1.32f)) * static_cast<double>(1.2f) * 1.25},
    };
    for (const HitpointCase& c : cases) {
        EXPECT_DOUBLE_EQ(Stages::BaseBrickHitpoints(c.level, c.prestigeCount), c.expected)
            << c.level << " after " << c.prestigeCount;
    }
    // Plain numbers check the result independently of the std::pow expressions used for the
    // expected values above.
    EXPECT_NEAR(Stages::BaseBrickHitpoints(74.0, 0), 217.04, 0.01);
    EXPECT_NEAR(Stages::BaseBrickHitpoints(75.0, 0), 264.85, 0.01);
    EXPECT_NEAR(Stages::BaseBrickHitpoints(100.0, 0), 474.34, 0.01);
    // Just below a threshold its factor is missing; at it the factor applies.
    EXPECT_DOUBLE_EQ(Stages::BaseBrickHitpoints(499.0, 0) / std::pow(499.0, 1.25),
                     Stages::BaseBrickHitpoints(400.0, 0) / std::pow(400.0, 1.25));
    // Dividing by the power of the level leaves only the product of the factors, which doubles
    // between 499 and 500.
    EXPECT_DOUBLE_EQ(Stages::BaseBrickHitpoints(500.0, 0) / std::pow(500.0, 1.25),
                     2.0 * Stages::BaseBrickHitpoints(499.0, 0) / std::pow(499.0, 1.25));
}

TEST(StagesFormulaTest, AllThresholdFactorsAndTheGrowthBeyond) {
    // Level 299999 is the last one before the growth rule, so this quotient is the product of all
    // threshold factors and serves as the base for the checks below.
    const double allFactors = Stages::BaseBrickHitpoints(299999.0, 0) / std::pow(299999.0, 1.25);
    EXPECT_NEAR(allFactors / 1.3163e13, 1.0, 1e-4);
    // At 300000 the growth rule brings a factor 1.4 (its exponent is at least 1).
    const double withoutGrowth = std::pow(300000.0, static_cast<double>(1.32f)) * allFactors;
    EXPECT_NEAR(Stages::BaseBrickHitpoints(300000.0, 3) / withoutGrowth, 1.4, 1e-9);
    // The growth factor is 1.4 to the power 3 here, against the power 1 at level 300000.
    const double at500k = std::pow(500000.0, static_cast<double>(1.32f)) * allFactors * std::pow(1.4, 3.0);
    EXPECT_NEAR(Stages::BaseBrickHitpoints(500000.0, 3) / at500k, 1.0, 1e-9);
    // The growth factor stops at 9e201; very high levels stay at the cap of the product.
    const double growthCapped = std::pow(1e9, static_cast<double>(1.32f)) * allFactors * 9e201;
    // The product is about 9e226 at this level, still far below the overall cap, so only the cap
    // on the growth factor is at work.
    EXPECT_NEAR(Stages::BaseBrickHitpoints(1e9, 3) / growthCapped, 1.0, 1e-9);
    // The uncapped product would be near 1e347, beyond what a double can hold. The result must be
    // the finite cap, not infinity, and is compared exactly because the cap is a constant.
    EXPECT_EQ(Stages::BaseBrickHitpoints(1e100, 3), 9.99e307);
    // Here the power of the level alone, about 1e385, already overflows, even with the smallest
    // exponent.
    EXPECT_EQ(Stages::BaseBrickHitpoints(1e308, 0), 9.99e307);
}

TEST(StagesFormulaTest, ShieldChanceByLevelAfterTheFirstWorld) {
    const struct {
        // Levels such as 599 and 600, or 1299 and 1300, sit on both sides of a threshold and show
        // that the threshold level itself already has the higher chance. With a prestige count of
        // 0 the chance stays 0 even at level 1e6.
        double level;
        int prestigeCount;
        float chance;
    } cases[] = {
        {599.0, 1, 0.0f},  {600.0, 1, 1.0f},  {1299.0, 1, 1.0f},  {1300.0, 1, 2.0f},  {2499.0, 5, 2.0f},
        {2500.0, 5, 3.0f}, {7500.0, 5, 4.0f}, {15000.0, 5, 5.0f}, {29999.0, 5, 5.0f}, {30000.0, 5, 6.0f},
        {1e200, 5, 6.0f},  {600.0, 0, 0.0f},  {1e6, 0, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Stages::ShieldChanceForLevel(c.level, c.prestigeCount), c.chance)
            << c.level << " after " << c.prestigeCount;
    }
}

TEST(StagesFormulaTest, GemChanceByWaitAndPrestiges) {
    const struct {
        // The wait falls into three bands: under 300 s, from 300 s and from 1200 s, with chances
        // in the ratio 1 : 5 : 10. After one prestige that is 21, 105 and 210, give or take float
        // rounding. A negative wait counts as the lowest band.
        double seconds;
        int prestigeCount;
        float chance;
    } cases[] = {
        {1200.0, 0, 120.0000076f}, {1200.0, 1, 209.99998f}, {5000.0, 2, 170.0f},     {1200.0, 3, 130.0f},
        {1200.0, 9, 130.0f},       {1200.0, 10, 100.0f},    {300.0, 0, 60.0000038f}, {1199.0, 1, 104.99999f},
        {300.0, 2, 85.0f},         {300.0, 5, 65.0f},       {300.0, 12, 50.0f},      {299.0, 0, 12.0f},
        {0.0, 1, 21.0f},           {-50.0, 2, 17.0f},       {10.0, 4, 13.0f},        {10.0, 10, 10.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Stages::GemChanceFor(c.seconds, c.prestigeCount), c.chance)
            << c.seconds << " s after " << c.prestigeCount;
    }
    // A chance c passes the rolls 0 to floor(c).
    auto passes = [](float chance) {
        // Counts the rolls that a chance passes. Since the comparison is "at least", 120.0000076
        // passes 0 to 120, which is 121 rolls, while 209.99998 stops at 209 and passes 210. The
        // rounding in the chance therefore decides whether one more roll succeeds.
        int count = 0;
        for (int roll = 0; roll < 1000; ++roll) {
            count += chance >= static_cast<float>(roll) ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(passes(Stages::GemChanceFor(1200.0, 0)), 121);
    EXPECT_EQ(passes(Stages::GemChanceFor(1200.0, 1)), 210);
}

// The stage builder in the real scene.

class StagesTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        // The scene needs its first frame before the pointers below are taken.
        RunFrames(1);
        main_ = &GetMain();
        // A fatal check, because the lines after it dereference the pointer.
        ASSERT_NE(main_->stages, nullptr);
        stages_ = main_->stages;
        stages_->shieldBrickFirstTimeBool = true;  // keep the shield panel (which stops game time) shut
        // A wait of about zero puts the gem chance in its lowest band; tests that want gems move
        // this date far back.
        main_->gemBrickLastDate = GetClock().Now();
    }

    // Sets the layout and level directly and skips PickRandomStage, so the layout is certain and
    // goldenLevel keeps its earlier value.
    void Build(int layout, double level) {
        stages_->stageSelectInt = layout;
        main_->currentLevel = level;
        stages_->SetStage();
    }

    Prestige& GetPrestige() { return *main_->prestige; }
    Cards& GetCards() { return *main_->cards; }

    // The benefit is looked up by the card's level, so level 1 and column 1 have to be set
    // together. A benefit of 100 marks every brick that the roll is made for.
    void SetBombCard(float benefit) {
        GetCards().cardActive[kCardBombBricks] = true;
        GetCards().cardLevel[kCardBombBricks] = 1;
        GetCards().cardBenefit[kCardBombBricks][1] = benefit;
    }

    // Returned as a set so that a whole stage can be compared with the expected brick numbers in
    // one step.
    std::set<int> ActiveBricks() const {
        std::set<int> active;
        for (std::size_t i = 0; i < main_->brickObject.size(); ++i) {
            if (main_->brickObject[i]->ActiveSelf()) {
                active.insert(static_cast<int>(i));
            }
        }
        return active;
    }

    // Looks at active bricks only, so a mark left on a brick that the present layout does not use
    // is not counted. The flags must reach as far as the highest active brick number, as the
    // access is unchecked.
    int CountFlag(const std::vector<bool>& flags) const {
        int count = 0;
        for (const int i : ActiveBricks()) {
            count += flags[static_cast<std::size_t>(i)] ? 1 : 0;
        }
        return count;
    }

    int ActiveShieldIcons() const {
        int count = 0;
        for (const engine::GameObject* icon : stages_->shieldBrickIcons) {
            count += icon->ActiveSelf() ? 1 : 0;
        }
        return count;
    }

    // Lines add up over a whole test, so counts cover every build so far unless the test calls
    // Clear().
    engine::LogCapture log_;
    // Both pointers refer to objects of the scene, not owned here, and are null until SetUp has
    // run.
    Main* main_ = nullptr;
    Stages* stages_ = nullptr;
};

TEST_F(StagesTest, SceneWiresTheStageBuilder) {
    EXPECT_EQ(stages_->main, main_);
    EXPECT_NE(stages_->uiManager, nullptr);
    EXPECT_NE(stages_->prestige, nullptr);
    EXPECT_NE(stages_->cards, nullptr);
    EXPECT_NE(stages_->tickets, nullptr);
    EXPECT_NE(stages_->goldenLevelController, nullptr);
    EXPECT_NE(stages_->BGGradientTopSR, nullptr);
    EXPECT_NE(stages_->BGGradientBottomSR, nullptr);
    // Each shield takes an icon of its own, so there must be at least as many icons as the cap on
    // shields.
    EXPECT_GE(stages_->shieldBrickIcons.size(), static_cast<std::size_t>(Stages::kMaxShieldBricks));
    EXPECT_EQ(stages_->stagesCoded, 23);
    // Samples from the layout tables: layout 20 has 129 green bricks and its spawn point at x =
    // 3.5.
    EXPECT_EQ(stages_->stageType0BrickCount[20], 129);
    EXPECT_EQ(stages_->stageSpawnPoint[20].x, 3.5f);
    EXPECT_EQ(stages_->brickXScale[1], 0.863f);
}

// Every layout switches on exactly its bricks at their places, with the kinds' scale, collider and hit
// points, and moves the spawn point.
TEST_F(StagesTest, EveryLayoutLaysOutItsBricks) {
    for (int layout = 0; layout < Stages::kLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        Build(layout, 10.0);
        const double base = Stages::BaseBrickHitpoints(10.0, 0);
        EXPECT_DOUBLE_EQ(stages_->baseBrickHitpoints, base);
        std::set<int> expected;
        for (int kind = 0; kind < StageLayouts::kKindCount; ++kind) {
            // A brick's number is the first number of its kind plus its position in the list. In
            // layout 0 the blue bricks start at 84, after the 84 green ones.
            int brickInt = StageLayouts::FirstBrickNumber(layout, kind);
            for (const StageLayouts::Brick& brick : StageLayouts::Bricks(layout, kind)) {
                const auto i = static_cast<std::size_t>(brickInt);
                expected.insert(brickInt);
                const engine::Transform& transform = main_->brickObject[i]->GetTransform();
                EXPECT_EQ(transform.LocalPosition().x, brick.x);
                EXPECT_EQ(transform.LocalPosition().y, brick.y);
                EXPECT_EQ(main_->brickTypeInt[i], kind);
                EXPECT_DOUBLE_EQ(main_->brickHitpoinsFull[i], base * Stages::kKindHitpointFactor[kind]);
                // Scale and collider are compared for the two small kinds only.
                if (kind != StageLayouts::kPink) {
                    const StageLayouts::KindShape& shape = StageLayouts::GetKindShape(kind);
                    EXPECT_EQ(transform.LocalScale().x, shape.xScale);
                    EXPECT_EQ(transform.LocalScale().y, shape.yScale);
                    EXPECT_EQ(transform.LocalScale().z, 0.0f);
                    const engine::Vector2 size =
                        main_->brickObject[i]->GetComponent<engine::BoxCollider2D>()->Size();
                    EXPECT_EQ(size.x, shape.colliderX);
                    EXPECT_EQ(size.y, shape.colliderY);
                }
                ++brickInt;
            }
        }
        // Equality of the sets catches missing bricks as well as bricks left on from the layout
        // built in the previous round.
        EXPECT_EQ(ActiveBricks(), expected);
        const int gems = CountFlag(main_->brickGemBool);
        // A gem brick is active but not counted: layout 0 with its 98 bricks gives 97 if one of
        // them holds the gem.
        EXPECT_EQ(main_->bricksActiveCount, static_cast<int>(expected.size()) - gems);
        const engine::Vector2 spawn = StageLayouts::GetLayout(layout).spawnPoint;
        EXPECT_EQ(main_->spawnPoint->Position().x, spawn.x);
        EXPECT_EQ(main_->spawnPoint->Position().y, spawn.y);
        // No frame has run since the build, so the loading flag is still set.
        EXPECT_TRUE(stages_->stageLoading);
    }
}

TEST_F(StagesTest, LayoutFiveCountsBothBricksOfADoubledPlace) {
    Build(5, 10.0);
    std::vector<int> atPlace;
    // Layout 5 has green bricks only, numbered 0 to 109.
    for (int i = 0; i < 110; ++i) {
        const engine::Vector3 position =
            main_->brickObject[static_cast<std::size_t>(i)]->GetTransform().LocalPosition();
        if (position.x == 5.0f && position.y == 7.55f) {
            atPlace.push_back(i);
        }
    }
    ASSERT_EQ(atPlace.size(), 2u);
    EXPECT_NE(atPlace[0], atPlace[1]);
    // Both bricks of a doubled place count separately, so the total is 110 although there are only
    // 98 different places.
    EXPECT_EQ(main_->bricksActiveCount + CountFlag(main_->brickGemBool), 110);
}

TEST_F(StagesTest, BricksOfAnEarlierLayoutKeepTheirPlaceAndStayOff) {
    Build(20, 10.0);  // uses bricks 0 to 131
    const engine::Vector3 before = main_->brickObject[131]->GetTransform().LocalPosition();
    Build(4, 10.0);  // blue bricks 0 to 59, pink 190 to 192
    EXPECT_FALSE(main_->brickObject[131]->ActiveSelf());
    EXPECT_EQ(main_->brickObject[131]->GetTransform().LocalPosition(), before);
    // Brick 0 was green in layout 20 and is blue here, so the kind has to be written anew by each
    // build.
    EXPECT_EQ(main_->brickTypeInt[0], StageLayouts::kBlue);
    EXPECT_TRUE(main_->brickObject[192]->ActiveSelf());
    EXPECT_FALSE(main_->brickObject[193]->ActiveSelf());
}

TEST_F(StagesTest, SpawnPointIsAppliedOnEveryBuild) {
    Build(2, 10.0);
    main_->spawnPoint->SetPosition({4.0f, 4.0f, 0.0f});
    // The same layout again, after the point was moved by hand: the build must not skip the spawn
    // point because the layout is unchanged.
    Build(2, 11.0);
    EXPECT_EQ(main_->spawnPoint->Position().x, -3.2f);
    EXPECT_EQ(main_->spawnPoint->Position().y, 0.0f);
}

TEST_F(StagesTest, HitPointsAndLabelsFollowTheLevel) {
    for (const double level : {1.0, 74.0, 75.0, 100.0, 20000.0}) {
        SCOPED_TRACE(level);
        Build(1, level);
        const double base = Stages::BaseBrickHitpoints(level, 0);
        EXPECT_DOUBLE_EQ(main_->brickHitpoinsFull[0], base);
        // A cash brick is worth its base hit points times the bonus, an ordinary brick just its
        // base.
        EXPECT_DOUBLE_EQ(main_->brickValue[0], main_->brickCashBool[0] ? base * main_->cashBrickBonus : base);
        // Labels shrink from size 18 to 16 once the hit points reach 10000; of these levels only
        // 20000 gets there. Bricks 0 and 93 are the first and last of layout 1.
        EXPECT_EQ(main_->uiManager->brickText[0]->fontSize, base < 10000.0 ? 18 : 16);
        EXPECT_EQ(main_->uiManager->brickText[93]->fontSize, base < 10000.0 ? 18 : 16);
    }
}

TEST_F(StagesTest, BaseHitpointsLogLineFromTheGrowthLevel) {
    Build(0, 299999.0);
    EXPECT_EQ(log_.CountContaining(engine::LogLevel::Info, "BASE BRICK HIT POINTS: "), 0);
    Build(0, 300000.0);
    // The count includes the first build, so 1 means that level 299999 wrote nothing and level
    // 300000 wrote one line.
    EXPECT_EQ(
        log_.CountContaining(engine::LogLevel::Info, "BASE BRICK HIT POINTS: ++++++++++++++++++++++++ "), 1);
}

TEST_F(StagesTest, BombCardMakesBombBricksAndNoCashBricks) {
    Build(1, 50.0);  // card 25 inactive
    EXPECT_EQ(CountFlag(main_->brickBombBool), 0);

    SetBombCard(100.0f);
    Build(17, 50.0);
    const std::set<int> active = ActiveBricks();
    // A random gem cannot lower this count, because no bomb brick is eligible for it.
    EXPECT_EQ(CountFlag(main_->brickBombBool), static_cast<int>(active.size()));
    EXPECT_EQ(CountFlag(main_->brickCashBool), 0);
    for (const int i : active) {
        const auto index = static_cast<std::size_t>(i);
        // The halving touches only the current hit points; the full value and the brick's worth
        // stay as they were.
        EXPECT_DOUBLE_EQ(main_->brickHitpoints[index], main_->brickHitpoinsFull[index] / 2.0);
        EXPECT_DOUBLE_EQ(main_->brickValue[index], main_->brickHitpoinsFull[index]);
    }
    // The stage total is taken before the halving.
    double full = 0.0;
    for (const int i : active) {
        full += main_->brickHitpoinsFull[static_cast<std::size_t>(i)];
    }
    EXPECT_DOUBLE_EQ(main_->brickHitpointsTotal, full);
    EXPECT_EQ(main_->brickValueTotal, 0.0);
}

TEST_F(StagesTest, ACardLevelWithoutABenefitCountsAsZero) {
    SetBombCard(100.0f);
    GetCards().cardLevel[kCardBombBricks] = 99;  // a damaged save
    Build(1, 50.0);
    // A benefit of 0 is "at least" a roll of 0 only, so about one brick in a hundred, never the 100 % the
    // card's other levels would give.
    EXPECT_LT(CountFlag(main_->brickBombBool), static_cast<int>(ActiveBricks().size()) / 10);
    // One warning for the whole build, not one for each of the 94 bricks.
    EXPECT_EQ(log_.CountContaining(engine::LogLevel::Warning, "Card 25 has level 99"), 1);
}

TEST_F(StagesTest, PoisonCardStartsBricksPoisoned) {
    GetCards().cardActive[kCardPoisonedBricks] = true;
    GetCards().cardLevel[kCardPoisonedBricks] = 1;
    // A benefit of 100 is greater than any roll of a percentage draw, so every brick but a gem
    // brick is poisoned.
    GetCards().cardBenefit[kCardPoisonedBricks][1] = 100.0f;
    Build(6, 50.0);
    EXPECT_EQ(CountFlag(main_->brickPoisonBool) + CountFlag(main_->brickGemBool),
              static_cast<int>(ActiveBricks().size()));
    GetCards().cardBenefit[kCardPoisonedBricks][1] = 0.0f;  // "greater than" the roll: 0 never
    Build(6, 50.0);
    EXPECT_EQ(CountFlag(main_->brickPoisonBool), 0);
}

// With a seed: shields only on blue and pink bricks, at most five, each with its icon above it.
TEST_F(StagesTest, ShieldsGoOnlyOnBlueAndPinkBricksAndAtMostFive) {
    // Without a prestige the shield chance is 0 at any level.
    GetPrestige().prestigeCount = 1;
    int stagesWithShields = 0;
    int mostShields = 0;
    for (int build = 0; build < 40; ++build) {
        // Alternates between layout 4, with 60 blue and 3 pink bricks, and layout 17, which also
        // has 44 green bricks that must stay without shields.
        Build(build % 2 == 0 ? 4 : 17, 30000.0);  // shield chance 6 %
        EXPECT_EQ(stages_->shieldBrickChance, 6.0f);
        const int shields = CountFlag(main_->shieldBrickBool);
        EXPECT_EQ(shields, stages_->shieldBricksSpawned);
        EXPECT_LE(shields, Stages::kMaxShieldBricks);
        EXPECT_EQ(ActiveShieldIcons(), shields);
        std::set<int> icons;
        for (const int i : ActiveBricks()) {
            const auto index = static_cast<std::size_t>(i);
            if (!main_->shieldBrickBool[index]) {
                continue;
            }
            EXPECT_NE(main_->brickTypeInt[index], StageLayouts::kGreen);
            const int icon = main_->shieldBrickAssignedInt[index];
            // A set drops duplicates, so two shields sharing an icon would leave it smaller than
            // the number of shields.
            icons.insert(icon);
            const engine::Vector3 iconAt =
                stages_->shieldBrickIcons[static_cast<std::size_t>(icon)]->GetTransform().Position();
            const engine::Vector3 brickAt = main_->brickObject[index]->GetTransform().Position();
            EXPECT_EQ(iconAt.x, brickAt.x);
            EXPECT_EQ(iconAt.y, brickAt.y + 0.38f);
        }
        EXPECT_EQ(static_cast<int>(icons.size()), shields);  // one icon per shield, 0 to shields - 1
        stagesWithShields += shields > 0 ? 1 : 0;
        mostShields = std::max(mostShields, shields);
    }
    EXPECT_GT(stagesWithShields, 0);
    EXPECT_EQ(mostShields, Stages::kMaxShieldBricks);  // 63 blue and pink bricks at 6 % reach the cap
}

TEST_F(StagesTest, NoShieldsInTheFirstWorldOrWithTheNoShieldsTicket) {
    Build(4, 30000.0);
    EXPECT_EQ(stages_->shieldBrickChance, 0.0f);
    EXPECT_EQ(stages_->shieldBricksSpawned, 0);

    GetPrestige().prestigeCount = 4;
    // At this level and prestige count the chance would be 6, so the zero below can only come from
    // the ticket.
    main_->stages->tickets->TicketActive[static_cast<std::size_t>(TicketsType_Enum::NoShields)] = true;
    for (int build = 0; build < 10; ++build) {
        Build(4, 30000.0);
        EXPECT_EQ(stages_->shieldBrickChance, 0.0f);
        EXPECT_EQ(CountFlag(main_->shieldBrickBool), 0);
    }
    // One line per build with the ticket, ten in all.
    EXPECT_EQ(log_.Count(engine::LogLevel::Info, "Ticket No Shields active!"), 10);
    main_->stages->tickets->TicketActive[static_cast<std::size_t>(TicketsType_Enum::NoShields)] = false;
    // With the ticket off again the level rule decides: 0 at level 599 and 1 at level 600.
    Build(4, 599.0);
    EXPECT_EQ(stages_->shieldBrickChance, 0.0f);
    Build(4, 600.0);
    EXPECT_EQ(stages_->shieldBrickChance, 1.0f);
}

TEST_F(StagesTest, TheFirstShieldStageOpensTheExplanationOnce) {
    GetPrestige().prestigeCount = 1;
    // Undoes the setting from SetUp that keeps the panel shut.
    stages_->shieldBrickFirstTimeBool = false;
    // Shields are random, so stages are built until one has a shield, at most 40 times.
    for (int build = 0; build < 40 && stages_->shieldBricksSpawned == 0; ++build) {
        Build(4, 30000.0);
    }
    ASSERT_GT(stages_->shieldBricksSpawned, 0);
    EXPECT_TRUE(stages_->stageLoading);
    // The panel opens in the frames after the build, not during it. The flag set by then is what
    // keeps it from opening again on later stages.
    RunFrames(3);
    EXPECT_FALSE(stages_->stageLoading);
    EXPECT_TRUE(stages_->shieldBrickFirstTimeBool);
    EXPECT_EQ(GetTime().TimeScale(), 0.0f);  // the panel stops game time until it is closed
}

TEST_F(StagesTest, StageLoadingEndsShortlyAfterTheBuild) {
    Build(0, 10.0);
    EXPECT_TRUE(stages_->stageLoading);
    RunFrames(3);
    EXPECT_FALSE(stages_->stageLoading);
}

TEST_F(StagesTest, GemBricksAreNeverPinkNorMarkedAndDoNotCount) {
    main_->gemBrickLastDate = engine::DateTime(2000, 1, 1);  // long ago: the largest chance
    GetPrestige().prestigeCount = 1;
    int gemStages = 0;
    // If rolls run from 0 to 999, a chance of 210 gives a gem in about one build in five, or some
    // 12 in 60, so a run without a gem is very unlikely.
    for (int build = 0; build < 60; ++build) {
        Build(22, 1000.0);
        EXPECT_FLOAT_EQ(stages_->gemChance, 209.99998f);
        const int gems = CountFlag(main_->brickGemBool);
        EXPECT_LE(gems, 1);
        // Checks both directions: the flag is set when there is a gem and clear when there is
        // none.
        EXPECT_EQ(gems == 1, stages_->gemBool);
        gemStages += gems;
        EXPECT_EQ(main_->bricksActiveCount, static_cast<int>(ActiveBricks().size()) - gems);
        for (const int i : ActiveBricks()) {
            const auto index = static_cast<std::size_t>(i);
            if (main_->brickGemBool[index]) {
                // The gem brick carries no other mark and shows no hit point label, and it is
                // never one of the two pink bricks of this layout.
                EXPECT_NE(main_->brickTypeInt[index], StageLayouts::kPink);
                EXPECT_FALSE(main_->brickCashBool[index]);
                EXPECT_FALSE(main_->brickBombBool[index]);
                EXPECT_FALSE(main_->shieldBrickBool[index]);
                EXPECT_FALSE(main_->uiManager->brickTextObject[index]->ActiveSelf());
            }
        }
    }
    EXPECT_GT(gemStages, 0);
}

TEST_F(StagesTest, GemDrawWithNoEligibleBrickEndsWithoutAGem) {
    SetBombCard(100.0f);  // every brick a bomb brick: none can hold the gem
    Build(4, 50.0);
    const int before = main_->bricksActiveCount;
    // Called directly, which skips the chance and goes straight to choosing a brick. The search
    // has to end even though no brick qualifies.
    stages_->GemBrickSpawn();
    EXPECT_EQ(CountFlag(main_->brickGemBool), 0);
    EXPECT_EQ(main_->bricksActiveCount, before);
    // At least one, because the build itself may also have tried to place a gem and logged the
    // same line.
    EXPECT_GE(log_.Count(engine::LogLevel::Info, "No brick of this stage can hold the gem."), 1);
}

TEST_F(StagesTest, GemDrawPicksTheOnlyEligibleBrick) {
    Build(1, 50.0);
    const int before = main_->bricksActiveCount + CountFlag(main_->brickGemBool);
    for (std::size_t i = 0; i < 94; ++i) {
        main_->brickGemBool[i] = false;
        // A cash brick cannot take the gem, so marking all but brick 37 leaves a single candidate.
        main_->brickCashBool[i] = i != 37;
    }
    stages_->GemBrickSpawn();
    EXPECT_TRUE(main_->brickGemBool[37]);
    EXPECT_EQ(CountFlag(main_->brickGemBool), 1);
    EXPECT_EQ(main_->bricksActiveCount, before - 1);
}

TEST_F(StagesTest, FirstWorldLevelThreePutsTheGemInBrick84) {
    SetBombCard(100.0f);  // brick 84 takes the gem even as a bomb brick; the gem clears the mark
    // Starts from another layout, so that the 3 expected below must come from PickRandomStage.
    stages_->stageSelectInt = 0;
    main_->currentLevel = 3.0;
    stages_->PickRandomStage();
    EXPECT_EQ(stages_->stageSelectInt, 3);
    stages_->SetStage();
    EXPECT_TRUE(stages_->gemBool);
    EXPECT_TRUE(main_->brickGemBool[84]);
    EXPECT_FALSE(main_->brickBombBool[84]);
    EXPECT_EQ(CountFlag(main_->brickGemBool), 1);
    // Layout 3 has 68 green and 32 blue bricks; the gem brick is left out of the count of 100.
    EXPECT_EQ(main_->bricksActiveCount, 99);
    EXPECT_FALSE(main_->uiManager->brickTextObject[84]->ActiveSelf());
}

TEST_F(StagesTest, NoRandomGemAtLevelThreeOrBelow) {
    // The long wait gives the largest chance, so the absence of gems is due to the level and not
    // to a short wait.
    main_->gemBrickLastDate = engine::DateTime(2000, 1, 1);
    GetPrestige().prestigeCount = 1;  // a later world: no first-gem routine either
    for (const double level : {1.0, 2.0, 3.0}) {
        for (int build = 0; build < 20; ++build) {
            Build(0, level);
            EXPECT_FALSE(stages_->gemBool);
            EXPECT_EQ(CountFlag(main_->brickGemBool), 0);
        }
    }
}

TEST_F(StagesTest, FirstWorldLevelsTwoToSixUseFixedLayouts) {
    const struct {
        double level;
        int layout;
    } fixed[] = {{2.0, 7}, {3.0, 3}, {4.0, 4}, {5.0, 5}, {6.0, 1}};
    for (const auto& c : fixed) {
        // Several draws per level, so that a random draw hitting the right layout once would not
        // pass.
        for (int draw = 0; draw < 5; ++draw) {
            main_->currentLevel = c.level;
            stages_->PickRandomStage();
            EXPECT_EQ(stages_->stageSelectInt, c.layout) << c.level;
        }
    }
    // Other levels, and every level of a later world, keep the draw, which covers all 23 layouts.
    std::set<int> drawn;
    for (int draw = 0; draw < 400; ++draw) {
        // Levels 1 and 7 lie just outside the fixed range of 2 to 6. With 400 draws each layout is
        // expected about 17 times, which makes a missing one very unlikely.
        main_->currentLevel = draw % 2 == 0 ? 1.0 : 7.0;
        stages_->PickRandomStage();
        ASSERT_TRUE(StageLayouts::IsLayout(stages_->stageSelectInt));
        drawn.insert(stages_->stageSelectInt);
    }
    EXPECT_EQ(drawn.size(), 23u);
    GetPrestige().prestigeCount = 1;
    std::set<int> laterWorld;
    for (int draw = 0; draw < 50; ++draw) {
        // In the first world level 2 always gives layout 7, so more than one result here shows
        // that the draw is free.
        main_->currentLevel = 2.0;
        stages_->PickRandomStage();
        laterWorld.insert(stages_->stageSelectInt);
    }
    EXPECT_GT(laterWorld.size(), 1u);
}

TEST_F(StagesTest, GoldenLevelsFollowBadgeSixteen) {
    main_->currentLevel = 20.0;
    for (int draw = 0; draw < 100; ++draw) {
        stages_->PickRandomStage();
        EXPECT_FALSE(main_->goldenLevel);  // benefit 0 (badge locked): never
    }
    GetPrestige().prestigeRewardBenefit[kBadgeGoldenLevelChance] = 100.0f;
    for (int draw = 0; draw < 100; ++draw) {
        stages_->PickRandomStage();
        EXPECT_TRUE(main_->goldenLevel);
    }
    // About 300 golden levels are expected in 1000 draws. The limits of 200 and 400 are nearly
    // seven standard deviations away, so chance alone should not break them.
    GetPrestige().prestigeRewardBenefit[kBadgeGoldenLevelChance] = 30.0f;
    int golden = 0;
    for (int draw = 0; draw < 1000; ++draw) {
        stages_->PickRandomStage();
        golden += main_->goldenLevel ? 1 : 0;
    }
    EXPECT_GT(golden, 200);
    EXPECT_LT(golden, 400);
}

TEST_F(StagesTest, BackgroundShowsTheLayoutsColourOrTheGoldenOne) {
    // Set by hand, because Build does not draw the golden level.
    main_->goldenLevel = false;
    Build(9, 20.0);
    EXPECT_EQ(stages_->BGGradientTopSR->color.r, stages_->stageColor[9].r);
    EXPECT_EQ(stages_->BGGradientBottomSR->color.b, stages_->stageColor[9].b);
    main_->goldenLevel = true;
    Build(9, 21.0);
    EXPECT_EQ(stages_->BGGradientTopSR->color.r, stages_->goldenColor.r);
    EXPECT_EQ(stages_->BGGradientBottomSR->color.g, stages_->goldenColor.g);
}

TEST_F(StagesTest, LayoutNumberOutOfRangeIsReplacedByLayoutZero) {
    // One past the last layout, one below the first, and one far out of range.
    for (const int layout : {23, -1, 1000000}) {
        SCOPED_TRACE(layout);
        // Each round expects exactly one warning, so the lines of the round before are dropped.
        log_.Clear();
        stages_->stageSelectInt = layout;
        main_->currentLevel = 10.0;
        // Initialization rather than Build, as this is the call expected to replace the number and
        // then lay out the stage.
        stages_->Initialization();
        EXPECT_EQ(stages_->stageSelectInt, 0);
        EXPECT_EQ(log_.CountContaining(engine::LogLevel::Warning, "Stage layout " + std::to_string(layout)),
                  1);
        // Layout 0 has 84 green and 14 blue bricks.
        EXPECT_EQ(static_cast<int>(ActiveBricks().size()), 98);
    }
}

TEST_F(StagesTest, StageSelectPlacesNothingForAnUnknownLayout) {
    Build(3, 10.0);
    const engine::Vector3 before = main_->brickObject[0]->GetTransform().LocalPosition();
    stages_->stageSelectInt = 40;
    // Called alone, without the replacement made by Initialization, so the unknown number reaches
    // it. The stage built before must stay exactly as it was.
    stages_->StageSelect();
    EXPECT_EQ(main_->brickObject[0]->GetTransform().LocalPosition(), before);
    EXPECT_TRUE(main_->brickObject[0]->ActiveSelf());
}

TEST_F(StagesTest, StageTimerCountsInStepsOfAFifthOfASecond) {
    main_->currentLevel = 10.0;
    stages_->Initialization();
    EXPECT_FLOAT_EQ(stages_->stageTimer, 0.2f);  // the first step runs at once
    RunFrames(66);                               // 1.1 s of game time
    // Steps fall at 0, 0.2, 0.4, 0.6, 0.8 and 1.0 s, six in all, which makes 1.2. Checking at 1.1
    // s keeps the test midway between two steps, away from rounding at a step's edge.
    EXPECT_NEAR(stages_->stageTimer, 1.2f, 1e-4f);
    // Initialization stops the old timer and starts one new one.
    stages_->Initialization();
    RunFrames(66);
    // Had the old timer kept running beside the new one, the value would be about twice as high.
    EXPECT_NEAR(stages_->stageTimer, 1.2f, 1e-4f);
}

}  // namespace
}  // namespace game
