/*
 * Checks the meshes that the game's art makes for sprite ids, without a renderer. A test builds a
 * SpriteCommand from an id and a rectangle, passes it through an engine SpriteDrawer that holds a
 * SpriteArt, and then looks at the triangles' area, count, position and vertex colours. Known ids
 * must draw quietly inside their rectangle; others give a magenta checker and a warning. The
 * drawer remembers which ids it has warned about, so each test makes its own.
 */
#include "art/SpriteArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/BallKindColors.h"
#include "engine/LogCapture.h"
#include "engine/SpriteDrawer.h"
#include "support/meshes.h"

namespace {

using engine::Color;
using engine::Mesh;
using engine::ScreenRect;
using engine::SpriteCommand;
using engine::Vector2;
using game::SpriteArt;
using testsupport::Area;

// The renderer's sprite stage with the game's art.
engine::SpriteDrawer GameArt() {
    return engine::SpriteDrawer(std::make_shared<SpriteArt>());
}

// True if one vertex or more has this colour; alpha is not compared. The tolerance of 0.001 is
// below one byte step (1 / 255, about 0.004), so neighbouring byte colours stay distinct while
// rounding is forgiven.
bool HasColor(const Mesh& mesh, const Color& color) {
    for (const auto& vertex : mesh.Vertices()) {
        if (std::abs(vertex.color.r - color.r) < 1e-3f && std::abs(vertex.color.g - color.g) < 1e-3f &&
            std::abs(vertex.color.b - color.b) < 1e-3f) {
            return true;
        }
    }
    return false;
}

SpriteCommand Sprite(std::string id, ScreenRect rect = {100, 200, 80, 40}) {
    SpriteCommand sprite;
    sprite.spriteId = std::move(id);
    sprite.rect = rect;
    return sprite;
}

// Builds 259 ids: 12 single ones, 78 numbered bricks, 3 * 2 * 3 * 4 = 72 treasure bricks, 12 * 6 =
// 72 balls, 16 icons and 9 effects. An id added to the art is covered by the drawing test only
// once it is listed here too.
std::vector<std::string> DocumentedIds() {
    // Ball kinds 17 to 19 stand apart from the run 0 to 11 below, so they are listed by hand, each
    // with a different skin.
    std::vector<std::string> ids{"white",        "brick/cash", "brick/bomb", "brick/gem",
                                 "brick/shield", "ui/panel",   "ui/button",  "ui/slot",
                                 "ui/bar",       "ball/17/0",  "ball/18/1",  "ball/19/2"};
    for (int index = 0; index < 78; ++index) {
        ids.push_back("brick/" + std::to_string(index));
    }
    for (int kind = 0; kind < 3; ++kind) {
        for (int golden = 0; golden < 2; ++golden) {
            for (const char* content : {"plain", "cash", "bomb"}) {
                for (int entry = 0; entry < 4; ++entry) {
                    ids.push_back("brick/treasure/" + std::to_string(kind) + "/" + std::to_string(golden) +
                                  "/" + content + "/" + std::to_string(entry));
                }
            }
        }
    }
    for (int kind = 0; kind < 12; ++kind) {
        for (int skin = 0; skin < 6; ++skin) {
            ids.push_back("ball/" + std::to_string(kind) + "/" + std::to_string(skin));
        }
    }
    for (const char* icon :
         {"cash", "gem", "level", "skill", "card", "prestige", "settings", "close", "arrow", "lock", "star",
          "tick", "league-copper", "league-silver", "league-gold", "league-platinum"}) {
        ids.push_back(std::string("icon/") + icon);
    }
    for (const char* effect : {"arrow", "timebomb", "ember", "friendmark", "enrage", "splash", "blast",
                               "gridlines", "blackhole"}) {
        ids.push_back(std::string("effect/") + effect);
    }
    return ids;
}

TEST(SpriteArtTest, EveryDocumentedIdDrawsInsideItsRect) {
    engine::LogCapture log;
    engine::SpriteDrawer art = GameArt();
    const ScreenRect rect{100, 200, 80, 40};
    // A tenth of the shorter side, 4 units here: x may run from 96 to 184 and y from 196 to 244.
    const float margin = 0.1f * 40.0f;  // mitred strokes may reach a little past the edge
    for (const std::string& id : DocumentedIds()) {
        Mesh mesh;
        EXPECT_TRUE(art.Draw(Sprite(id, rect), mesh)) << id;
        // IsKnown must agree with Draw, as a caller may ask it without drawing anything.
        EXPECT_TRUE(SpriteArt::IsKnown(id)) << id;
        EXPECT_GT(Area(mesh), 0.0f) << id;
        for (const auto& vertex : mesh.Vertices()) {
            EXPECT_GE(vertex.position.x, rect.x - margin) << id;
            EXPECT_LE(vertex.position.x, rect.Right() + margin) << id;
            EXPECT_GE(vertex.position.y, rect.y - margin) << id;
            EXPECT_LE(vertex.position.y, rect.Bottom() + margin) << id;
        }
        EXPECT_FALSE(HasColor(mesh, Color::Magenta())) << id;
    }
    // The capture has been open since before the first draw, so a warning from even one id fails
    // here.
    EXPECT_TRUE(log.Lines().empty());
}

// The index splits as look * 39 + state * 3 + kind. For example 76 = 39 + 12 * 3 + 1: golden, the
// last of 13 states, kind 1. Two looks of 39 make the 78 bricks.
TEST(SpriteArtTest, BrickIndexFollowsTheLookStateKindTable) {
    engine::SpriteDrawer art = GameArt();
    const auto draw = [&art](const std::string& id) {
        Mesh mesh;
        art.Draw(Sprite(id), mesh);
        return mesh;
    };
    // Kind is index % 3: 0 green, 1 blue, 2 pink, whatever the state and look.
    const Mesh green = draw("brick/0");
    const Mesh blue = draw("brick/40");  // golden, plain, kind 1
    const Mesh pink = draw("brick/41");  // golden, plain, kind 2
    const Mesh bomb = draw("brick/76");  // golden, burning poisoned bomb, kind 1
    EXPECT_TRUE(HasColor(green, Color::FromBytes(80, 200, 110)));
    EXPECT_TRUE(HasColor(blue, Color::FromBytes(70, 140, 235)));
    EXPECT_TRUE(HasColor(pink, Color::FromBytes(240, 110, 180)));
    EXPECT_TRUE(HasColor(bomb, Color::FromBytes(70, 140, 235)));
    // The golden look adds a frame; a state adds its marks.
    EXPECT_GT(draw("brick/39").TriangleCount(), green.TriangleCount());
    EXPECT_GT(bomb.TriangleCount(), blue.TriangleCount());
    EXPECT_NE(draw("brick/3").TriangleCount(), draw("brick/9").TriangleCount());  // gem vs cash
}

// Goes through the colour table itself, so a kind added there is checked without a change here.
// Both the base and the accent must show in the ball.
TEST(SpriteArtTest, BallsUseTheirKindColour) {
    engine::SpriteDrawer art = GameArt();
    for (const auto& entry : game::kBallKindColors) {
        Mesh mesh;
        art.Draw(Sprite("ball/" + std::to_string(entry.kind) + "/1", {0, 0, 50, 50}), mesh);
        EXPECT_TRUE(HasColor(mesh, entry.base)) << entry.kind;
        EXPECT_TRUE(HasColor(mesh, entry.accent)) << entry.kind;
    }
    // Kind numbers have a gap, so the lookup goes by kind and not by position; a kind without an
    // entry gives null, which callers must expect.
    EXPECT_EQ(game::FindBallKindColor(12), nullptr);
    EXPECT_NE(game::FindBallKindColor(19), nullptr);
}

TEST(SpriteArtTest, UnknownIdsDrawTheCheckerAndWarnOncePerId) {
    engine::LogCapture log;
    engine::SpriteDrawer art = GameArt();
    // Most entries are one step from a valid id: 78 is one past the last brick, 1x has a tail
    // after its number, ball/3 lacks its skin, and the treasure ids each have one part out of
    // range. The name whitey catches a match on the prefix alone.
    const std::vector<std::string> unknown{"",
                                           "brick/78",
                                           "brick/-1",
                                           "brick/1x",
                                           "ball/12/0",
                                           "ball/3",
                                           "ball/0/x",
                                           "icon/nope",
                                           "ui/",
                                           "brick/treasure/3/0/plain/0",
                                           "brick/treasure/0/0/gold/0",
                                           "brick/treasure/0/2/cash/0",
                                           "brick/treasure/0/0/cash/4",
                                           "whitey"};
    // The second round repeats every id on the same drawer, which must draw the checker again but
    // add no warning.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& id : unknown) {
            Mesh mesh;
            EXPECT_FALSE(art.Draw(Sprite(id), mesh)) << id;
            EXPECT_TRUE(HasColor(mesh, Color::Magenta())) << id;
            // The checker has to fill the whole default rectangle, 80 * 40 = 3200, with no gaps or
            // overlaps that change the sum.
            EXPECT_NEAR(Area(mesh), 80.0f * 40.0f, 0.5f) << id;
        }
    }
    for (const std::string& id : unknown) {
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unknown sprite id: " + id), 1) << id;
        EXPECT_FALSE(SpriteArt::IsKnown(id)) << id;
    }
    // Equal sizes mean that the 28 draws left 14 remembered ids, one for each entry.
    EXPECT_EQ(art.WarnedIds().size(), unknown.size());
}

}  // namespace
