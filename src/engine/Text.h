// Text: a label of the interface: a UTF-8 string drawn in its RectTransform's rect with a font size in
// canvas units, the Graphic's colour, an alignment and an optional bold face. Best fit is off unless
// bestFit is set: then the label is drawn at the largest size from fontSize down to resizeTextMinSize at
// which each of its lines (broken at '\n' only) fits the rect's width and all of them its height, never
// larger than fontSize; one that does not fit even at the minimum is drawn at the minimum and wraps as an
// ordinary label does. Plain data; the renderer lays it out. Owned by its GameObject.
#pragma once

#include <string>

#include "engine/Graphic.h"

namespace engine {

// Where a label sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public ComponentOf<Text, Graphic> {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool bestFit = false;
    int resizeTextMinSize = 10;  // canvas units; best fit shrinks no further
};

}  // namespace engine
