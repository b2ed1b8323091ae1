// Button: a control that raises onClick when the player clicks it (pressed and released on it without
// dragging) or when Click() is called, as long as it is interactable. Listeners either subscribe (and hold
// the returned Connection) or are added with AddListener, which keeps the connection inside the button for
// the scene's wiring. A copy made by Instantiate has the original's settings but no listeners: the scene
// wires each copy. Owned by its GameObject; main thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable> {
public:
    Button() = default;
    Button(const Button& other) : ComponentOf(other) {}

    Event<> onClick;

    // Adds a listener that lives as long as the button (or until RemoveAllListeners).
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }

    // Raises onClick if the button is interactable.
    void Click();

    unsigned HandledPointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData&) override { Click(); }

private:
    std::vector<Connection> listeners_;
};

}  // namespace engine
