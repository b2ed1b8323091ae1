// Rect: an axis-aligned rectangle of the interface, given by its bottom-left corner and its size, y up.
// Used in canvas units (laid out against a canvas's reference resolution) and in screen pixels (origin at
// the bottom-left of the screen, as Camera's screen points), depending on who computed it. A plain value.
#pragma once

#include "engine/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside; a rect of zero or negative size contains nothing.
    constexpr bool Contains(Vector2 point) const {
        return width > 0.0f && height > 0.0f && point.x >= x && point.x <= XMax() && point.y >= y &&
               point.y <= YMax();
    }
    // The overlap of two rects (zero size when they do not overlap).
    constexpr Rect Intersect(const Rect& other) const {
        const float left = x > other.x ? x : other.x;
        const float bottom = y > other.y ? y : other.y;
        const float right = XMax() < other.XMax() ? XMax() : other.XMax();
        const float top = YMax() < other.YMax() ? YMax() : other.YMax();
        return {left, bottom, right > left ? right - left : 0.0f, top > bottom ? top - bottom : 0.0f};
    }
    constexpr bool operator==(const Rect& other) const = default;
};

}  // namespace engine
