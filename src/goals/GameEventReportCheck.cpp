/*
 * Filters reported game events for a goal sink and keeps its log short. Accept runs its tests in a
 * fixed order and hands the first fault it finds to Refuse, which remembers it by fault and
 * number, so a repeat returns before any text is built.
 */
#include "goals/GameEventReportCheck.h"

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace game {

GameEventReportCheck::GameEventReportCheck(std::string_view sink, int first, int last)
    : sink_(sink), first_(first), last_(last) {}

bool GameEventReportCheck::Accept(int number, double amount) {
    if (number < first_ || number > last_) {
        Refuse(number, amount, kUnknownNumber);
        return false;
    }
    // Has to precede the comparisons with zero: NaN is false in both of them and would be counted.
    if (!std::isfinite(amount)) {
        Refuse(number, amount, kNotFinite);
        return false;
    }
    if (amount < 0.0) {
        Refuse(number, amount, kNegative);
        return false;
    }
    if (amount == 0.0) {
        Refuse(number, amount, kZero);
        return false;
    }
    return true;
}

void GameEventReportCheck::Refuse(int number, double amount, Fault fault) {
    // Numbers 0 to 126 have a slot each; negative ones and 127 upward share slot 127, so only the
    // first of those is logged per fault.
    const std::size_t slot = number >= 0 && static_cast<std::size_t>(number) < kSlots
                                 ? static_cast<std::size_t>(number)
                                 : kSlots - 1;
    if (logged_[fault].test(slot)) {
        return;
    }
    logged_[fault].set(slot);
    std::string text = std::string(sink_) + ": ";
    if (fault == kUnknownNumber) {
        text += "event " + std::to_string(number) + " is not one of this sink's numbers";
    } else {
        text += "event " + std::to_string(number) + " reported the amount " + std::to_string(amount) +
                (fault == kZero ? ", which adds nothing" : ", which cannot be counted");
    }
    text += "; progress ignored (later reports like it are not logged)";
    if (fault == kZero) {
        engine::Log::Info(text);
    } else {
        engine::Log::Warning(text);
    }
}

}  // namespace game
