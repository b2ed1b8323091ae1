// Perks: the per-run bonuses chosen at level milestones. `perkBenefit` holds each perk's current
// multiplier (or addition for perks 5 and 7), neutral while a perk is not picked; the game core reads it in
// its speed, power, price, ball-cap, cash-brick and stage-bonus formulas. One scene instance, reached
// through the `perks` field of Main. No clock; random draws come from the engine's random source.
#pragma once

#include <array>
#include <cstddef>

#include "engine/Component.h"

namespace game {

class Window;

class Perks : public engine::ComponentOf<Perks> {
public:
    static constexpr std::size_t kPerkCount = 11;
    static constexpr std::size_t kChoiceCount = 3;
    // A choice slot that holds no perk (every perk is at its most picks).
    static constexpr int kNoPerk = -1;

    // Current benefit of each perk (single precision).
    std::array<float, kPerkCount> perkBenefit{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f,
                                              1.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    // Picks of each perk in this run; saved.
    std::array<int, kPerkCount> perkCount{};
    // Most picks of each perk.
    std::array<int, kPerkCount> perkMaxPickCount{100, 15, 3, 3, 3, 10, 100, 10, 100, 3, 100};
    // Milestones reached in this run; saved.
    int perkTier = 0;
    // Rewards earned and not yet spent; saved.
    int perkRewardsAvailable = 0;
    // The three perks on offer; saved.
    std::array<int, kChoiceCount> perksAvailableInt{};

    // The perk window (scene).
    Window* perkPanel = nullptr;

    // Draws three different perks whose pick count is below their most picks as the offered choices.
    // When fewer than three are eligible, the eligible ones are offered and the other slots hold kNoPerk.
    void GeneratePerkChoices();

    // Level advance: awards the perk milestones reached; called at the end of every level advance.
    // The milestones follow with the perk rules.
    void PerkTierCheck();

private:
    bool IsEligible(int perk) const;
};

}  // namespace game
