// LongPress: raises onLongPress when the pointer has been held down on its object (or on an element below it)
// for requiredHoldTime seconds of unscaled time without being dragged; the press then fires once and the
// click that its release would have made is suppressed. Input measures the hold at the start of each frame,
// so the press fires in the first frame whose start is at least requiredHoldTime after the frame that saw it
// go down. A copy made by Instantiate has no listeners. Owned by its GameObject; main thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class LongPress : public ComponentOf<LongPress> {
public:
    LongPress() = default;
    LongPress(const LongPress& other) : ComponentOf(other), requiredHoldTime(other.requiredHoldTime) {}

    float requiredHoldTime = 0.5f;  // unscaled seconds
    Event<> onLongPress;

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }

    // Raises onLongPress if active and enabled (Input calls this when the hold is long enough).
    void Fire();

private:
    std::vector<Connection> listeners_;
};

}  // namespace engine
