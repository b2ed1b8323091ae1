// LineRenderer: a polyline through a list of points (lightning links, the laser beam, the aiming line),
// in world units when useWorldSpace is set, else relative to the object's transform. Width and colour go
// from the start values at the first point to the end values at the last. Plain state: the scene drawer
// reads it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

class LineRenderer : public ComponentOf<LineRenderer> {
public:
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    int sortingOrder = 0;
    // A named float of the line's material (the laser's and lightning's shader parameters); stored only.
    float materialFloat = 0.0f;

    std::size_t PositionCount() const { return positions_.size(); }
    void SetPositionCount(std::size_t count) { positions_.resize(count); }
    void SetPosition(std::size_t index, const Vector3& position);
    const Vector3& GetPosition(std::size_t index) const { return positions_.at(index); }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    // The points in world units, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
