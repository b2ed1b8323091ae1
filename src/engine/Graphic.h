// Graphic: the base of interface elements that draw something (Text, Image). Holds the tint colour with its
// alpha and whether the element catches the pointer (raycastTarget; InterfaceHitTester hits only such
// elements). Plain data that the renderer draws and tests read; owned by its GameObject, which also needs a
// RectTransform to have a size.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // The alpha it is drawn with: its own times that of every enclosing CanvasGroup.
    float ShownAlpha() const;
};

}  // namespace engine
