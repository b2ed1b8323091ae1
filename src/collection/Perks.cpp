#include "collection/Perks.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"

namespace game {

bool Perks::IsEligible(int perk) const {
    const auto index = static_cast<std::size_t>(perk);
    return perkCount[index] < perkMaxPickCount[index];
}

void Perks::GeneratePerkChoices() {
    engine::Random& random = GetEngine().GetRandom();
    std::array<int, kChoiceCount> choices{kNoPerk, kNoPerk, kNoPerk};
    for (std::size_t slot = 0; slot < kChoiceCount; ++slot) {
        const auto taken = [&](int perk) {
            return std::find(choices.begin(), choices.end(), perk) != choices.end();
        };
        int remaining = 0;
        for (int perk = 0; perk < static_cast<int>(kPerkCount); ++perk) {
            remaining += IsEligible(perk) && !taken(perk) ? 1 : 0;
        }
        if (remaining == 0) {
            break;
        }
        // Uniform over all perks until an eligible one not yet offered comes up.
        int drawn = kNoPerk;
        do {
            drawn = random.Range(0, static_cast<int>(kPerkCount));
        } while (!IsEligible(drawn) || taken(drawn));
        choices[slot] = drawn;
    }
    perksAvailableInt = choices;
}

// The milestones follow with the perk rules.
void Perks::PerkTierCheck() {}

}  // namespace game
