// PointerEventData: what Input tells an interface handler about one pointer (a mouse button or a finger) in a
// pointer event. Screen pixels, bottom-left origin, y up. Built by Input on the stack for each call; handlers
// must not keep it.
#pragma once

#include "engine/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous event of this pointer
    Vector2 scrollDelta;    // wheel notches (scroll events only; positive y scrolls up)
    // The topmost raycast target under the pointer now (nullptr over no interface element).
    GameObject* pointerEnter = nullptr;
    // The element the press went down on.
    GameObject* pointerPress = nullptr;
};

}  // namespace engine
