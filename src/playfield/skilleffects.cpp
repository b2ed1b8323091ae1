/*
 * Gives skill effects their sprite decision and a checked brick index. Both helpers answer through
 * the return value, so a caller tests for null or -1 before using it.
 */
#include "playfield/skilleffects.h"

#include <cassert>
#include <cstddef>
#include <string>

#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"

namespace game::skilleffects {

engine::SpriteRenderer* HideOrHint(Main* main, UIManager* uiManager, engine::SpriteRenderer* sprite) {
    assert(main != nullptr && "the creator hands the effect its game state");
    if (!main->SkillsEffectsActive) {
        if (sprite != nullptr) {
            sprite->SetEnabled(false);
        }
        return nullptr;
    }
    // Requested on each call while effects are on; nothing here remembers an earlier showing.
    if (uiManager != nullptr) {
        uiManager->WarningSkillsEffectsOpen();
    }
    return sprite;
}

int BrickNumber(const Main& main, const engine::GameObject& brick) {
    const IntSelect* select = brick.GetComponent<IntSelect>();
    const int number = select != nullptr ? select->numberSelect : -1;
    // A missing IntSelect arrives here as -1. With 60 bricks, 0 to 59 pass and 60 yields -1.
    if (number < 0 || static_cast<std::size_t>(number) >= main.brickObject.size()) {
        engine::Log::Warning("A skill effect touched a brick with no valid brick number: " +
                             std::to_string(number));
        return -1;
    }
    return number;
}

}  // namespace game::skilleffects
