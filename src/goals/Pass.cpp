#include "goals/Pass.h"

namespace game {

void Pass::AddPassMissionProgress(int MissionNumber, double ProgressValue) {
    if (!reportCheck_.Accept(MissionNumber, ProgressValue) || !EventActive) {
        return;
    }
    for (PassMission& mission : MissionsUnlocked) {
        if (mission.MissionNumber != MissionNumber) {
            continue;
        }
        double amount = ProgressValue;
        for (std::size_t stage = 0; stage < PassMission::kStages && amount > 0.0; ++stage) {
            if (mission.Progress[stage] + amount <= mission.Value[stage]) {
                mission.Progress[stage] += amount;
                return;
            }
            amount -= mission.Value[stage] - mission.Progress[stage];
            mission.Progress[stage] = mission.Value[stage];
        }
        return;
    }
}

}  // namespace game
