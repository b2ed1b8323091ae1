/*
 * Checks the triangles that a Mesh builds, clips and rotates, reading them back through its vertex
 * and index lists. Filled shapes and outlines are judged by summed triangle area, not by exact
 * vertices, so a shape may be split into triangles differently and still pass. The polyline, clip
 * and rotate tests look at single vertices as well, and there the vertex order matters. Curved
 * shapes are compared with the ideal circle formulas within a tolerance.
 */
#include "engine/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using engine::Color;
using engine::Mesh;
using engine::ScreenRect;
using engine::Vector2;

// Covered area, counting each triangle once whatever its winding.
float Area(const Mesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    // Testing t + 2 against the size, rather than t against size() - 2, keeps the unsigned
    // arithmetic from wrapping when the mesh is empty.
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vector2 a = v[i[t]].position;
        const Vector2 b = v[i[t + 1]].position;
        const Vector2 c = v[i[t + 2]].position;
        // Half the absolute cross product of two edges: (0,0), (100,0), (100,40) gives |100 * 40 -
        // 100 * 0| / 2 = 2000, half of a 100 by 40 rect.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(MeshTest, FilledShapesCoverTheirArea) {
    constexpr float kPi = std::numbers::pi_v<float>;
    struct Case {
        const char* name;
        Mesh mesh;
        float area;
        // A fraction of the expected area, not an absolute amount: 0.01 on 4000 allows 40.
        float tolerance;
    };
    std::vector<Case> cases;
    cases.push_back({"rect", {}, 100.0f * 40.0f, 0.01f});
    cases.back().mesh.AddRect({10, 10, 100, 40}, Color::White());
    cases.push_back({"circle", {}, kPi * 50.0f * 50.0f, 0.01f});
    cases.back().mesh.AddCircle({0, 0}, 50.0f, Color::White());
    // Each corner loses a square of side 10 less a quarter circle, so all four lose (4 - pi) *
    // 100, about 86.
    cases.push_back({"rounded rect", {}, 100.0f * 40.0f - (4.0f - kPi) * 10.0f * 10.0f, 0.01f});
    cases.back().mesh.AddRoundedRect({0, 0, 100, 40}, 10.0f, Color::White());
    // The width is taken inward from the outer radius, which leaves a hole of radius 40.
    cases.push_back({"ring", {}, kPi * (50.0f * 50.0f - 40.0f * 40.0f), 0.02f});
    cases.back().mesh.AddRing({0, 0}, 50.0f, 10.0f, Color::White());
    cases.push_back({"rect outline", {}, 100.0f * 40.0f - 90.0f * 30.0f, 0.01f});
    cases.back().mesh.AddRectOutline({0, 0, 100, 40}, 5.0f, Color::White());
    // The hole is 90 by 30 with corner radius 10 - 5 = 5, hence the 25 in its corner term; the
    // result is about 1236.
    cases.push_back({"rounded outline",
                     {},
                     (100.0f * 40.0f - (4.0f - kPi) * 100.0f) - (90.0f * 30.0f - (4.0f - kPi) * 25.0f),
                     0.03f});
    cases.back().mesh.AddRoundedRectOutline({0, 0, 100, 40}, 10.0f, 5.0f, Color::White());
    // The ends are flat: square caps would add 36, well past the allowed 6.
    cases.push_back({"line", {}, 100.0f * 6.0f, 0.01f});
    const std::vector<Vector2> line{{0, 0}, {100, 0}};
    cases.back().mesh.AddPolyline(line, 6.0f, Color::White());
    for (const Case& c : cases) {
        EXPECT_NEAR(Area(c.mesh), c.area, c.area * c.tolerance) << c.name;
    }
}

TEST(MeshTest, RoundedRectRadiusIsLimitedToHalfTheShorterSide) {
    Mesh mesh;
    mesh.AddRoundedRect({0, 0, 100, 20}, 500.0f, Color::White());
    for (const auto& vertex : mesh.Vertices()) {
        EXPECT_GE(vertex.position.x, -0.01f);
        EXPECT_LE(vertex.position.x, 100.01f);
        EXPECT_GE(vertex.position.y, -0.01f);
        EXPECT_LE(vertex.position.y, 20.01f);
    }
    EXPECT_NEAR(Area(mesh), 100.0f * 20.0f - (4.0f - std::numbers::pi_v<float>)*100.0f, 20.0f);
}

TEST(MeshTest, PolylineCarriesPerPointAlphaAndSkipsRepeatedPoints) {
    Mesh mesh;
    const std::vector<Vector2> points{{0, 0}, {50, 0}, {50, 0}, {50, 50}};
    const std::vector<float> alphas{1.0f, 0.5f, 0.5f, 0.0f};
    mesh.AddPolyline(points, 4.0f, Color(1, 0, 0, 0.8f), alphas);
    // Three distinct points: two vertices each, two segments of two triangles.
    ASSERT_EQ(mesh.Vertices().size(), 6u);
    EXPECT_EQ(mesh.TriangleCount(), 4u);
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].color.a, 0.8f);
    // Vertices come in pairs per distinct point, so index 2 belongs to the second point: 0.8 * 0.5
    // = 0.4.
    EXPECT_FLOAT_EQ(mesh.Vertices()[2].color.a, 0.4f);
    EXPECT_FLOAT_EQ(mesh.Vertices()[5].color.a, 0.0f);
    // A mitred corner: the outer join vertex sits on the corner's diagonal.
    EXPECT_NEAR(std::abs(mesh.Vertices()[2].position.x - 50.0f), std::abs(mesh.Vertices()[2].position.y),
                0.01f);

    Mesh single;
    const std::vector<Vector2> dot{{3, 3}, {3, 3}};
    single.AddPolyline(dot, 4.0f, Color::White());
    EXPECT_TRUE(single.Empty());
}

TEST(MeshTest, ClipToHalfPlaneCutsTrianglesAndInterpolatesColour) {
    Mesh mesh;
    mesh.AddRect({0, 0, 100, 100}, Color::White());
    // The kept side is where the dot product with the normal is at most the distance, here x <=
    // 30.
    mesh.ClipToHalfPlane({1, 0}, 30.0f);
    EXPECT_NEAR(Area(mesh), 3000.0f, 0.1f);
    for (const auto& vertex : mesh.Vertices()) {
        EXPECT_LE(vertex.position.x, 30.0001f);
    }

    Mesh gradient;
    const std::vector<Vector2> line{{0, 0}, {100, 0}};
    gradient.AddPolyline(line, 10.0f, Color::White(), std::vector<float>{0.0f, 1.0f});
    gradient.ClipToHalfPlane({1, 0}, 50.0f);
    // Without this flag the loop would pass even if the cut made no vertex at x = 50.
    bool sawMiddle = false;
    for (const auto& vertex : gradient.Vertices()) {
        if (std::abs(vertex.position.x - 50.0f) < 0.01f) {
            EXPECT_NEAR(vertex.color.a, 0.5f, 0.01f);
            sawMiddle = true;
        }
    }
    EXPECT_TRUE(sawMiddle);

    mesh.ClipToHalfPlane({-1, 0}, -40.0f);  // keep x >= 40: nothing is left
    EXPECT_TRUE(mesh.Empty());
}

TEST(MeshTest, RotateTurnsCounterClockwiseOnScreen) {
    Mesh mesh;
    mesh.AddTriangle({10, 0}, {0, 0}, {0, 1}, Color::White());
    mesh.Rotate({0, 0}, 90.0f);
    // The point to the right of the pivot ends up above it (smaller y on screen).
    EXPECT_NEAR(mesh.Vertices()[0].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh.Vertices()[0].position.y, -10.0f, 1e-4f);
}

}  // namespace
