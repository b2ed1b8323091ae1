/*
 * Start refreshes three labels through the interface manager, or does nothing without one.
 */
#include "scene/HeadsUpStart.h"

#include "ui/UIManager.h"

namespace game {

void HeadsUpStart::Start() {
    if (uiManager == nullptr) {
        return;
    }
    uiManager->CashUpdate();
    uiManager->GemUpdate();
    uiManager->LevelTextUpdate();
}

}  // namespace game
