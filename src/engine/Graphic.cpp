/*
 * Scales a graphic's own alpha by its groups': 0.5 and 0.5 give 0.25.
 */
#include "engine/Graphic.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

namespace engine {

float Graphic::ShownAlpha() const {
    return color.a * CanvasGroup::GroupAlpha(GetGameObject());
}

}  // namespace engine
