// Mesh: a list of coloured triangles in screen pixels (origin top-left, y down), the form every procedural
// drawing takes before the renderer hands it to the GPU in one call. Sprite painters and SdlRenderer build
// meshes from shapes; the mesh is plain data owned by whoever builds it, so tests can count what a drawing
// made. Shapes are tessellated finely enough for their size (circle segments grow with the radius).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/DrawList.h"
#include "engine/Vector2.h"

namespace engine {

struct MeshVertex {
    Vector2 position;
    Color color;
};

class Mesh {
public:
    // Filled shapes.
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& color);
    void AddRect(const ScreenRect& rect, const Color& color);
    // A convex polygon, points in order around it (either direction).
    void AddConvexPolygon(std::span<const Vector2> points, const Color& color);
    void AddCircle(Vector2 center, float radius, const Color& color);
    void AddRoundedRect(const ScreenRect& rect, float radius, const Color& color);

    // Outlines; widths in pixels, drawn inside the shape's edge.
    void AddRing(Vector2 center, float radius, float width, const Color& color);
    void AddRectOutline(const ScreenRect& rect, float width, const Color& color);
    void AddRoundedRectOutline(const ScreenRect& rect, float radius, float width, const Color& color);

    // A line of the given width centred on the points, with mitred joins. alphas is empty or holds one
    // factor per point multiplied into color.a. closed joins the last point back to the first.
    void AddPolyline(std::span<const Vector2> points, float width, const Color& color,
                     std::span<const float> alphas = {}, bool closed = false);

    void Append(const Mesh& other);

    // Editing the whole mesh.
    // Keeps the part where Dot(normal, p) <= offset, cutting triangles along the line (colours interpolated).
    void ClipToHalfPlane(Vector2 normal, float offset);
    // Turns every vertex about pivot; positive degrees turn counter-clockwise on screen.
    void Rotate(Vector2 pivot, float degrees);
    void Tint(const Color& tint);
    void Clear();

    // Reading.
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    bool Empty() const { return indices_.empty(); }

    // Points around a circle or an arc for the given radius, enough that edges stay smooth.
    static int SegmentsFor(float radius);

private:
    int AddVertex(Vector2 position, const Color& color);
    void AddFan(std::span<const Vector2> points, const Color& color);
    static void RoundedRectPoints(const ScreenRect& rect, float radius, std::vector<Vector2>& out);

    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
