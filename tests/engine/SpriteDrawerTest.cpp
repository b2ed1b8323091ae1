/*
 * Draws single sprite commands into a mesh and checks the covered area, the vertex bounds, the
 * rotation and the colour. Commands built by Sprite go to a SpriteDrawer together with a Mesh,
 * whose triangles are then read back through Area and Vertices. A new Mesh serves each draw, so a
 * measured area belongs to one sprite only. Y grows downwards here, so the bottom of a rect has
 * the larger y.
 */
#include "engine/SpriteDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/meshes.h"

// The sprite stage with the plain painter, which draws every id as a white rect.
namespace {

using engine::Color;
using engine::FillMethod;
using engine::Mesh;
using engine::ScreenRect;
using engine::SpriteCommand;
using testsupport::Area;

SpriteCommand Sprite(std::string id, ScreenRect rect) {
    SpriteCommand sprite;
    sprite.spriteId = std::move(id);
    sprite.rect = rect;
    return sprite;
}

TEST(SpriteDrawerTest, FillAmountCutsThePictureByItsMethod) {
    engine::SpriteDrawer drawer;
    const ScreenRect rect{0, 0, 100, 100};
    struct Case {
        FillMethod method;
        float amount;
        float area;
        ScreenRect bounds;  // where every vertex must lie
    };
    // The area is width times height times amount, as in 100 * 100 * 0.3 = 3000. The vertical case
    // keeps y from 70 to 100, so that fill rises from the bottom edge.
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
        drawer.Draw(sprite, mesh);
        EXPECT_NEAR(Area(mesh), c.area, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
        // Area alone would accept the right amount on the wrong side; the bounds pin down which
        // part is left. A mesh without vertices passes this loop.
        for (const auto& vertex : mesh.Vertices()) {
            EXPECT_GE(vertex.position.x, c.bounds.x - 1e-3f);
            EXPECT_LE(vertex.position.x, c.bounds.Right() + 1e-3f);
            EXPECT_GE(vertex.position.y, c.bounds.y - 1e-3f);
            EXPECT_LE(vertex.position.y, c.bounds.Bottom() + 1e-3f);
        }
    }
    // Three eighths sweep 135 degrees: the top-right quarter and half of the bottom-right one.
    SpriteCommand partial = Sprite("white", rect);
    partial.fillMethod = FillMethod::Radial360;
    partial.fillAmount = 0.375f;
    Mesh mesh;
    drawer.Draw(partial, mesh);
    // The last 45 degrees end on the corner diagonal, so they cut a triangle of half a quarter,
    // 1250.
    EXPECT_NEAR(Area(mesh), 2500.0f + 1250.0f, 1.0f);
}

TEST(SpriteDrawerTest, RotationAndTintApplyAfterDrawing) {
    engine::SpriteDrawer drawer;
    SpriteCommand sprite = Sprite("white", {0, 0, 100, 50});
    sprite.rotationDegrees = 90.0f;
    sprite.tint = Color(1.0f, 0.0f, 0.0f, 0.5f);
    Mesh mesh;
    drawer.Draw(sprite, mesh);
    EXPECT_NEAR(Area(mesh), 5000.0f, 0.5f);
    for (const auto& vertex : mesh.Vertices()) {
        // Turned about the centre (50, 25): now 50 wide and 100 tall.
        EXPECT_NEAR(std::abs(vertex.position.x - 50.0f), 25.0f, 1e-3f);
        // The corner (0, 0) lies (-50, -25) from the centre, and a quarter turn swaps those
        // distances. The absolute values accept either direction of turn.
        EXPECT_NEAR(std::abs(vertex.position.y - 25.0f), 50.0f, 1e-3f);
        EXPECT_EQ(vertex.color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    }
}

}  // namespace
