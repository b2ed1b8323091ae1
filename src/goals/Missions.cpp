/*
 * Starts the timed refresh and state-check routines of the weekly missions and books reported game
 * events on the board. The routines run on their own timers, while reporters call
 * AddMissionProgress, which updates the board entry, the week's count and the dot at once but does
 * not redraw the window; an open window shows the gain at its next refresh.
 */
#include "goals/Missions.h"

#include <algorithm>
#include <cassert>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "online/TournamentManager.h"
#include "progression/Prestige.h"
#include "ui/widgetstate.h"

namespace game {

void Missions::Start() {
    // Taken before the routines start, because RealDate counts the elapsed device time from this
    // moment.
    LogedLocalDate = GetEngine().GetClock().Now();
    ShowOpenPanelButton();
    StartRoutine("UpdateUI_FirstTime", UpdateUI_FirstTime());
    StartRoutine("UpdateUIPerSecond", UpdateUIPerSecond());
    SetNotificationImage();
    StartRoutine("CheckAvailableMissions", CheckAvailableMissions());
}

engine::Routine Missions::UpdateUI_FirstTime() {
    for (;;) {
        co_await engine::Wait(kRefreshSeconds);
        if (ServerTimeKnown()) {
            UpdateUI();
            co_return;
        }
    }
}

engine::Routine Missions::UpdateUIPerSecond() {
    for (;;) {
        co_await engine::Wait(kRefreshSeconds);
        if (widget_state::IsOpen(MissionsPanel)) {
            UpdateUI();
        }
    }
}

engine::Routine Missions::CheckAvailableMissions() {
    for (;;) {
        co_await engine::Wait(kCheckSeconds);
        SetMissionsState();
    }
}

bool Missions::ServerTimeKnown() const {
    return tournament != nullptr && tournament->serverTimeUpdated;
}

void Missions::AddMissionProgress(int MissionNumber, double Progress) {
    assert(prestige != nullptr && "Missions needs its prestige reference");
    // Accept comes first, so a faulty report is logged even before the first prestige, when valid
    // ones are dropped silently.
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
            // With 8 of 10 done, a report of 5 ends at 10, not 13.
            mission.ProgressValue = mission.RequirementValue;
            mission.Complete = true;
            ++MissionsCompleteThisWeek;
            if (MissionsButtonNotification != nullptr) {
                MissionsButtonNotification->SetActive(true);
            }
        } else {
            mission.ProgressValue += Progress;
        }
        // One report feeds one entry; a second entry with the same number gains nothing until this
        // one is complete.
        return;
    }
}

}  // namespace game
