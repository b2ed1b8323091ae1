/*
 * Scales with the camera's current pixel width: 1080 pixels give an offset of 2160.
 */
#include "ui/FloatWindow.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace game {

float FloatWindow::OffScreenX() const {
    return kOffScreenScreens * static_cast<float>(GetEngine().GetCamera().PixelWidth());
}

}  // namespace game
