// RowStack: lays out the active children of a list object one under the other from its top, in the order
// of its children, and makes the list as tall as they are, so that a scroll view over it scrolls exactly
// its rows. For lists whose rows are copied in and destroyed by the game (standings, prize tables); rows
// whose destruction was asked for are left out at once. Each frame, before the scroll views clamp; canvas
// units. Owned by the list's GameObject; the scene adds it.
#pragma once

#include "engine/Component.h"

namespace game {

class RowStack : public engine::ComponentOf<RowStack> {
public:
    float spacing = 0.0f;  // canvas units between two rows

    void Update() override { Arrange(); }
    // Places the rows now.
    void Arrange();
};

}  // namespace game
