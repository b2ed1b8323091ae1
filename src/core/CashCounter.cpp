/*
 * Moves the displayed cash from its saved start towards Main's balance in a straight line over
 * time and rewrites the label on each update.
 */
#include "core/CashCounter.h"

#include <algorithm>
#include <cassert>

#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Balances from here up are shown as they are: a float count-up would lose them.
constexpr double kCountUpLimit = static_cast<double>(1e30f);

}  // namespace

void CashCounter::Update() {
    assert(main != nullptr && uiManager != nullptr && "the cash counter needs its scene references");
    uiManager->cashAnimTimer += GetEngine().GetTime().DeltaTime();
    // At the limit and above, displayedCash keeps its last value and the label takes the balance
    // itself.
    const bool countUp = main->cash < kCountUpLimit;
    if (countUp) {
        // Clamping holds the value at the balance once the time is up. From 100 towards 300, half
        // the duration gives t = 0.5 and shows 200.
        const float t = std::clamp(uiManager->cashAnimTimer / uiManager->cashAnimDurationSec, 0.0f, 1.0f);
        uiManager->displayedCash = uiManager->savedDisplayedCash +
                                   t * (static_cast<float>(main->cash) - uiManager->savedDisplayedCash);
    }
    const Converter* converter = Converter::Instance();
    assert(converter != nullptr && "the scene needs its Converter");
    const double shown = countUp ? static_cast<double>(uiManager->displayedCash) : main->cash;
    uiManager->cashText->text = "$ " + converter->GetNumberIntoString(shown, false, false);
}

}  // namespace game
