#include "collection/Cards.h"

#include <string>

#include "engine/Log.h"

#include "engine/Image.h"

namespace game {

void Cards::RageBatteryAddCharge() {
    if (RageModeActive || !cardActive[kCardRageBattery]) {
        return;
    }
    ++RageCharge;
    if (rageBatteryRedBarImage != nullptr) {
        rageBatteryRedBarImage->SetFillAmount(static_cast<float>(RageCharge) /
                                              static_cast<float>(kRageChargeFull));
    }
}

void Cards::CardDetailPanelOpen() {
    cardDetailPanelOpenBool = true;
}

namespace {

// The column of a per-level table that level stands for, clamped into the table.
std::size_t Column(std::size_t card, int level, std::size_t columns) {
    if (level >= 0 && static_cast<std::size_t>(level) < columns) {
        return static_cast<std::size_t>(level);
    }
    engine::Log::Warning("Card " + std::to_string(card) +
                         " has a level out of range: " + std::to_string(level));
    return level < 0 ? 0 : columns - 1;
}

}  // namespace

float Cards::Benefit(std::size_t card) const {
    return cardBenefit[card][Column(card, cardLevel[card], kLevelColumns)];
}

float Cards::Mastery(std::size_t card) const {
    return masteryBenefitValue[card][Column(card, cardMasteryLevel[card], kMasteryColumns)];
}

}  // namespace game
