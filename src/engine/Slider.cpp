/*
 * Funnels each notifying change through SetValue: a pointer position becomes a fraction of the
 * rect's width, then a value in the range, then a constrained value that is stored and announced.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

float Slider::Constrain(float value) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // Clamp would let NaN through, and NaN never equals value_, so each later set would raise the
    // event.
    if (std::isnan(value)) {
        value = low;
    }
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::nearbyint(value) : value;
}

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    if (constrained == value_) {
        return;
    }
    // Stored before raising, so a listener that reads Value sees the new number.
    value_ = constrained;
    onValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) {
        return 0.0f;
    }
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    // Also works on a reversed range: from 10 to 0, 0.25 gives 7.5.
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetValueFromScreenPoint(Vector2 screenPoint) {
    if (!IsInteractable()) {
        return;
    }
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Rect area = rect->ScreenRect();
    if (area.width <= 0.0f) {
        return;
    }
    SetNormalizedValue((screenPoint.x - area.x) / area.width);
}

void Slider::AddListener(std::function<void(float)> listener) {
    listeners_.push_back(onValueChanged.Subscribe(std::move(listener)));
}

}  // namespace engine
