// The challenge reward tiers: the run value that opens each tier (exclusive of the next tier's bound), the
// badges and gems a tier pays and its two world-value labels in the letter and the scientific form. Tier 0
// opens at any value; the next-tier figures of the last tier are 29 badges and 175 gems. Plain data.
#pragma once

#include <array>
#include <cstddef>

namespace game::challenge_tiers {

struct Tier {
    double from;  // lowest run value of the tier
    int badges;
    int gems;
    const char* label;                // the tier's lower bound, letter form
    const char* scientificLabel;      // the same bound, scientific form
    const char* nextLabel;            // the next tier's bound, letter form
    const char* nextScientificLabel;  // the next tier's bound, scientific form
};

inline constexpr std::size_t kTierCount = 29;
inline constexpr int kBeyondLastBadges = 29;
inline constexpr int kBeyondLastGems = 175;

inline constexpr std::array<Tier, kTierCount> kTiers{{
    {0.0, 0, 0, "$ 0", "$ 0", "$ 100 Mil", "$ 1E8"},
    {1e8, 1, 5, "$ 100 Mil", "$ 1E8", "$ 1 Bil", "$ 1E9"},
    {1e9, 2, 10, "$ 1 Bil", "$ 1E9", "$ 10 Bil", "$ 1E10"},
    {1e10, 3, 15, "$ 10 Bil", "$ 1E10", "$ 100 Bil", "$ 1E11"},
    {1e11, 4, 20, "$ 100 Bil", "$ 1E11", "$ 1 Tri", "$ 1E12"},
    {1e12, 5, 25, "$ 1 Tri", "$ 1E12", "$ 10 Tri", "$ 1E13"},
    {1e13, 6, 30, "$ 10 Tri", "$ 1E13", "$ 1 q ", "$ 1E15"},
    {1e15, 7, 40, "$ 1 q", "$ 1E15", "$ 100 q", "$ 1E17"},
    {1e17, 8, 50, "$ 100 q", "$ 1E17", "$ 10 Q", "$ 1E19"},
    {1e19, 9, 60, "$ 10 Q", "$ 1E19", "$ 1 s", "$ 1E21"},
    {1e21, 10, 70, "$ 1 s", "$ 1E21", "$ 100 s", "$ 1E23"},
    {1e23, 11, 80, "$ 100 s", "$ 1E23", "$ 10 S", "$ 1E25"},
    {1e25, 12, 90, "$ 10 S", "$ 1E25", "$ 10 O", "$ 1E28"},
    {1e28, 13, 100, "$ 10 O", "$ 1E28", "$ 10 N", "$ 1E31"},
    {1e31, 14, 110, "$ 10 N", "$ 1E31", "$ 10 D", "$ 1E34"},
    {1e34, 15, 120, "$ 10 D", "$ 1E34", "$ 10 aa", "$ 1E37"},
    {1e37, 16, 130, "$ 10 aa", "$ 1E37", "$ 10 ab", "$ 1E40"},
    {1e40, 17, 140, "$ 10 ab", "$ 1E40", "$ 10 ac", "$ 1E43"},
    {1e43, 18, 150, "$ 10 ac", "$ 1E43", "$ 10 ad", "$ 1E46"},
    {1e46, 19, 160, "$ 10 ad", "$ 1E46", "$ 10 ae", "$ 1E49"},
    {1e49, 20, 175, "$ 10 ae", "$ 1E49", "$ 10 af", "$ 1E52"},
    {1e52, 21, 175, "$ 10 af", "$ 1E52", "$ 10 ag", "$ 1E55"},
    {1e55, 22, 175, "$ 10 ag", "$ 1E55", "$ 10 ah", "$ 1E58"},
    {1e58, 23, 175, "$ 10 ah", "$ 1E58", "$ 100 ai", "$ 1E62"},
    {1e62, 24, 175, "$ 100 ai", "$ 1E62", "$ 1 ak", "$ 1E66"},
    {1e66, 25, 175, "$ 1 ak", "$ 1E66", "$ 10 al", "$ 1E70"},
    {1e70, 26, 175, "$ 10 al", "$ 1E70", "$ 100 am", "$ 1E74"},
    {1e74, 27, 175, "$ 100 am", "$ 1E74", "$ 1 ao", "$ 1E78"},
    {1e78, 28, 175, "$ 1 ao (Max)", "$ 1E78", "$ Max", "$ Max"},
}};

}  // namespace game::challenge_tiers
