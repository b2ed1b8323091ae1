/*
 * Gives a negative y, below the anchors: 1920 pixels of height yield -3840.
 */
#include "ui/TabWindow.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace game {

float TabWindow::OffScreenY() const {
    return -kOffScreenScreens * static_cast<float>(GetEngine().GetCamera().PixelHeight());
}

}  // namespace game
