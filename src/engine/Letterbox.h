// Letterbox: where the game's fixed-shape portrait layout sits on a drawing surface of any shape. The
// layout is scaled to the largest size of its own shape that fits, never stretched, and centred, which
// leaves bars at the sides of a wider surface and above and below a taller one. The renderer draws the
// frame into that rectangle and the event pump maps the pointer through the same one. Plain functions on
// pixel sizes; nobody owns it; no clock.
#pragma once

#include "engine/Renderer.h"
#include "engine/Vector2.h"

namespace engine {

// A rectangle of surface pixels: top-left corner and size, origin top-left, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr PixelSize Size() const { return {width, height}; }
    constexpr bool operator==(const PixelRect& other) const = default;
};

class Letterbox {
public:
    // The layout's rectangle on a surface of `output` pixels: its shape is `layout`'s, it is at least
    // 1 x 1 and it is centred. A surface or layout with no area gives the whole surface.
    static PixelRect Fit(PixelSize output, PixelSize layout);
    // A rectangle of `inner` pixels centred on `output` (the offset of a layout already fitted).
    static PixelRect Centre(PixelSize output, PixelSize inner);
    // A surface point (pixels, origin top-left) as a point of the layout in screen pixels (origin at the
    // layout's bottom-left, y up), as the camera and the interface take it; outside the layout (on a bar)
    // the result lies outside 0..size.
    static Vector2 ToLayout(const PixelRect& layout, Vector2 surfacePoint);
    // Whether a layout point from ToLayout lies on the layout (edges included).
    static bool OnLayout(const PixelRect& layout, Vector2 layoutPoint);
};

}  // namespace engine
