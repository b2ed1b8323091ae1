// PlainSpritePainter: the painter the renderer uses when it is given none: every id is a white rect filling
// its rect, so the sprite's tint gives its colour. Stateless; screen pixels.
#pragma once

#include <string_view>

#include "engine/SpritePainter.h"

namespace engine {

class PlainSpritePainter : public SpritePainter {
public:
    bool Paint(std::string_view spriteId, const ScreenRect& rect, Mesh& mesh) const override;
};

}  // namespace engine
