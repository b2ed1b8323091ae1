/*
 * Stores the points of a line and hands them out in world units, converting through the object's
 * transform when they are kept locally.
 */
#include "engine/LineRenderer.h"

#include <cassert>

#include "engine/GameObject.h"

namespace engine {

void LineRenderer::SetPosition(std::size_t index, const Vector3& position) {
    assert(index < positions_.size() && "SetPosition beyond the position count");
    // Where assert is compiled out, an index past the end is ignored instead of writing outside
    // the vector.
    if (index < positions_.size()) {
        positions_[index] = position;
    }
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return positions_;
    }
    std::vector<Vector3> world;
    world.reserve(positions_.size());
    for (const Vector3& local : positions_) {
        world.push_back(GetTransform().TransformPoint(local));
    }
    return world;
}

}  // namespace engine
