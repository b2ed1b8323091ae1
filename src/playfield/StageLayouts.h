// StageLayouts: the 23 hand-made stage layouts, numbered 0 to 22, as constant data. For each layout: how many
// green (kind 0), blue (kind 1) and pink (kind 2) bricks it uses, the ball spawn point, and where each brick
// stands. Also the local scale and box-collider size that each small brick kind takes. Nobody owns it: the
// tables are constexpr and read through static functions. No clock. Brick positions are local positions in
// the space of the bricks' parent object; the spawn point is a world position; both in world units.
//
// A layout with g green, b blue and p pink bricks uses brick numbers 0 to g-1 for its green bricks, g to
// g+b-1 for its blue bricks (both from the small-brick objects at the start of the pool) and 190 to 190+p-1
// for its pink bricks (from the big-brick objects). Bricks(layout, kind) lists a kind's bricks in the order
// of those numbers.
#pragma once

#include <span>

#include "engine/Vector2.h"

namespace game {

class StageLayouts {
public:
    static constexpr int kLayoutCount = 23;
    static constexpr int kKindCount = 3;
    static constexpr int kGreen = 0;
    static constexpr int kBlue = 1;
    static constexpr int kPink = 2;
    // Pink bricks take the big-brick objects from this brick number on.
    static constexpr int kFirstPinkBrick = 190;
    // The pool must hold at least this many bricks: the most pink bricks any layout uses is 6.
    static constexpr int kMinimumBrickPool = 196;

    // One layout: the brick counts per kind and the ball spawn point (world position).
    struct Layout {
        int greenCount = 0;
        int blueCount = 0;
        int pinkCount = 0;
        engine::Vector2 spawnPoint;
    };

    // One brick of a layout: its layout, its kind and its local position (z is 0).
    struct Brick {
        int layout = 0;
        int kind = 0;
        float x = 0.0f;
        float y = 0.0f;
    };

    // The local scale (x, y; z is 0) and box-collider size of a brick of one kind.
    struct KindShape {
        float xScale = 0.0f;
        float yScale = 0.0f;
        float colliderX = 0.0f;
        float colliderY = 0.0f;
    };

    static constexpr bool IsLayout(int layout) { return layout >= 0 && layout < kLayoutCount; }
    static constexpr bool IsKind(int kind) { return kind >= 0 && kind < kKindCount; }

    // The layout's counts and spawn point; `layout` must be 0 to 22.
    static const Layout& GetLayout(int layout);
    // The layout's bricks of one kind in brick-number order; `layout` 0 to 22, `kind` 0 to 2.
    static std::span<const Brick> Bricks(int layout, int kind);
    // The brick number of the first brick of a kind in a layout: 0 for green, g for blue, 190 for pink.
    static int FirstBrickNumber(int layout, int kind);
    // Scale and collider of a brick kind 0 to 2.
    static const KindShape& GetKindShape(int kind);
};

}  // namespace game
