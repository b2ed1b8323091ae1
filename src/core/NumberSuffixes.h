// The letter suffixes of the big-number formatter (Converter): each threshold is an exact power of ten and
// every step is x 1000, from "K" at 1e3 to "av" at 1e99. Kept in ascending order.
#pragma once

#include <array>
#include <string_view>

namespace game {

struct NumberSuffix {
    double threshold;
    std::string_view suffix;
};

inline constexpr std::array<NumberSuffix, 33> kNumberSuffixes{{
    {1e3, "K"},   {1e6, "M"},   {1e9, "B"},   {1e12, "T"},  {1e15, "q"},  {1e18, "Q"},  {1e21, "s"},
    {1e24, "S"},  {1e27, "O"},  {1e30, "N"},  {1e33, "D"},  {1e36, "aa"}, {1e39, "ab"}, {1e42, "ac"},
    {1e45, "ad"}, {1e48, "ae"}, {1e51, "af"}, {1e54, "ag"}, {1e57, "ah"}, {1e60, "ai"}, {1e63, "aj"},
    {1e66, "ak"}, {1e69, "al"}, {1e72, "am"}, {1e75, "an"}, {1e78, "ao"}, {1e81, "ap"}, {1e84, "aq"},
    {1e87, "ar"}, {1e90, "as"}, {1e93, "at"}, {1e96, "au"}, {1e99, "av"},
}};

// From 1e101 up every number is written in scientific notation, whatever the setting.
inline constexpr double kScientificFrom = 1e101;

}  // namespace game
