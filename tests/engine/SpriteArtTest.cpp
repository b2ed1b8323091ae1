/*
 * Checks the code that turns a sprite command into a coloured triangle mesh, without a renderer or
 * image files. The tests build a command with Sprite, let SpriteArt draw it into a fresh Mesh, and
 * then judge the vertex positions, the vertex colours and the summed triangle area. The sprite id
 * selects the picture, and an id that does not parse gives a magenta checker and a warning. Which
 * ids were warned about is kept in the SpriteArt object, so a test that counts warnings uses one
 * object throughout.
 */
#include "engine/SpriteArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/BallKindColors.h"
#include "engine/LogCapture.h"

namespace {

using engine::Color;
using engine::FillMethod;
using engine::Mesh;
using engine::ScreenRect;
using engine::SpriteArt;
using engine::SpriteCommand;
using engine::Vector2;

// Adds half the absolute cross product of each triangle, so the winding does not matter.
// Overlapping triangles count twice, so the sum equals the visible area only for pictures without
// overlap, such as the plain white rect.
float Area(const Mesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    // Written as t + 2 < size, because size - 2 would wrap round for an empty mesh.
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vector2 a = v[i[t]].position;
        const Vector2 b = v[i[t + 1]].position;
        const Vector2 c = v[i[t + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Alpha is not compared. The tolerance is well under one byte step, about 0.0039, so neighbouring
// byte colours are still told apart.
bool HasColor(const Mesh& mesh, const Color& color) {
    for (const auto& vertex : mesh.Vertices()) {
        if (std::abs(vertex.color.r - color.r) < 1e-3f && std::abs(vertex.color.g - color.g) < 1e-3f &&
            std::abs(vertex.color.b - color.b) < 1e-3f) {
            return true;
        }
    }
    return false;
}

// The default rect is not square and not at the origin, so swapped axes or a forgotten offset
// would show. The checker test relies on its 80 x 40 size.
SpriteCommand Sprite(std::string id, ScreenRect rect = {100, 200, 80, 40}) {
    SpriteCommand sprite;
    sprite.spriteId = std::move(id);
    sprite.rect = rect;
    return sprite;
}

std::vector<std::string> DocumentedIds() {
    // Ball kinds 17 to 19 are listed by hand because the loop below covers only kinds 0 to 11; the
    // kinds between are not valid.
    std::vector<std::string> ids{"white",        "brick/cash", "brick/bomb", "brick/gem",
                                 "brick/shield", "ui/panel",   "ui/button",  "ui/slot",
                                 "ui/bar",       "ball/17/0",  "ball/18/1",  "ball/19/2"};
    // 78 is 2 looks * 13 states * 3 kinds, with the kind changing fastest.
    for (int index = 0; index < 78; ++index) {
        ids.push_back("brick/" + std::to_string(index));
    }
    // Gives 3 * 2 * 3 * 4 = 72 ids, the last being brick/treasure/2/1/bomb/3.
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
    for (const char* icon : {"cash", "gem", "level", "skill", "card", "prestige", "settings", "close",
                             "arrow", "lock", "star", "tick"}) {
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
    SpriteArt art;
    const ScreenRect rect{100, 200, 80, 40};
    const float margin = 0.1f * 40.0f;  // mitred strokes may reach a little past the edge
    for (const std::string& id : DocumentedIds()) {
        // A fresh mesh for each id, so that the area and bounds below belong to this picture
        // alone.
        Mesh mesh;
        EXPECT_TRUE(art.Draw(Sprite(id, rect), mesh)) << id;
        EXPECT_TRUE(SpriteArt::IsKnown(id)) << id;
        EXPECT_GT(Area(mesh), 0.0f) << id;
        for (const auto& vertex : mesh.Vertices()) {
            EXPECT_GE(vertex.position.x, rect.x - margin) << id;
            EXPECT_LE(vertex.position.x, rect.Right() + margin) << id;
            EXPECT_GE(vertex.position.y, rect.y - margin) << id;
            EXPECT_LE(vertex.position.y, rect.Bottom() + margin) << id;
        }
        // Magenta marks the checker for unknown ids, so finding it would mean that the id fell
        // through to the fallback.
        EXPECT_FALSE(HasColor(mesh, Color::Magenta())) << id;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SpriteArtTest, BrickIndexFollowsTheLookStateKindTable) {
    SpriteArt art;
    const auto draw = [&art](const std::string& id) {
        Mesh mesh;
        art.Draw(Sprite(id), mesh);
        return mesh;
    };
    // Kind is index % 3: 0 green, 1 blue, 2 pink, whatever the state and look.
    const Mesh green = draw("brick/0");
    // The index is look * 39 + state * 3 + kind: 40 is 39 + 0 + 1, and 76 is 39 + 12 * 3 + 1.
    const Mesh blue = draw("brick/40");  // golden, plain, kind 1
    const Mesh pink = draw("brick/41");  // golden, plain, kind 2
    const Mesh bomb = draw("brick/76");  // golden, burning poisoned bomb, kind 1
    EXPECT_TRUE(HasColor(green, Color::FromBytes(80, 200, 110)));
    EXPECT_TRUE(HasColor(blue, Color::FromBytes(70, 140, 235)));
    EXPECT_TRUE(HasColor(pink, Color::FromBytes(240, 110, 180)));
    EXPECT_TRUE(HasColor(bomb, Color::FromBytes(70, 140, 235)));
    // The golden look adds a frame; a state adds its marks.
    EXPECT_GT(draw("brick/39").TriangleCount(), green.TriangleCount());
    // 76 and 40 share look and kind, so the extra triangles can only come from the state.
    EXPECT_GT(bomb.TriangleCount(), blue.TriangleCount());
    EXPECT_NE(draw("brick/3").TriangleCount(), draw("brick/9").TriangleCount());  // gem vs cash
}

TEST(SpriteArtTest, BallsUseTheirKindColour) {
    SpriteArt art;
    for (const auto& entry : engine::kBallKindColors) {
        Mesh mesh;
        // Skin 1 stands for the others here; what is checked is that the base and accent colours
        // follow the kind.
        art.Draw(Sprite("ball/" + std::to_string(entry.kind) + "/1", {0, 0, 50, 50}), mesh);
        EXPECT_TRUE(HasColor(mesh, entry.base)) << entry.kind;
        EXPECT_TRUE(HasColor(mesh, entry.accent)) << entry.kind;
    }
    // The kinds have a gap, so a lookup can return null and its result must be checked before use.
    EXPECT_EQ(engine::FindBallKindColor(12), nullptr);
    EXPECT_NE(engine::FindBallKindColor(19), nullptr);
}

TEST(SpriteArtTest, UnknownIdsDrawTheCheckerAndWarnOncePerId) {
    engine::LogCapture log;
    SpriteArt art;
    // Mostly near misses: 78 is one past the last brick, 1x has a number with a tail, ball/3 lacks
    // its skin, the treasure ids each have one wrong part, and whitey only begins like a known id.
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
    // The second round draws the same ids with the same object, which must still paint the checker
    // but not warn again.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& id : unknown) {
            Mesh mesh;
            EXPECT_FALSE(art.Draw(Sprite(id), mesh)) << id;
            EXPECT_TRUE(HasColor(mesh, Color::Magenta())) << id;
            // The checker fills the whole rect without gaps or overlaps: 80 * 40 = 3200.
            EXPECT_NEAR(Area(mesh), 80.0f * 40.0f, 0.5f) << id;
        }
    }
    for (const std::string& id : unknown) {
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unknown sprite id: " + id), 1) << id;
        EXPECT_FALSE(SpriteArt::IsKnown(id)) << id;
    }
    EXPECT_EQ(art.WarnedIds().size(), unknown.size());
}

TEST(SpriteArtTest, FillAmountCutsThePictureByItsMethod) {
    SpriteArt art;
    const ScreenRect rect{0, 0, 100, 100};
    struct Case {
        FillMethod method;
        float amount;
        float area;
        ScreenRect bounds;  // where every vertex must lie
    };
    // With y pointing down, a vertical fill grows from the bottom: 0.3 of 100 keeps y 70 to 100.
    // The bounds matter beside the area, since half a radial fill would also measure 5000 on the
    // wrong side.
    const std::vector<Case> cases{
        {FillMethod::Horizontal, 0.3f, 3000.0f, {0, 0, 30, 100}},
        {FillMethod::Vertical, 0.3f, 3000.0f, {0, 70, 100, 30}},
        {FillMethod::Radial360,
         0.25f,
         2500.0f,
         {50, 0, 50, 50}},  // clockwise from the top: the top-right quarter
        {FillMethod::Radial360, 0.5f, 5000.0f, {50, 0, 50, 100}},
        {FillMethod::Radial360, 0.75f, 7500.0f, {0, 0, 100, 100}},
        {FillMethod::Radial360, 1.0f, 10000.0f, {0, 0, 100, 100}},
        {FillMethod::Horizontal, 0.0f, 0.0f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SpriteCommand sprite = Sprite("white", rect);
        sprite.fillMethod = c.method;
        sprite.fillAmount = c.amount;
        Mesh mesh;
        art.Draw(sprite, mesh);
        EXPECT_NEAR(Area(mesh), c.area, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
        for (const auto& vertex : mesh.Vertices()) {
            // The small allowance is for float rounding at the cut edges.
            EXPECT_GE(vertex.position.x, c.bounds.x - 1e-3f);
            EXPECT_LE(vertex.position.x, c.bounds.Right() + 1e-3f);
            EXPECT_GE(vertex.position.y, c.bounds.y - 1e-3f);
            EXPECT_LE(vertex.position.y, c.bounds.Bottom() + 1e-3f);
        }
    }
    // Three eighths sweep 135 degrees: the top-right quarter and half of the bottom-right one.
    SpriteCommand partial = Sprite("white", rect);
    partial.fillMethod = FillMethod::Radial360;
    // This cut ends inside a quarter, towards the bottom-right corner, where the cases above stop
    // on a quarter boundary.
    partial.fillAmount = 0.375f;
    Mesh mesh;
    art.Draw(partial, mesh);
    EXPECT_NEAR(Area(mesh), 2500.0f + 1250.0f, 1.0f);
}

TEST(SpriteArtTest, RotationAndTintApplyAfterDrawing) {
    SpriteArt art;
    SpriteCommand sprite = Sprite("white", {0, 0, 100, 50});
    sprite.rotationDegrees = 90.0f;
    sprite.tint = Color(1.0f, 0.0f, 0.0f, 0.5f);
    Mesh mesh;
    art.Draw(sprite, mesh);
    // Turning must not change the size: 100 * 50 is still 5000.
    EXPECT_NEAR(Area(mesh), 5000.0f, 0.5f);
    for (const auto& vertex : mesh.Vertices()) {
        // Turned about the centre (50, 25): now 50 wide and 100 tall.
        EXPECT_NEAR(std::abs(vertex.position.x - 50.0f), 25.0f, 1e-3f);
        // Holds only for corner points, so the white sprite must have no vertices along its edges
        // or in its middle.
        EXPECT_NEAR(std::abs(vertex.position.y - 25.0f), 50.0f, 1e-3f);
        // White multiplied by the tint is the tint itself, and its alpha of 0.5 has to carry over
        // as well.
        EXPECT_EQ(vertex.color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    }
}

}  // namespace
