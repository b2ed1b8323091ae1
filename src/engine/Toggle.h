// Toggle: an on/off control. A click (or Click()) on an interactable toggle flips isOn; every change of isOn
// through SetIsOn raises onValueChanged with the new value. In a ToggleGroup, turning a toggle on turns the
// group's others off (they report off before it reports on), and unless the group allows switching off, the
// lit toggle stays on when clicked and cannot be set off while no other toggle of the group is on. A copy
// made by Instantiate has no listeners. Owned by its GameObject; main thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"
#include "engine/ToggleGroup.h"

namespace engine {

class Toggle : public ComponentOf<Toggle, Selectable> {
public:
    Toggle() = default;
    Toggle(const Toggle& other) : ComponentOf(other), group(other.group), isOn_(other.isOn_) {}

    Event<bool> onValueChanged;
    Ref<ToggleGroup> group;  // optional

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void AddListener(std::function<void(bool)> listener);
    void RemoveAllListeners() { listeners_.clear(); }

    // What a click does, if interactable.
    void Click();

    unsigned HandledPointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData&) override { Click(); }

private:
    ToggleGroup* ActiveGroup() const;

    bool isOn_ = false;
    std::vector<Connection> listeners_;
};

}  // namespace engine
