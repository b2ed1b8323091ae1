/*
 * Builds triangle lists by appending to two stores, vertices and indices, where three consecutive
 * indices make one triangle. Filled shapes become a row of boundary points that AddFan turns into
 * triangles around the first point; outlines and polylines write their vertices in pairs, one on
 * each edge of the band, and join neighbouring pairs with two triangles. Each shape numbers its
 * triangles from the vertex count at its start, so shapes can follow one another freely. Clipping,
 * rotating and tinting change what the mesh holds at the time of the call, not shapes added later.
 */
#include "engine/Mesh.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// In pixels. AddPolyline merges points closer than this, so it does not have to take a direction
// from a near-zero difference.
constexpr float kMinSegmentLength = 1e-4f;

// A quarter turn that keeps the length: (1, 0) becomes (0, 1), which with y pointing down lies
// below a line running right.
Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

}  // namespace

int Mesh::SegmentsFor(float radius) {
    // About one segment per 4 px of circumference, at least 12 and at most 96.
    const float circumference = 2.0f * std::numbers::pi_v<float> * std::max(radius, 0.0f);
    // The cast truncates: radius 20 has a circumference of about 125.7 and gets 31 segments. A
    // zero or negative radius gets 12, and the upper limit is reached at a radius a little over
    // 61.
    return std::clamp(static_cast<int>(circumference / 4.0f), 12, 96);
}

int Mesh::AddVertex(Vector2 position, const Color& color) {
    vertices_.push_back({position, color});
    return static_cast<int>(vertices_.size()) - 1;
}

// Joins the first point to each later edge, so n points give n - 2 triangles; a rectangle gives
// (0, 1, 2) and (0, 2, 3). With fewer than three points nothing is added, not even vertices.
void Mesh::AddFan(std::span<const Vector2> points, const Color& color) {
    if (points.size() < 3) {
        return;
    }
    const int first = AddVertex(points[0], color);
    for (std::size_t i = 1; i < points.size(); ++i) {
        AddVertex(points[i], color);
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    }
}

void Mesh::AddTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& color) {
    const std::array<Vector2, 3> points{a, b, c};
    AddFan(points, color);
}

void Mesh::AddRect(const ScreenRect& rect, const Color& color) {
    const std::array<Vector2, 4> points{Vector2{rect.x, rect.y}, Vector2{rect.Right(), rect.y},
                                        Vector2{rect.Right(), rect.Bottom()}, Vector2{rect.x, rect.Bottom()}};
    AddFan(points, color);
}

void Mesh::AddConvexPolygon(std::span<const Vector2> points, const Color& color) {
    AddFan(points, color);
}

void Mesh::AddCircle(Vector2 center, float radius, const Color& color) {
    // Written as a negated comparison so that NaN is rejected too; radius <= 0 would let it
    // through.
    if (!(radius > 0.0f)) {
        return;
    }
    const int segments = SegmentsFor(radius);
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(segments));
    // Stops one step short of the full turn, because a point at the full turn would repeat the
    // first one.
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    AddFan(points, color);
}

// Appends four arcs of perCorner + 1 points each; AddRoundedRectOutline works the corner count
// back out of that total. The radius is held to half the shorter side so that neighbouring arcs
// cannot overlap. At radius 0 the points of a corner coincide, but their number stays the same.
void Mesh::RoundedRectPoints(const ScreenRect& rect, float radius, std::vector<Vector2>& out) {
    const float limit = std::max(0.0f, std::min(rect.width, rect.height) * 0.5f);
    const float r = std::clamp(radius, 0.0f, limit);
    const int perCorner = std::max(2, SegmentsFor(r) / 4);
    // Corner centres clockwise on screen from the top-left, each with the angle its arc starts at.
    const std::array<Vector2, 4> centers{
        Vector2{rect.x + r, rect.y + r}, Vector2{rect.Right() - r, rect.y + r},
        Vector2{rect.Right() - r, rect.Bottom() - r}, Vector2{rect.x + r, rect.Bottom() - r}};
    const float halfPi = std::numbers::pi_v<float> * 0.5f;
    for (int corner = 0; corner < 4; ++corner) {
        // Angle pi points left, and with y down growing angles run clockwise, so the top-left arc
        // goes from the left edge to the top edge and each next corner starts a quarter turn
        // later.
        const float start = std::numbers::pi_v<float> + halfPi * static_cast<float>(corner);
        // Both ends of the arc are included; the straight sides arise from joining the end of one
        // arc to the start of the next.
        for (int i = 0; i <= perCorner; ++i) {
            const float angle = start + halfPi * static_cast<float>(i) / static_cast<float>(perCorner);
            out.push_back({centers[corner].x + r * std::cos(angle), centers[corner].y + r * std::sin(angle)});
        }
    }
}

void Mesh::AddRoundedRect(const ScreenRect& rect, float radius, const Color& color) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        return;
    }
    std::vector<Vector2> points;
    RoundedRectPoints(rect, radius, points);
    AddFan(points, color);
}

void Mesh::AddRing(Vector2 center, float radius, float width, const Color& color) {
    if (!(radius > 0.0f) || !(width > 0.0f)) {
        return;
    }
    // A width of at least the radius puts the inner points at the centre, which turns the ring
    // into a filled disc.
    const float inner = std::max(0.0f, radius - width);
    const int segments = SegmentsFor(radius);
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        AddVertex(center + direction * radius, color);
        AddVertex(center + direction * inner, color);
    }
    // Outer vertices sit at even offsets from first and inner ones at odd offsets. The modulo
    // joins the last pair back to the first, closing the ring.
    for (int i = 0; i < segments; ++i) {
        const int outerA = first + 2 * i;
        const int outerB = first + 2 * ((i + 1) % segments);
        indices_.insert(indices_.end(), {outerA, outerB, outerA + 1, outerA + 1, outerB, outerB + 1});
    }
}

void Mesh::AddRectOutline(const ScreenRect& rect, float width, const Color& color) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || !(width > 0.0f)) {
        return;
    }
    // Held to half of each side, so opposite strips can meet but not overlap.
    const float w = std::min({width, rect.width * 0.5f, rect.height * 0.5f});
    AddRect({rect.x, rect.y, rect.width, w}, color);
    AddRect({rect.x, rect.Bottom() - w, rect.width, w}, color);
    // The side strips leave out the corners already covered by the top and bottom strips, so a
    // translucent colour is not laid down twice. A 100 by 50 rectangle with width 10 gets two
    // strips of 100 by 10 and two of 10 by 30.
    AddRect({rect.x, rect.y + w, w, rect.height - 2.0f * w}, color);
    AddRect({rect.Right() - w, rect.y + w, w, rect.height - 2.0f * w}, color);
}

void Mesh::AddRoundedRectOutline(const ScreenRect& rect, float radius, float width, const Color& color) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || !(width > 0.0f)) {
        return;
    }
    const float w = std::min({width, rect.width * 0.5f, rect.height * 0.5f});
    const float limit = std::min(rect.width, rect.height) * 0.5f;
    const float outerRadius = std::clamp(radius, 0.0f, limit);
    std::vector<Vector2> outer;
    std::vector<Vector2> inner;
    RoundedRectPoints(rect, outerRadius, outer);
    // The inner edge keeps the outer corner count so the two rows of points pair up one to one.
    const ScreenRect insetRect{rect.x + w, rect.y + w, rect.width - 2.0f * w, rect.height - 2.0f * w};
    // Shrinking the radius by the width keeps inner and outer arcs around the same centre. Once
    // the width reaches the radius the inner corner is square and its points coincide.
    const float insetRadius = std::max(0.0f, outerRadius - w);
    // Reverses the point count of RoundedRectPoints: 16 points mean 4 for each corner, so 3 steps.
    // Calling that method for the inset rectangle would pick a step count from the smaller radius
    // and could break the pairing.
    const int perCorner = static_cast<int>(outer.size() / 4) - 1;
    const std::array<Vector2, 4> centers{
        Vector2{insetRect.x + insetRadius, insetRect.y + insetRadius},
        Vector2{insetRect.Right() - insetRadius, insetRect.y + insetRadius},
        Vector2{insetRect.Right() - insetRadius, insetRect.Bottom() - insetRadius},
        Vector2{insetRect.x + insetRadius, insetRect.Bottom() - insetRadius}};
    const float halfPi = std::numbers::pi_v<float> * 0.5f;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = std::numbers::pi_v<float> + halfPi * static_cast<float>(corner);
        for (int i = 0; i <= perCorner; ++i) {
            const float angle = start + halfPi * static_cast<float>(i) / static_cast<float>(perCorner);
            inner.push_back({centers[corner].x + insetRadius * std::cos(angle),
                             centers[corner].y + insetRadius * std::sin(angle)});
        }
    }
    const int count = static_cast<int>(outer.size());
    const int first = static_cast<int>(vertices_.size());
    // Outer and inner points alternate, which the index arithmetic below depends on.
    for (int i = 0; i < count; ++i) {
        AddVertex(outer[i], color);
        AddVertex(inner[i], color);
    }
    for (int i = 0; i < count; ++i) {
        const int a = first + 2 * i;
        const int b = first + 2 * ((i + 1) % count);
        indices_.insert(indices_.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

void Mesh::AddPolyline(std::span<const Vector2> points, float width, const Color& color,
                       std::span<const float> alphas, bool closed) {
    assert(alphas.empty() || alphas.size() == points.size());
    if (!(width > 0.0f)) {
        return;
    }
    // Drop repeated points; they have no direction.
    std::vector<Vector2> path;
    std::vector<float> pathAlpha;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Compares with the last point kept, not the last one given, so a run of tiny steps still
        // yields a point once it has moved far enough. The alphas are filtered in the same pass to
        // stay matched to their points.
        if (!path.empty() && Vector2::Distance(path.back(), points[i]) < kMinSegmentLength) {
            continue;
        }
        path.push_back(points[i]);
        pathAlpha.push_back(alphas.empty() ? 1.0f : alphas[i]);
    }
    // A closed path that repeats its first point at the end would otherwise have a closing segment
    // without direction.
    if (closed && path.size() > 2 && Vector2::Distance(path.front(), path.back()) < kMinSegmentLength) {
        path.pop_back();
        pathAlpha.pop_back();
    }
    const std::size_t count = path.size();
    if (count < 2) {
        return;
    }
    // With two points left, a closing segment would lie on top of the first, so they are drawn as
    // an open line.
    const bool loop = closed && count > 2;
    const float half = width * 0.5f;
    const int first = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const bool hasPrevious = loop || i > 0;
        const bool hasNext = loop || i + 1 < count;
        // Adding count before subtracting keeps the unsigned index from wrapping at i = 0. At the
        // ends of an open line the wrapped neighbour is meaningless, and hasPrevious and hasNext
        // keep it from being used.
        const Vector2 previous = path[(i + count - 1) % count];
        const Vector2 next = path[(i + 1) % count];
        const Vector2 normalIn = hasPrevious ? Perpendicular((path[i] - previous).Normalized()) : Vector2{};
        const Vector2 normalOut = hasNext ? Perpendicular((next - path[i]).Normalized()) : Vector2{};
        Vector2 normal = (normalIn + normalOut).Normalized();
        // A join must reach further than half the width for both edges to stay parallel to their
        // segments. At a right-angle turn the dot product is about 0.707, so the extent is about
        // 1.41 times half; the limit takes over when the turn exceeds 120 degrees.
        float extent = half;
        // Where the line doubles straight back, the two normals cancel and leave no bisector, so
        // one segment's own normal is used with the plain half width.
        if (normal.SqrMagnitude() == 0.0f) {
            normal = hasPrevious ? normalIn : normalOut;
        } else if (hasPrevious && hasNext) {
            // Mitre, limited to twice the half width at sharp turns.
            extent = half / std::max(Vector2::Dot(normal, normalIn), 0.5f);
        }
        const Color pointColor = color.WithAlpha(color.a * pathAlpha[i]);
        AddVertex(path[i] + normal * extent, pointColor);
        AddVertex(path[i] - normal * extent, pointColor);
    }
    // An open line has one segment fewer than points. A loop has one more, from the last pair to
    // the first, and only there does the modulo below wrap.
    const std::size_t segments = loop ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const int a = first + 2 * static_cast<int>(i);
        const int b = first + 2 * static_cast<int>((i + 1) % count);
        indices_.insert(indices_.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

void Mesh::Append(const Mesh& other) {
    // Taken before the insert, since the copied indices must shift by the old vertex count:
    // appended to 4 vertices, (0, 1, 2) becomes (4, 5, 6).
    const int offset = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    indices_.reserve(indices_.size() + other.indices_.size());
    for (const int index : other.indices_) {
        indices_.push_back(index + offset);
    }
}

// Rebuilds both lists, so vertex indices read before the call no longer apply, and vertices that
// no kept triangle uses disappear.
void Mesh::ClipToHalfPlane(Vector2 normal, float offset) {
    std::vector<MeshVertex> keptVertices;
    std::vector<int> keptIndices;
    // Maps old vertex indices to new ones, with -1 for not copied yet, so a corner shared by
    // several triangles is copied once and stays shared.
    std::vector<int> remap(vertices_.size(), -1);
    // Positive means outside. This is a true distance only for a unit normal, but any other length
    // scales all distances alike and cancels out in the cut below.
    const auto side = [&](const MeshVertex& v) { return Vector2::Dot(normal, v.position) - offset; };
    const auto keep = [&](int index) {
        if (remap[index] < 0) {
            remap[index] = static_cast<int>(keptVertices.size());
            keptVertices.push_back(vertices_[index]);
        }
        return remap[index];
    };
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const std::array<int, 3> corner{indices_[t], indices_[t + 1], indices_[t + 2]};
        std::array<float, 3> distance{};
        int inside = 0;
        for (int i = 0; i < 3; ++i) {
            distance[i] = side(vertices_[corner[i]]);
            // A corner exactly on the line counts as inside. The edge walk below uses the same
            // test, so the two agree on which edges cross.
            inside += distance[i] <= 0.0f ? 1 : 0;
        }
        if (inside == 3) {
            keptIndices.insert(keptIndices.end(), {keep(corner[0]), keep(corner[1]), keep(corner[2])});
            continue;
        }
        if (inside == 0) {
            continue;
        }
        // Walk the triangle's edges, keeping inside corners and adding a point where an edge crosses.
        std::vector<int> polygon;
        // One inside corner yields three polygon points and two yield four, so a cut triangle
        // becomes one or two triangles, in the same winding order.
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            if (distance[i] <= 0.0f) {
                polygon.push_back(keep(corner[i]));
            }
            if ((distance[i] <= 0.0f) != (distance[j] <= 0.0f)) {
                // One distance is at most 0 and the other above it, so the divisor is not zero.
                // Distances of -2 and 6 give -2 / -8 = 0.25, a quarter of the way along the edge.
                const float t01 = distance[i] / (distance[i] - distance[j]);
                const MeshVertex& a = vertices_[corner[i]];
                const MeshVertex& b = vertices_[corner[j]];
                // The index is taken before the push, when the size equals the new vertex's place.
                // Cut points are not shared, so two triangles with a common edge each make their
                // own.
                polygon.push_back(static_cast<int>(keptVertices.size()));
                keptVertices.push_back(
                    {a.position + (b.position - a.position) * t01, a.color.Lerp(b.color, t01)});
            }
        }
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            keptIndices.insert(keptIndices.end(), {polygon[0], polygon[i], polygon[i + 1]});
        }
    }
    // Replaced only after the loop, because side and keep read the old lists until then.
    vertices_ = std::move(keptVertices);
    indices_ = std::move(keptIndices);
}

void Mesh::Rotate(Vector2 pivot, float degrees) {
    if (degrees == 0.0f) {
        return;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (MeshVertex& vertex : vertices_) {
        // Kept as a copy because both new coordinates need the old offset. At 90 degrees, a point
        // one pixel right of the pivot has d = (1, 0) and ends up one pixel above it.
        const Vector2 d = vertex.position - pivot;
        // y points down on screen, so a counter-clockwise turn subtracts from y.
        vertex.position = {pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c};
    }
}

void Mesh::Tint(const Color& tint) {
    if (tint == Color::White()) {
        return;
    }
    // Works on each vertex's present colour, so successive tints build on one another.
    for (MeshVertex& vertex : vertices_) {
        vertex.color = vertex.color * tint;
    }
}

void Mesh::Clear() {
    // A vector keeps its capacity when cleared, so refilling the mesh can reuse the memory.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
