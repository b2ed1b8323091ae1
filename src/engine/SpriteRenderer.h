// SpriteRenderer: draws a procedural sprite (its id names a picture of the renderer's painter) at its
// object's transform, on the playfield. The sprite covers `size` world units scaled by the transform's lossy
// scale, centred on the object's position and turned by its z rotation. Higher sorting orders draw on top;
// ties keep creation order. Plain state: the scene drawer reads it each frame.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    std::string sprite;
    Color color = Color::White();
    Vector2 size{1.0f, 1.0f};
    int sortingOrder = 0;
    bool flipX = false;
};

}  // namespace engine
