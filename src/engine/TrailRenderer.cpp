/*
 * Keeps a time-ordered list of positions: Update first drops expired points from the front, even
 * while not emitting, then appends a point or refreshes the newest.
 */
#include "engine/TrailRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void TrailRenderer::OnEnable() {
    points_.clear();
}

void TrailRenderer::Update() {
    const double now = GetEngine().GetTime().GameTime();
    const double oldest = now - static_cast<double>(time);
    const auto firstKept = std::find_if(points_.begin(), points_.end(),
                                        [oldest](const Point& point) { return point.time >= oldest; });
    points_.erase(points_.begin(), firstKept);
    if (!emitting) {
        return;
    }
    const Vector2 position = GetTransform().Position();
    // Overwriting the newest point keeps the trail's head on the object and renews its age.
    if (!points_.empty() && Vector2::Distance(points_.back().position, position) < minVertexDistance) {
        points_.back() = {position, now};
        return;
    }
    points_.push_back({position, now});
}

}  // namespace engine
