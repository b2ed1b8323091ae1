/*
 * Shows one shared pop-up object above a brick by means of a timed routine. Awake finds the text
 * and notes its opacity before this component has faded it; each routine then places the object,
 * restores that opacity, shows it, and later fades and hides it.
 */
#include "core/CashPopUp.h"

#include <cstddef>

#include "core/Main.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"

namespace game {

void CashPopUp::Awake() {
    if (gemPopUpObject != nullptr) {
        gemPopUpText = gemPopUpObject->GetComponentInChildren<engine::Text>(true);
    }
    if (gemPopUpText != nullptr) {
        gemPopUpTextAlpha_ = gemPopUpText->Alpha();
    }
}

void CashPopUp::GemPopUpStart(int ballInt) {
    StartRoutine(GemPopUpFunction(ballInt));
}

engine::Routine CashPopUp::GemPopUpFunction(int ballInt) {
    // A number outside the brick list or an empty slot ends the routine before anything is
    // touched, as does a missing pop-up object.
    const bool knownBrick = main != nullptr && ballInt >= 0 &&
                            static_cast<std::size_t>(ballInt) < main->brickObject.size() &&
                            main->brickObject[static_cast<std::size_t>(ballInt)] != nullptr;
    if (gemPopUpObject == nullptr || !knownBrick) {
        co_return;
    }
    const engine::Vector3 brick =
        main->brickObject[static_cast<std::size_t>(ballInt)]->GetTransform().Position();
    const engine::Vector3 screen =
        GetEngine().GetCamera().WorldToScreenPoint({brick.x, brick.y + kHeightAboveBrick, kDepth});
    if (auto* rect = gemPopUpObject->GetComponent<engine::RectTransform>()) {
        rect->SetScreenPosition({screen.x, screen.y});
    }
    // The last pop-up faded its text out: this one starts opaque again, and a fade still running from an
    // earlier tap is stopped so it cannot take the new text down early.
    if (gemPopUpText != nullptr) {
        GetEngine().GetTweens().KillTweensOf(gemPopUpText->GetGameObject());
        gemPopUpText->SetAlpha(gemPopUpTextAlpha_);
    }
    // Switched on last, so the pop-up does not flash up at its old place or half faded.
    gemPopUpObject->SetActive(true);

    co_await engine::Wait(kShowSeconds);
    if (gemPopUpText != nullptr) {
        GetEngine().GetTweens().Fade(*gemPopUpText, 0.0f, kFadeSeconds).SetUpdate(false);
    }
    // The object is hidden 0.3 s into a 0.5 s fade, so the tween still has 0.2 s left; the next
    // show stops it if it is still running.
    co_await engine::Wait(kHideAfterFadeStartSeconds);
    gemPopUpObject->SetActive(false);
}

}  // namespace game
