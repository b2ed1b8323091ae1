// CashPopUp: the gem pop-up over a tapped gem brick. Each tap starts its own routine, which moves the one
// pop-up object over the brick, shows it, fades its text over 0.5 s from 0.4 s on and hides it at 0.7 s, so a
// second tap within 0.7 s moves the pop-up and the first routine's end hides it early. Every show starts
// with the text at its built opacity again. One per scene (the
// first created is the instance); not kept across reloads. Game time (seconds), world units for the brick.
#pragma once

#include <string_view>

#include "core/SceneSingleton.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class Main;

class CashPopUp : public SceneSingleton<CashPopUp> {
public:
    static constexpr std::string_view kTypeName = "CashPopUp";
    static constexpr float kHeightAboveBrick = 0.7f;  // world units
    static constexpr float kDepth = 10.0f;
    static constexpr float kShowSeconds = 0.4f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHideAfterFadeStartSeconds = 0.3f;

    // Scene references.
    Main* main = nullptr;
    engine::GameObject* gemPopUpObject = nullptr;
    // The pop-up's text, looked up when the component is created.
    engine::Text* gemPopUpText = nullptr;

    void Awake() override;
    // Shows the pop-up over gem brick `ballInt` (a brick number).
    void GemPopUpStart(int ballInt);

private:
    engine::Routine GemPopUpFunction(int ballInt);

    float gemPopUpTextAlpha_ = 1.0f;  // the text's opacity as built, restored by every show
};

}  // namespace game
