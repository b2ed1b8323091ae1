// CashCounter: the per-frame count-up of the cash label. It sits on the interface's counter object, which
// the interface manager switches on at the first cash change and then leaves on: every CashUpdate only
// restarts the count-up. Each frame it advances the count-up timer by the frame's scaled duration and writes
// "$ " + the formatted value into the cash label, also once the shown value has caught up (the label then
// keeps showing the balance); the count-up itself is single precision, and balances from 1e30 (as a float)
// up are shown directly. The scene owns it.
#pragma once

#include "engine/Component.h"

namespace game {

class Main;
class UIManager;

class CashCounter : public engine::ComponentOf<CashCounter> {
public:
    void Update() override;

    Main* main = nullptr;            // scene reference
    UIManager* uiManager = nullptr;  // scene reference: the label and the count-up's state
};

}  // namespace game
