// The lightning bolt's geometry on a bolt of the real scene's ring, and the Lightning ball's chain: which
// bricks it strikes, nearest first, and the bolt drawn through them for 0.2 s of game time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/PhysicsSystem.h"
#include "engine/RandomGenerator.h"
#include "engine/Transform.h"
#include "goals/Achievements.h"
#include "playfield/Ball.h"
#include "playfield/ChainLightning.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "support/bricks.h"

namespace game {
namespace {

using engine::Vector3;

// 2^6 segments per pair of points with the ring's six generations.
constexpr std::size_t kSegmentsPerLink = 64;

// Gives the tests a cleared playfield and short access to the scene's ring of bolts. The first
// tests drive a bolt directly, while the last two go through Main, which picks the bricks, deals
// the damage and hands the points to a bolt.
class ChainLightningScene : public testsupport::GameSceneFixture {
protected:
    // With no cards or skills, the chain size and link power in the tests are the base values, and
    // a test that wants a bonus adds the skill itself.
    void SetUp() override {
        RunFrames(1);
        Main& main = GetMain();
        testsupport::ClearPlayfield(main);
        main.cards->cardActive.fill(false);
        main.skillManager->SkillsList.clear();
        main.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        if (Achievements::Instance()->AchievementsList.empty()) {
            Achievements::Instance()->AddAchievements_V_2_1_31();
        }
    }

    // Uses at(), so an index outside the ring throws instead of reading past its end.
    ChainLightning& Bolt(std::size_t index = 0) { return *GetMain().chainLightnings.at(index); }
    engine::LineRenderer& Line(std::size_t index = 0) { return *Bolt(index).lineRenderer; }

    void Place(int index, float x, float y, double hitpoints) {
        testsupport::PlaceBrick(GetEngine(), GetMain(), index, x, y, hitpoints);
    }
    // Bolt vertices are compared with this position exactly, so it is read from the transform and
    // not repeated as literals.
    Vector3 BrickAt(int index) {
        return GetMain().brickObject[static_cast<std::size_t>(index)]->GetTransform().Position();
    }
    double Hitpoints(int index) { return GetMain().brickHitpoints[static_cast<std::size_t>(index)]; }
};

TEST_F(ChainLightningScene, OneGenerationSplitsAtTheMidpointMovedSidewaysWithinTheChaosLimit) {
    ChainLightning& bolt = Bolt();
    bolt.RandomGenerator = engine::RandomGenerator(7u);
    // A second generator with the same seed predicts the bolt's draw, which works only while a
    // split takes exactly one number. A draw of 0.5 gives 0.5 x 3 - 1.5 = 0, no shift, and a draw
    // of 0 gives -1.5.
    engine::RandomGenerator same(7u);

    bolt.GenerateLightningBolt({0.0f, 0.0f, 3.0f}, {10.0f, 0.0f, 1.0f}, 1, 6, 0.0f);

    // Limit 10 x 0.15 = 1.5; the shift is perpendicular to the segment, so only y moves.
    const float shift = static_cast<float>(same.NextDouble()) * 1.5f * 2.0f - 1.5f;
    // The unsplit segment stays at index 0 and its two halves are appended, so startIndex 1 marks
    // where the newest generation begins.
    ASSERT_EQ(bolt.segments.size(), 3u);
    EXPECT_EQ(bolt.startIndex, 1);
    const Vector3 start{0.0f, 0.0f, 1.0f};
    const Vector3 middle{5.0f, shift, 1.0f};
    const Vector3 end{10.0f, 0.0f, 1.0f};
    EXPECT_EQ(bolt.segments[0], (ChainLightning::Segment{start, end})) << "both ends take the smaller z";
    EXPECT_EQ(bolt.segments[1], (ChainLightning::Segment{start, middle}));
    EXPECT_EQ(bolt.segments[2], (ChainLightning::Segment{middle, end}));
}

TEST_F(ChainLightningScene, SixGenerationsRunInOrderFromStartToEndWithinTheHalvingLimits) {
    ChainLightning& bolt = Bolt();
    // Both ends have y = 2, so a point's distance from the straight line is simply its y minus 2.
    // The length of 10 gives the first limit of 1.5, and the six limits add up to 1.5 x 63 / 32,
    // about 2.95.
    const Vector3 start{-4.0f, 2.0f};
    const Vector3 end{6.0f, 2.0f};

    bolt.GenerateLightningBolt(start, end, 6, 6, 0.0f);

    // Segments before startIndex belong to earlier generations, so only those from there on form
    // the bolt.
    ASSERT_EQ(bolt.segments.size() - static_cast<std::size_t>(bolt.startIndex), kSegmentsPerLink);
    const auto first = bolt.segments.begin() + bolt.startIndex;
    EXPECT_EQ(first->first, start);
    EXPECT_EQ(bolt.segments.back().second, end);
    // Stops one short of the end because the body looks at the next segment. Each end must equal
    // the next start exactly, or the drawn line would have gaps.
    for (auto segment = first; segment + 1 != bolt.segments.end(); ++segment) {
        EXPECT_EQ(segment->second, (segment + 1)->first);
        // The limits 1.5, 0.75, ... add up to less than 3 off the straight line.
        EXPECT_LT(std::fabs(segment->second.y - 2.0f), 3.0f);
    }
}

TEST_F(ChainLightningScene, ABoltThroughPointsHasSixtyFourSegmentsPerLink) {
    struct Row {
        const char* name;
        std::vector<Vector3> points;
        std::size_t expectedPoints;
    };
    const Row rows[] = {
        {"one point draws nothing", {{1.0f, 1.0f}}, 0},
        {"two links", {{0.0f, 0.0f}, {3.0f, 4.0f}, {-2.0f, 6.0f}}, 1 + 2 * kSegmentsPerLink},
        {"equal points", {{2.0f, 2.0f}, {2.0f, 2.0f}}, 1 + kSegmentsPerLink},
    };
    // The rows share one bolt, so the third row's 65 points after the second row's 129 also show
    // that nothing is carried over from the previous bolt.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChainLightning& bolt = Bolt();
        bolt.Trigger(row.points);

        engine::LineRenderer& line = Line();
        ASSERT_EQ(line.PositionCount(), row.expectedPoints);
        EXPECT_TRUE(bolt.segments.empty()) << "the working list is emptied after each bolt";
        EXPECT_FLOAT_EQ(bolt.timer, bolt.boltDuration);
        // The check on expectedPoints skips the row whose line is empty. Given point n sits at
        // vertex n x 64, so the three points of two links are at 0, 64 and 128.
        for (std::size_t point = 0; row.expectedPoints > 0 && point < row.points.size(); ++point) {
            EXPECT_EQ(line.GetPosition(point * kSegmentsPerLink), row.points[point]);
        }
        // A link of length 0 has a limit of 0 x 0.15 = 0, so its 65 vertices must all stay on the
        // one point.
        if (row.points.size() == 2 && row.points[0] == row.points[1]) {
            for (std::size_t point = 0; point < line.PositionCount(); ++point) {
                EXPECT_EQ(line.GetPosition(point), row.points[0]);
            }
        }
    }
}

TEST_F(ChainLightningScene, TooManyGenerationsDrawNothing) {
    ChainLightning& bolt = Bolt();
    // One above the limit. The two points below would otherwise make a drawable link, so the empty
    // line comes from the generation count alone.
    bolt.generations = ChainLightning::kMaxGenerations + 1;

    bolt.Trigger({{0.0f, 0.0f}, {5.0f, 0.0f}});

    EXPECT_EQ(Line().PositionCount(), 0u);
}

TEST_F(ChainLightningScene, PlayDrawsAtOnceRedrawsAndEmptiesTheLineAfterItsTime) {
    ChainLightning& bolt = Bolt();
    const std::vector<Vector3> points{{0.0f, 0.0f}, {4.0f, 0.0f}};

    bolt.Play(0.2f, points);
    ASSERT_EQ(Line().PositionCount(), 1 + kSegmentsPerLink);
    // The middle vertex, number 32, is compared because the end vertices stay on the given points
    // in any shape. It is copied before the frames redraw the line.
    const Vector3 firstShape = Line().GetPosition(kSegmentsPerLink / 2);

    // Frames longer than the 0.03 s between redraws: the timer the first step left runs out in the first
    // one, the second redraws.
    RunFrames(2, 0.05f);
    EXPECT_EQ(Line().PositionCount(), 1 + kSegmentsPerLink);
    EXPECT_NE(Line().GetPosition(kSegmentsPerLink / 2), firstShape) << "a fresh random shape";

    RunFrames(1, 0.05f);  // 0.15 s
    EXPECT_EQ(Line().PositionCount(), 1 + kSegmentsPerLink);
    // Checked at 0.15 s and 0.25 s, either side of the 0.2 s duration, so the result does not hang
    // on rounding at exactly 0.2 s.
    RunFrames(2, 0.05f);  // 0.25 s
    EXPECT_EQ(Line().PositionCount(), 0u);
}

TEST_F(ChainLightningScene, ALightningHitChainsToTheNearestBricksAndDrawsThroughThem) {
    Main& main = GetMain();
    main.ball[0]->ballType = static_cast<int>(BallTypes::Lightning);
    Place(0, 0.0f, 0.0f, 1000.0);
    // Distances from brick 0 are 1.5 for brick 1, 1 for brick 2, 5 for brick 3 and about 8.5 for
    // brick 4. Nearest first is therefore 2, 1, 3, 4, which a search in index order would get
    // wrong.
    Place(1, 1.5f, 0.0f, 1000.0);
    Place(2, 0.0f, 1.0f, 1000.0);
    Place(3, 5.0f, 0.0f, 1000.0);
    Place(4, -8.0f, 3.0f, 1000.0);

    // Chain size 3: the first search finds the struck brick itself, then the two nearest others.
    main.BrickHit(0, 100.0, 0, static_cast<int>(BallTypes::Lightning), false, 0, false, false);

    // The chain's power is the hit's times the single-precision 0.3.
    constexpr double kLinkPower = 100.0 * static_cast<double>(0.3f);
    // 0.3f widened to double is slightly above 0.3, so the link power is about 30.0000012. A plain
    // 30.0 would miss by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(Hitpoints(2), 1000.0 - kLinkPower);
    EXPECT_DOUBLE_EQ(Hitpoints(1), 1000.0 - kLinkPower);
    EXPECT_DOUBLE_EQ(Hitpoints(3), 1000.0);
    EXPECT_DOUBLE_EQ(Hitpoints(4), 1000.0);
    EXPECT_EQ(main.chainLightningIndex, 0);
    engine::LineRenderer& line = Line(0);
    // Three bricks make two links, so 1 + 2 x 64 = 129 vertices, with the struck brick at vertex
    // 0.
    ASSERT_EQ(line.PositionCount(), 1 + 2 * kSegmentsPerLink);
    EXPECT_EQ(line.GetPosition(0), BrickAt(0));
    EXPECT_EQ(line.GetPosition(kSegmentsPerLink), BrickAt(2));
    EXPECT_EQ(line.GetPosition(2 * kSegmentsPerLink), BrickAt(1));

    // A chain-size skill adds a link; the next chain uses the next bolt of the ring.
    auto skill = std::make_shared<SkillData>();
    skill->Name = "Lightning chain";
    skill->Type = BallTypes::Lightning;
    // The purchase at level 0 below goes with this single entry, raising the chain size from 3 to
    // 4.
    skill->LightningChainSize = {1};
    main.skillManager->SkillsList.push_back(skill);
    main.skillManager->PurchasedSkills->List.push_back(skill);
    // List and LevelsList run in parallel, so a purchase needs an entry in both.
    main.skillManager->PurchasedSkills->LevelsList.push_back(0);
    main.BrickHit(0, 100.0, 0, static_cast<int>(BallTypes::Lightning), false, 0, false, false);

    EXPECT_EQ(main.chainLightningIndex, 1);
    // Brick 3 was untouched by the first chain, so exactly one link's power is missing. With size
    // 4 the chain ends there and brick 4 keeps its hitpoints.
    EXPECT_DOUBLE_EQ(Hitpoints(3), 1000.0 - kLinkPower);
    EXPECT_DOUBLE_EQ(Hitpoints(4), 1000.0);
    ASSERT_EQ(Line(1).PositionCount(), 1 + 3 * kSegmentsPerLink);
    EXPECT_EQ(Line(1).GetPosition(3 * kSegmentsPerLink), BrickAt(3));
}

TEST_F(ChainLightningScene, WithTheLightningVisualsOffTheChainStillDamagesButDrawsNothing) {
    Main& main = GetMain();
    main.LightningChainEffectsActive = false;
    Place(0, 0.0f, 0.0f, 1000.0);
    Place(1, 1.5f, 0.0f, 1000.0);

    // Called directly, the chain takes its power as given: 1000 - 30 = 970. The 0.3 factor applies
    // only when the chain comes from BrickHit.
    main.ChainLightning(0, 30.0);

    EXPECT_DOUBLE_EQ(Hitpoints(1), 970.0);
    // Looks at the whole ring, so the result does not depend on which bolt the chain would have
    // used. The damage check above shows that the chain did run.
    for (ChainLightning* bolt : main.chainLightnings) {
        EXPECT_EQ(bolt->lineRenderer->PositionCount(), 0u);
    }
}

}  // namespace
}  // namespace game
