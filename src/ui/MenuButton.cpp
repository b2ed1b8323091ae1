/*
 * Plays a punch tween on each click and keeps its handle in punch_, so that the next click can
 * finish it first.
 */
#include "ui/MenuButton.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenManager.h"

namespace game {

void MenuButton::Click() {
    // A punch started from a displaced position would take that as its base and settle there.
    if (punch_.IsActive()) {
        punch_.Complete();
    }
    engine::TweenManager& tweens = GetEngine().GetTweens();
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        punch_ = tweens.PunchAnchorPosition(*rect, {kPunch.x, kPunch.y}, kPunchSeconds, kPunchVibrato,
                                            kPunchElasticity);
    } else {
        punch_ =
            tweens.PunchPosition(GetGameObject(), kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity);
    }
}

}  // namespace game
