/*
 * Turns the per-level lists of a skill into a level count, one value and a title. The first two
 * read only the record itself, while the title also needs a live SkillsManager for the translation
 * and the owned level.
 */
#include "progression/SkillData.h"

#include <cstddef>

#include "engine/Engine.h"
#include "engine/Localization.h"
#include "progression/SkillsManager.h"

namespace game {

namespace {

// Maps a level outside the list and an entry that is not positive to 0, which GetSkillValue takes
// as "try the next list".
template <class T>
double PositiveEntry(const std::vector<T>& list, int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= list.size()) {
        return 0.0;
    }
    const double value = static_cast<double>(list[static_cast<std::size_t>(level)]);
    return value > 0.0 ? value : 0.0;
}

}  // namespace

int SkillData::GetMaxLevel() const {
    // The order decides, not the length: 3 damage entries and 5 speed entries give 3 levels.
    const std::size_t sizes[] = {
        DamageMultiplier.size(), SplashSizeMultiplier.size(),
        BallCountOnSplit.size(), SpeedMultiplier.size(),
        CashMultiplier.size(),   EnrageMultiplier.size(),
        PoisonDecay.size(),      LightningChainSize.size(),
        EnrageStack.size(),      Delay.size(),
        Others.size(),
    };
    for (const std::size_t size : sizes) {
        if (size > 0) {
            return static_cast<int>(size);
        }
    }
    return 0;
}

double SkillData::GetSkillValue(int level) const {
    // EnrageStack is not part of this order.
    const double values[] = {
        PositiveEntry(DamageMultiplier, level),
        PositiveEntry(SplashSizeMultiplier, level),
        PositiveEntry(BallCountOnSplit, level),
        PositiveEntry(SpeedMultiplier, level),
        PositiveEntry(CashMultiplier, level),
        PositiveEntry(EnrageMultiplier, level),
        PositiveEntry(PoisonDecay, level),
        PositiveEntry(LightningChainSize, level),
        PositiveEntry(Delay, level),
        PositiveEntry(Others, level),
    };
    // With damage {2, 3} and speed {1, 1.5, 2}, level 1 gives the damage 3, but level 2 lies past
    // the damage list and gives the speed 2.
    for (const double value : values) {
        if (value > 0.0) {
            return value;
        }
    }
    return 0.0;
}

std::string SkillData::FormatedTitle() const {
    const SkillsManager& manager = *SkillsManager::Instance();
    std::string title = manager.GetEngine().GetLocalization().Get(TranslateID);
    const int level = manager.GetSkillLevel(Name);
    // An unpurchased skill reports -1 and gets no number; level 0 is shown as 1.
    if (level >= 0) {
        title += " " + std::to_string(level + 1);
    }
    return title;
}

}  // namespace game
