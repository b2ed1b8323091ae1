/*
 * Ignores the id and returns true for each call, whatever the rect.
 */
#include "engine/PlainSpritePainter.h"

#include "engine/Color.h"

namespace engine {

bool PlainSpritePainter::Paint(std::string_view /*spriteId*/, const ScreenRect& rect, Mesh& mesh) const {
    mesh.AddRect(rect, Color::White());
    return true;
}

}  // namespace engine
