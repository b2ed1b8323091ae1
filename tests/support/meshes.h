// Helpers for tests on drawings: the area a mesh's triangles cover (overlaps counted twice), in square
// pixels.
#pragma once

#include <cmath>
#include <cstddef>

#include "engine/Mesh.h"
#include "engine/Vector2.h"

namespace testsupport {

inline float Area(const engine::Mesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const engine::Vector2 a = v[i[t]].position;
        const engine::Vector2 b = v[i[t + 1]].position;
        const engine::Vector2 c = v[i[t + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace testsupport
