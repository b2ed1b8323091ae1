// SkillPointsStore: the skill-point pack sale on every other weekend. The object survives scene reloads:
// the first one created records itself in Instance() and is kept, a later copy (the reloaded scene's)
// destroys its own object when it is created. Its dates are corrected local date-times (the trusted date
// shifted to the device's UTC offset).
#pragma once

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

namespace game {

class SkillPointsStore : public engine::ComponentOf<SkillPointsStore> {
public:
    // The surviving store; null before the first one is created.
    static SkillPointsStore* Instance() { return instance_.Get(); }

    // Creation handler: keeps the first instance, destroys later copies.
    void Awake() override;

    // Saved state.
    engine::DateTime LastPurchase;         // a pack was last obtained
    engine::DateTime LastShowWindowStore;  // the sale window last opened by itself
    engine::DateTime NextLastSaleWeekend;  // kept in the save record only
    engine::DateTime LastSaleWeekend;      // kept in the save record only; saved as LastSaleWeelend
    bool DateCorrected = false;            // written by the save (always false), not read back

private:
    inline static engine::Ref<SkillPointsStore> instance_;
};

}  // namespace game
