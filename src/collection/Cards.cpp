#include "collection/Cards.h"

#include "engine/Image.h"

namespace game {

void Cards::RageBatteryAddCharge() {
    if (RageModeActive || !cardActive[kRageBatteryCard]) {
        return;
    }
    ++RageCharge;
    if (rageBatteryRedBarImage != nullptr) {
        rageBatteryRedBarImage->SetFillAmount(static_cast<float>(RageCharge) /
                                              static_cast<float>(kRageChargeFull));
    }
}

}  // namespace game
