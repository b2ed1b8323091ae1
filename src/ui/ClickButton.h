// ClickButton: the press effect of a button: each Click() puts the button back at the scale it had at
// creation and, while the interface-animation option of Main is on, punches its scale by -0.05 over 0.2 s
// (15 vibrations). A new click restarts the punch from the default scale, so the button never drifts from
// its size. Bound to the button's click in the scene; the punch runs on unscaled (interface) time.
#pragma once

#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"

namespace game {

class ClickButton : public engine::ComponentOf<ClickButton> {
public:
    static constexpr engine::Vector3 kPunch{-0.05f, -0.05f, 0.0f};
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr int kPunchVibrato = 15;
    static constexpr float kPunchElasticity = 1.0f;

    ClickButton() = default;
    // A copy takes its own default scale at creation and starts without a punch.
    ClickButton(const ClickButton& other) : engine::ComponentOf<ClickButton>(other) {}

    // The local scale at creation.
    engine::Vector3 defaultScale{1.0f, 1.0f, 1.0f};
    // The running punch, or none.
    engine::Tween tweener;

    void Awake() override;
    void Click();
};

}  // namespace game
