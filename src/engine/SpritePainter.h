// SpritePainter: what the renderer asks for a sprite's picture. Sprite ids belong to whoever paints them;
// the engine only passes them on. A painter draws the picture of an id into a mesh, filling a rect, with the
// mesh's primitive shapes; the renderer then cuts it to the sprite's fill amount, turns and tints it. The
// application makes the painter and hands it to the renderer, which keeps it for its whole life. Screen
// pixels, origin top-left, y down; no clock.
#pragma once

#include <string_view>

#include "engine/DrawList.h"
#include "engine/Mesh.h"

namespace engine {

class SpritePainter {
public:
    virtual ~SpritePainter() = default;

    // Appends the id's picture to mesh, filling rect; false for an id the painter has no picture for (the
    // mesh is then left as it was).
    virtual bool Paint(std::string_view spriteId, const ScreenRect& rect, Mesh& mesh) const = 0;
};

}  // namespace engine
