#include "goals/Missions.h"

#include <algorithm>
#include <cassert>

#include "engine/GameObject.h"
#include "progression/Prestige.h"

namespace game {

void Missions::AddMissionProgress(int MissionNumber, double Progress) {
    assert(prestige != nullptr && "Missions needs its prestige reference");
    if (!reportCheck_.Accept(MissionNumber, Progress) || prestige->prestigeCount < 1) {
        return;
    }
    const std::size_t entries = std::min(MissionsInPanel.size(), kBoardSize);
    for (std::size_t i = 0; i < entries; ++i) {
        Mission& mission = MissionsInPanel[i];
        if (mission.MissionNumber != MissionNumber || mission.Complete) {
            continue;
        }
        if (mission.ProgressValue + Progress >= mission.RequirementValue) {
            mission.ProgressValue = mission.RequirementValue;
            mission.Complete = true;
            ++MissionsCompleteThisWeek;
            if (MissionsButtonNotification != nullptr) {
                MissionsButtonNotification->SetActive(true);
            }
        } else {
            mission.ProgressValue += Progress;
        }
        return;
    }
}

}  // namespace game
