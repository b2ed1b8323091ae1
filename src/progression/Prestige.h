// Prestige: the prestige manager: how many prestiges were made and the 19 badges bought with prestige
// points. `prestigeRewardBenefit` is the shared table of each badge's current benefit that the game core,
// the playfield and the interface read by index; a badge not owned holds its neutral value there (1 for a
// factor, 0 for an addition, 3 for badge 17). One scene instance, reached through the `prestige` field of
// Main and of the other managers. No clock of its own.
#pragma once

#include <array>
#include <cstddef>

#include "engine/Component.h"

namespace game {

class Window;

class Prestige : public engine::ComponentOf<Prestige> {
public:
    static constexpr std::size_t kBadgeCount = 19;
    // The saved per-badge arrays carry one spare entry.
    static constexpr std::size_t kBadgeSlots = 20;

    Prestige();

    // Prestiges performed; 0 during the first world. Saved.
    int prestigeCount = 0;
    // Current benefit of each badge (single precision), neutral while the badge is not owned.
    std::array<float, kBadgeCount> prestigeRewardBenefit{};
    // Level of each badge, 0 while not owned; saved.
    std::array<int, kBadgeSlots> prestigeRewardLevel{};
    // Badge owned; saved.
    std::array<bool, kBadgeSlots> prestigeRewardUnlockedBool{};
    // Prestige points earned; saved.
    int prestigePointsEarned = 0;
    // Number of owned badges, recounted from prestigeRewardUnlockedBool.
    int prestigeRewardsUnlocked = 0;

    // The prestige window (scene).
    Window* prestigePanel = nullptr;

    // After a load and a new game: recounts the owned badges and sets every benefit from the restored
    // levels (the neutral value for a badge not owned).
    void PrestigeInitialization();

    // The benefit of a badge at a level of 1 or more, or its neutral value for level 0 or below.
    static float BadgeBenefit(std::size_t badge, int level);
};

}  // namespace game
