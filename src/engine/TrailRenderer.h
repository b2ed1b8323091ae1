// TrailRenderer: the fading trail behind a moving object (the balls). Each frame it records the object's
// world position; points older than `time` seconds of scaled game time drop off. The scene drawer draws
// the points as a polyline from startWidth/startColor at the object to endWidth/endColor at the tail.
// `emitting` false stops recording without clearing; Clear() forgets every point (used when a ball is
// moved to its spawn point, so no streak crosses the playfield).
#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class TrailRenderer : public ComponentOf<TrailRenderer> {
public:
    struct Point {
        Vector2 position;
        double time;  // scaled game time at which it was recorded
    };

    float time = 0.3f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    bool emitting = true;
    // Closer points than this (world units) are merged, which keeps slow balls' trails short.
    float minVertexDistance = 0.1f;

    void Clear() { points_.clear(); }
    const std::vector<Point>& Points() const { return points_; }

    void OnEnable() override;
    void Update() override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
