// Image: a sprite of the interface, drawn procedurally from its id ("ui/panel", "icon/gem", ...) stretched to
// its RectTransform's rect and tinted by the Graphic's colour. A fill method other than None cuts the sprite
// to the fill amount (0..1): Horizontal from the left edge, Vertical from the bottom, Radial360 clockwise
// from the top. preserveAspect keeps the sprite's own proportions inside the rect. Plain data; owned by its
// GameObject.
#pragma once

#include <string>

#include "engine/Graphic.h"

namespace engine {

class Image : public ComponentOf<Image, Graphic> {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
