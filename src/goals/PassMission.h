// PassMission: one season-pass mission of Pass: the pass event it counts and its three stages, each with
// a goal, the progress made and whether its pass points were claimed. A plain record, copied into and out
// of the save record. Amounts are the game events' own units; no clock.
#pragma once

#include <array>
#include <cstddef>

namespace game {

struct PassMission {
    static constexpr std::size_t kStages = 3;

    int MissionNumber = 0;  // the pass event number it counts (0 to 80)
    int TranslationID = 0;  // localization term of the title
    std::array<bool, kStages> RewardClaimed{};
    std::array<double, kStages> Progress{};
    std::array<double, kStages> Value{};  // goal of each stage
};

}  // namespace game
