// Mission: one entry of the weekly mission board of Missions: which game event it counts, its goal and the
// progress made. A plain record, copied into and out of the save record. Amounts are the game events'
// own units (counts, cash, damage); no clock.
#pragma once

#include <string>

namespace game {

struct Mission {
    int MissionNumber = 0;          // the weekly event number it counts (1 to 103)
    std::string Title;              // English sentence naming the kind and its goal; never shown
    double RequirementValue = 0.0;  // the goal
    double ProgressValue = 0.0;     // progress; equal to the goal once complete
    bool Complete = false;          // goal reached
};

}  // namespace game
