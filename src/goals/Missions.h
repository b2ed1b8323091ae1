// Missions: the weekly missions: a board of at most six missions that count numbered game events from the
// first prestige on, the week's completed count and chest rewards, and the week's unlock slots. One per
// scene, created with it; reporters reach it through their `missions` scene reference. Progress amounts are
// the events' own units; the dates are trusted local date-times of the mission week.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "goals/GameEventNumbers.h"
#include "goals/GameEventReportCheck.h"
#include "goals/Mission.h"

namespace engine {
class GameObject;
}

namespace game {

class Prestige;

class Missions : public engine::ComponentOf<Missions> {
public:
    static constexpr std::size_t kBoardSize = 6;
    static constexpr std::size_t kWeekSlots = 53;
    static constexpr std::size_t kChestRewards = 5;

    // The weekly event sink. Ignores (and logs once per number and fault) an amount that is not a finite
    // number above 0 and a number outside 1-103. Nothing before the first prestige. Otherwise the first
    // incomplete board entry with this number, among the first six, gains `Progress`; reaching its goal sets
    // the progress to the goal (the excess is dropped), completes it, counts it for the week and lights the
    // missions button's notification dot. A number with no incomplete entry changes nothing. Allocates
    // nothing.
    void AddMissionProgress(int MissionNumber, double Progress);

    // Scene references.
    Prestige* prestige = nullptr;
    engine::GameObject* MissionsButtonNotification = nullptr;  // the missions button's notification dot

    // Saved state.
    int MissionsCompleteThisWeek = 0;
    std::array<bool, kChestRewards> SkillpointsRewardsColected{};   // the week's chest rewards taken
    engine::DateTime LastLoguin;                                    // last opening of the missions panel
    engine::DateTime NextResetDate;                                 // next weekly reset
    std::array<engine::DateTime, kWeekSlots> TimeMissionsOfWeek{};  // unlock time of each weekly slot
    std::array<bool, kWeekSlots> UnlockMissionsOfWeek{};            // the slot has been spent
    std::vector<int> ReceivedMissions;     // mission numbers already given since the history was cleared
    std::vector<Mission> MissionsInPanel;  // the board, in draw order
    double GemsEarnedFromMissions = 0.0;
    double SkillpointsEarnedFromMissions = 0.0;

private:
    GameEventReportCheck reportCheck_{"Weekly missions", kFirstMissionNumber, kLastMissionNumber};
};

}  // namespace game
