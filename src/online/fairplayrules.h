// The fair-play rules of the backend statistics push: how fast a balance may grow, by the age of the game
// in days, for a player without the matching purchase. Within a group the first rule that matches
// applies; the groups are independent. Read by BackendMisc::SetStats. Days are the device's local days
// since the game was started.
#pragma once

#include <array>
#include <limits>
#include <string_view>

namespace game::fair_play {

struct Rule {
    double above;      // the balance must be greater than this
    double daysBelow;  // and the game younger than this many days
    int passesBelow;   // and fewer premium passes bought than this (power-map points only)
    std::string_view text;
};

inline constexpr int kAnyPasses = std::numeric_limits<int>::max();

// The best world value, for a player who watched few ads and has not bought ad removal.
inline constexpr double kWorldValueAbove = 1e52;
inline constexpr int kWorldValueMostAdsWatched = 49;
inline constexpr double kWorldValueDaysBelow = 30.0;
inline constexpr std::string_view kWorldValueText = "Cheated: By highest world value condition 1!";

// Gems, unless the starter, epic or discounted starter pack is owned.
inline constexpr std::array kGemRules{
    Rule{4000.0, 30.0, kAnyPasses, "Cheated: By gems condition 1!"},
    Rule{30000.0, 180.0, kAnyPasses, "Cheated: By gems condition 2!"},
    Rule{50000.0, 360.0, kAnyPasses, "Cheated: By gems condition 3!"},
    Rule{80000.0, 720.0, kAnyPasses, "Cheated: By gems condition 4!"},
};

// Skill points, unless a skill-point pack was ever bought.
inline constexpr std::array kSkillPointRules{
    Rule{800.0, 30.0, kAnyPasses, "Cheated: By skillpoints condition 1!"},
    Rule{4800.0, 180.0, kAnyPasses, "Cheated: By skillpoints condition 2!"},
    Rule{10000.0, 360.0, kAnyPasses, "Cheated: By skillpoints condition 3!"},
    Rule{25000.0, 720.0, kAnyPasses, "Cheated: By skillpoints condition 4!"},
};

// Prestige points, unless the prestige pack is owned.
inline constexpr std::array kPrestigePointRules{
    Rule{20000.0, 30.0, kAnyPasses, "Cheated: By prestige points condition 1!"},
    Rule{1000000.0, 180.0, kAnyPasses, "Cheated: By prestige points condition 1!"},
};

// Power-map points, against the premium passes bought.
inline constexpr std::array kPowerMapPointRules{
    Rule{30.0, 30.0, 1, "Cheated: By power map points condition 1!"},
    Rule{500.0, 180.0, 4, "Cheated: By power map points condition 2!"},
    Rule{1000.0, 360.0, 12, "Cheated: By power map points condition 3!"},
    Rule{2000.0, 720.0, 24, "Cheated: By power map points condition 4!"},
};

// Purchases to date (as the backend profile reports them) from which no flag stays set.
inline constexpr unsigned kExemptFromValueToDate = 1900;

}  // namespace game::fair_play
