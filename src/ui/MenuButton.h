// MenuButton: the press effect of a menu button: each Click() punches its position up by 0.5 units over
// 0.2 s (10 vibrations), whatever the interface-animation option says. An interface element is punched
// through its anchored position (canvas units), anything else through its local position. A click during a
// running punch first brings that punch to its end, so repeated clicks never leave the button off its
// place. Bound to the button's click in the scene; the punch runs on unscaled (interface) time for an
// interface element.
#pragma once

#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/Vector3.h"

namespace game {

class MenuButton : public engine::ComponentOf<MenuButton> {
public:
    static constexpr engine::Vector3 kPunch{0.0f, 0.5f, 0.0f};
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1.0f;

    MenuButton() = default;
    // A copy starts without a punch.
    MenuButton(const MenuButton& other) : engine::ComponentOf<MenuButton>(other) {}

    void Click();

private:
    engine::Tween punch_;
};

}  // namespace game
