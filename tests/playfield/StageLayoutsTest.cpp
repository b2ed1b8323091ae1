#include "playfield/StageLayouts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

#include <gtest/gtest.h>

namespace game {
namespace {

using Brick = StageLayouts::Brick;

constexpr float kTolerance = 1e-4f;

// Brick counts and spawn point of every layout, as the layout table gives them.
struct LayoutRow {
    int green;
    int blue;
    int pink;
    float spawnX;
    float spawnY;
};

constexpr LayoutRow kLayoutTable[StageLayouts::kLayoutCount] = {
    {84, 14, 0, 0.0f, 0.0f},   {94, 0, 0, 0.0f, 0.0f},   {72, 10, 0, -3.2f, 0.0f},  {68, 32, 0, 0.0f, 0.0f},
    {0, 60, 3, 0.0f, 3.0f},    {110, 0, 0, 0.0f, 10.0f}, {93, 0, 6, 0.0f, 10.0f},   {105, 0, 1, 0.0f, -10.0f},
    {25, 16, 3, 0.0f, 1.0f},   {64, 13, 0, 0.0f, 5.0f},  {28, 35, 0, 0.0f, -10.0f}, {87, 2, 1, 3.5f, 10.0f},
    {76, 13, 0, 0.0f, -10.0f}, {0, 58, 1, 2.5f, 7.5f},   {54, 9, 2, 0.0f, -8.0f},   {94, 10, 1, 0.0f, -8.0f},
    {18, 36, 2, 0.0f, 0.0f},   {44, 18, 6, 0.0f, -4.0f}, {22, 17, 6, 0.0f, -10.0f}, {45, 7, 4, 0.0f, -10.0f},
    {129, 3, 0, 3.5f, -2.2f},  {76, 18, 0, 0.0f, -2.4f}, {78, 12, 2, 0.0f, -7.5f},
};

TEST(StageLayoutsTest, EveryLayoutHasTheTablesCountsAndSpawnPoint) {
    for (int layout = 0; layout < StageLayouts::kLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        const LayoutRow& row = kLayoutTable[layout];
        const StageLayouts::Layout& data = StageLayouts::GetLayout(layout);
        EXPECT_EQ(data.greenCount, row.green);
        EXPECT_EQ(data.blueCount, row.blue);
        EXPECT_EQ(data.pinkCount, row.pink);
        EXPECT_EQ(data.spawnPoint.x, row.spawnX);
        EXPECT_EQ(data.spawnPoint.y, row.spawnY);
        EXPECT_EQ(StageLayouts::Bricks(layout, StageLayouts::kGreen).size(),
                  static_cast<std::size_t>(row.green));
        EXPECT_EQ(StageLayouts::Bricks(layout, StageLayouts::kBlue).size(),
                  static_cast<std::size_t>(row.blue));
        EXPECT_EQ(StageLayouts::Bricks(layout, StageLayouts::kPink).size(),
                  static_cast<std::size_t>(row.pink));
        for (int kind = 0; kind < StageLayouts::kKindCount; ++kind) {
            for (const Brick& brick : StageLayouts::Bricks(layout, kind)) {
                EXPECT_EQ(brick.layout, layout);
                EXPECT_EQ(brick.kind, kind);
            }
        }
    }
}

TEST(StageLayoutsTest, BrickNumbersStartPerKindAndFitThePool) {
    EXPECT_EQ(StageLayouts::FirstBrickNumber(0, StageLayouts::kGreen), 0);
    EXPECT_EQ(StageLayouts::FirstBrickNumber(0, StageLayouts::kBlue), 84);
    EXPECT_EQ(StageLayouts::FirstBrickNumber(4, StageLayouts::kBlue), 0);  // no green bricks
    EXPECT_EQ(StageLayouts::FirstBrickNumber(13, StageLayouts::kBlue), 0);
    EXPECT_EQ(StageLayouts::FirstBrickNumber(6, StageLayouts::kPink), 190);
    int mostSmall = 0;
    int mostPink = 0;
    for (int layout = 0; layout < StageLayouts::kLayoutCount; ++layout) {
        const StageLayouts::Layout& data = StageLayouts::GetLayout(layout);
        mostSmall = std::max(mostSmall, data.greenCount + data.blueCount);
        mostPink = std::max(mostPink, data.pinkCount);
    }
    EXPECT_EQ(mostSmall, 132);  // layout 20: bricks 0 to 131
    EXPECT_EQ(StageLayouts::GetLayout(20).greenCount + StageLayouts::GetLayout(20).blueCount, 132);
    EXPECT_EQ(mostPink, 6);  // layouts 6, 17 and 18: bricks 190 to 195
    EXPECT_EQ(StageLayouts::kFirstPinkBrick + mostPink, StageLayouts::kMinimumBrickPool);
}

// Selected bricks: the first and last of several layouts, brick 84 of layout 3, pink and off-grid bricks.
struct PlacedBrick {
    int layout;
    int kind;
    int order;  // position within the kind's list (brick number minus the kind's first number)
    float x;
    float y;
};

constexpr PlacedBrick kPlacedBricks[] = {
    {0, StageLayouts::kGreen, 0, -5.0f, 11.3f},    // row line 2, column 0
    {0, StageLayouts::kGreen, 83, 5.0f, -7.45f},   // row line 27, column 8
    {0, StageLayouts::kBlue, 0, -1.25f, 10.925f},  // half row below row line 2
    {0, StageLayouts::kBlue, 13, 1.25f, -7.075f},  // half row below row line 26
    {1, StageLayouts::kGreen, 0, 0.0f, 10.55f},    // the single brick of row line 3
    {1, StageLayouts::kGreen, 93, 0.0f, -6.7f},    // the single brick of row line 26
    {3, StageLayouts::kBlue, 16, 5.0f, -2.575f},   // brick 84
    {4, StageLayouts::kBlue, 0, -5.0f, 12.425f},   // half row below row line 0
    {4, StageLayouts::kPink, 0, 0.0f, 7.925f},
    {4, StageLayouts::kPink, 2, 0.0f, -4.075f},
    {6, StageLayouts::kPink, 5, 2.5f, -3.7f},
    {7, StageLayouts::kPink, 0, 0.0f, 6.05f},
    {8, StageLayouts::kBlue, 0, -2.5f, 10.55f},  // layout 8's blue bricks stand on row lines
    {8, StageLayouts::kPink, 1, 0.0f, -5.95f},
    {10, StageLayouts::kGreen, 0, -2.5f, 10.175f},  // layout 10's green bricks stand on half rows
    {10, StageLayouts::kBlue, 34, 2.5f, -5.575f},   // row line 24, half row
    {13, StageLayouts::kBlue, 0, -5.0f, 12.05f},    // layout 13's blue bricks stand on row lines
    {13, StageLayouts::kBlue, 57, 5.0f, -8.95f},
    {13, StageLayouts::kPink, 0, 0.0f, 1.55f},
    {15, StageLayouts::kPink, 0, 0.0f, 8.675f},
    {16, StageLayouts::kBlue, 0, 5.0f, 12.425f},
    {16, StageLayouts::kBlue, 2, 2.5f, 10.975f},  // off the grid, 0.05 above its half row
    {16, StageLayouts::kBlue, 10, 2.5f, 7.125f},  // off the grid, 0.05 below its half row
    {16, StageLayouts::kPink, 0, -2.5f, 0.05f},
    {16, StageLayouts::kPink, 1, 2.5f, 3.05f},
    {17, StageLayouts::kPink, 5, 3.75f, -4.45f},
    {18, StageLayouts::kPink, 0, -3.13f, 10.55f},  // not on a column
    {18, StageLayouts::kPink, 5, 3.13f, -6.7f},
    {19, StageLayouts::kPink, 3, 0.0f, -2.95f},
    {20, StageLayouts::kGreen, 0, -5.0f, 12.8f},
    {20, StageLayouts::kGreen, 128, 2.5f, -8.95f},
    {20, StageLayouts::kBlue, 0, 3.75f, 10.175f},
    {22, StageLayouts::kPink, 0, -1.5f, 10.0f},
    {22, StageLayouts::kPink, 1, 1.5f, 10.0f},
};

TEST(StageLayoutsTest, SelectedBricksStandWhereTheLayoutsPutThem) {
    for (const PlacedBrick& expected : kPlacedBricks) {
        SCOPED_TRACE(testing::Message() << "layout " << expected.layout << " kind " << expected.kind
                                        << " brick " << expected.order);
        const auto bricks = StageLayouts::Bricks(expected.layout, expected.kind);
        ASSERT_LT(static_cast<std::size_t>(expected.order), bricks.size());
        EXPECT_EQ(bricks[static_cast<std::size_t>(expected.order)].x, expected.x);
        EXPECT_EQ(bricks[static_cast<std::size_t>(expected.order)].y, expected.y);
    }
}

bool OnRowLine(float y) {
    const float r = (12.8f - y) / 0.75f;
    return std::fabs(r - std::round(r)) < kTolerance && std::round(r) >= 0.0f && std::round(r) <= 29.0f;
}
bool OnHalfRow(float y) {
    return OnRowLine(y + 0.375f);
}
bool OnColumn(float x) {
    const float c = (x + 5.0f) / 1.25f;
    return std::fabs(c - std::round(c)) < kTolerance && std::round(c) >= 0.0f && std::round(c) <= 8.0f;
}

// Green bricks on row lines and blue bricks on half rows, apart from the layouts that the pictures mark
// otherwise; every small brick on a column; only layout 16 has small bricks off the grid (two blue ones).
TEST(StageLayoutsTest, SmallBricksStandOnTheGridTheirKindUses) {
    for (int layout = 0; layout < StageLayouts::kLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        int offGrid = 0;
        for (const Brick& brick : StageLayouts::Bricks(layout, StageLayouts::kGreen)) {
            EXPECT_TRUE(OnColumn(brick.x)) << brick.x;
            EXPECT_TRUE(layout == 10 ? OnHalfRow(brick.y) : OnRowLine(brick.y)) << brick.y;
        }
        for (const Brick& brick : StageLayouts::Bricks(layout, StageLayouts::kBlue)) {
            EXPECT_TRUE(OnColumn(brick.x)) << brick.x;
            const bool onItsGrid = (layout == 8 || layout == 13) ? OnRowLine(brick.y) : OnHalfRow(brick.y);
            if (!onItsGrid) {
                ++offGrid;
            }
        }
        EXPECT_EQ(offGrid, layout == 16 ? 2 : 0);
    }
}

// Two bricks share a place only in layout 5, whose twelve doubled places hold two green bricks each.
TEST(StageLayoutsTest, OnlyLayoutFiveDoublesPlaces) {
    for (int layout = 0; layout < StageLayouts::kLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        std::map<std::pair<float, float>, int> places;
        for (int kind = 0; kind < StageLayouts::kKindCount; ++kind) {
            for (const Brick& brick : StageLayouts::Bricks(layout, kind)) {
                ++places[{brick.x, brick.y}];
            }
        }
        int doubled = 0;
        for (const auto& [place, count] : places) {
            EXPECT_LE(count, 2);
            if (count == 2) {
                ++doubled;
            }
        }
        EXPECT_EQ(doubled, layout == 5 ? 12 : 0);
        if (layout == 5) {
            EXPECT_EQ(places.size(), 98u);
            EXPECT_EQ((places[{5.0f, 7.55f}]), 2);  // column 8 of row line 7
        }
    }
}

TEST(StageLayoutsTest, KindShapesGiveScaleAndCollider) {
    const StageLayouts::KindShape& green = StageLayouts::GetKindShape(StageLayouts::kGreen);
    const StageLayouts::KindShape& blue = StageLayouts::GetKindShape(StageLayouts::kBlue);
    const StageLayouts::KindShape& pink = StageLayouts::GetKindShape(StageLayouts::kPink);
    EXPECT_EQ(green.xScale, 0.9f);
    EXPECT_EQ(green.yScale, 1.0f);
    EXPECT_EQ(green.colliderX, 1.31f);
    EXPECT_EQ(green.colliderY, 0.65f);
    EXPECT_EQ(blue.xScale, 0.863f);
    EXPECT_EQ(blue.yScale, 1.039f);
    EXPECT_EQ(blue.colliderX, 1.38f);
    EXPECT_EQ(blue.colliderY, 1.38f);
    EXPECT_EQ(pink.xScale, 1.0f);
    EXPECT_EQ(pink.colliderY, 1.0f);
}

}  // namespace
}  // namespace game
