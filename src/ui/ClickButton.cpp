/*
 * Restarts a button's scale punch on each click, always from the scale recorded in Awake.
 */
#include "ui/ClickButton.h"

#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TweenManager.h"

namespace game {

void ClickButton::Awake() {
    defaultScale = GetTransform().LocalScale();
}

void ClickButton::Click() {
    GetTransform().SetLocalScale(defaultScale);
    if (tweener.IsActive()) {
        // Killed without completing, and the scale was already reset above, so a click in
        // mid-punch does not build on a half-shrunk button.
        tweener.Kill(false);
    }
    const Main* main = Main::Instance();
    if (main == nullptr || !main->uiAnimationActive) {
        tweener = {};
        return;
    }
    tweener = GetEngine()
                  .GetTweens()
                  .PunchScale(GetGameObject(), kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity)
                  .SetUpdate(true);
}

}  // namespace game
