/*
 * Picks one of three notations for a number: scientific, scaled with a suffix, or plain. The first
 * Converter to wake serves as the shared instance while it lives.
 */
#include "core/Converter.h"

#include <ranges>

#include "core/NumberSuffixes.h"
#include "engine/NumberFormat.h"
#include "ui/UIManager.h"

namespace game {

Converter* Converter::Instance() {
    return instance.Get();
}

void Converter::Awake() {
    if (!instance.IsAlive()) {
        instance = this;
    }
}

std::string Converter::GetNumberIntoString(double valueToConvert, bool twoDecimals,
                                           bool /*doubleValue*/) const {
    const char* smallFormat = twoDecimals ? "f2" : "#,###0";
    const bool scientific = uiManager != nullptr && uiManager->sciNotationBool;
    // Written as "not below" so that a value that is not a number takes this branch.
    if (scientific || !(valueToConvert < kScientificFrom)) {
        // A value that is not a number fails this test too and ends in the plain format below.
        if (valueToConvert >= 1000.0) {
            return engine::NumberFormat::Format(valueToConvert, "G3");
        }
        return engine::NumberFormat::Format(valueToConvert, smallFormat);
    }
    // Goes from the largest step down, so the first hit is the right one: 1500 skips the larger
    // steps and gives 1.50K. The table must therefore stay in ascending order. Negative values
    // reach no step and get the plain format.
    for (const NumberSuffix& step : kNumberSuffixes | std::views::reverse) {
        if (valueToConvert >= step.threshold) {
            return engine::NumberFormat::Format(valueToConvert / step.threshold, "f2") +
                   std::string(step.suffix);
        }
    }
    return engine::NumberFormat::Format(valueToConvert, smallFormat);
}

}  // namespace game
