/*
 * Keeps an on/off state consistent with its group: Click passes the flipped state to SetIsOn,
 * which may override an off request, stores the value, switches the group's others off and then
 * raises the event.
 */
#include "engine/Toggle.h"

namespace engine {

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* active = group.Get();
    return active != nullptr && active->IsActiveAndEnabled() ? active : nullptr;
}

void Toggle::SetIsOn(bool on) {
    ToggleGroup* activeGroup = IsActiveAndEnabled() ? ActiveGroup() : nullptr;
    // A group that may not be switched off keeps its last lit toggle on.
    if (!on && activeGroup != nullptr && !activeGroup->allowSwitchOff &&
        !activeGroup->AnyOtherToggleOn(*this)) {
        on = true;
    }
    if (isOn_ == on) {
        return;
    }
    // Stored before the group is told: where switching off is forbidden, the others can go off
    // because AnyOtherToggleOn already finds this one lit.
    isOn_ = on;
    if (on && activeGroup != nullptr) {
        activeGroup->NotifyToggleOn(*this);
    }
    onValueChanged.Raise(on);
}

void Toggle::AddListener(std::function<void(bool)> listener) {
    listeners_.push_back(onValueChanged.Subscribe(std::move(listener)));
}

void Toggle::Click() {
    if (!IsInteractable()) {
        return;
    }
    ToggleGroup* activeGroup = ActiveGroup();
    if (isOn_ && activeGroup != nullptr && !activeGroup->allowSwitchOff) {
        return;
    }
    SetIsOn(!isOn_);
}

}  // namespace engine
