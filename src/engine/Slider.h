// Slider: a control for a number between minValue and maxValue, laid left (min) to right (max) over its
// RectTransform's rect. Pressing and dragging on an interactable slider sets the value from the pointer's x.
// Every change through SetValue raises onValueChanged with the new value; values are clamped to the range
// and, with wholeNumbers, rounded to the nearest whole number (halves to even). A copy made by Instantiate
// has no listeners. Owned by its GameObject; main thread.
#pragma once

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Selectable.h"
#include "engine/Vector2.h"

namespace engine {

class Slider : public ComponentOf<Slider, Selectable> {
public:
    Slider() = default;
    Slider(const Slider& other)
        : ComponentOf(other),
          minValue(other.minValue),
          maxValue(other.maxValue),
          wholeNumbers(other.wholeNumbers),
          value_(other.value_) {}

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Constrain(value); }
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    // Sets the value under a screen point (as a press or drag does), if interactable.
    void SetValueFromScreenPoint(Vector2 screenPoint);

    void AddListener(std::function<void(float)> listener);
    void RemoveAllListeners() { listeners_.clear(); }

    unsigned HandledPointerEvents() const override { return kDown | kDrag; }
    void OnPointerDown(const PointerEventData& data) override { SetValueFromScreenPoint(data.position); }
    void OnDrag(const PointerEventData& data) override { SetValueFromScreenPoint(data.position); }

private:
    float Constrain(float value) const;

    float value_ = 0.0f;
    std::vector<Connection> listeners_;
};

}  // namespace engine
