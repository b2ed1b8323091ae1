// The trusted date and the mission week of Missions: RealDate, the weekly state check (which also rebuilds
// the catalogue and draws for the slots that came due) and the layout of a new week's unlock slots.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "goals/Missions.h"
#include "online/TournamentManager.h"

namespace game {

namespace {

// Days from a day of the week to the Sunday that ends its mission week, and back to the Monday that
// begins it (Sunday 0, Monday 1, ..., Saturday 6).
int DaysToSunday(engine::DayOfWeek day) {
    return (7 - static_cast<int>(day)) % 7;
}

int DaysSinceMonday(engine::DayOfWeek day) {
    return (static_cast<int>(day) + 6) % 7;
}

}  // namespace

engine::DateTime Missions::RealDate() const {
    assert(tournament != nullptr && "Missions needs its tournament reference");
    const engine::DateTime snapshot = tournament->serverTimeSnapshot;
    const engine::TimeSpan elapsed = GetEngine().GetClock().Now() - LogedLocalDate;
    const std::int64_t ticks =
        std::clamp<std::int64_t>(snapshot.Ticks() + elapsed.Ticks(), 0, engine::DateTime::kMaxTicks);
    return engine::DateTime(ticks, snapshot.Kind());
}

void Missions::SetMissionsState() {
    if (!ServerTimeKnown()) {
        return;
    }
    if (RealDate().Date() > NextResetDate.Date()) {
        MissionsCompleteThisWeek = 0;
        SkillpointsRewardsColected.fill(false);
        PossibleMissions = {};
        MissionsInPanel = {};
        ReceivedMissions = {};
        UpdateDates();
    }
    AddPossibleMissions();
    AddNewMission();
}

void Missions::UpdateDates() {
    const engine::DateTime now = RealDate();
    NextResetDate = now.AddDays(DaysToSunday(now.DayOfWeek()));
    const engine::DateTime monday = now.AddDays(-DaysSinceMonday(now.DayOfWeek()));
    const engine::DateTime weekStart(monday.Year(), monday.Month(), monday.Day(), 0, 0, 0);
    for (std::size_t slot = 0; slot < kUsedWeekSlots; ++slot) {
        TimeMissionsOfWeek[slot] = weekStart.AddMinutes(static_cast<double>(slot) * kSlotMinutes);
        UnlockMissionsOfWeek[slot] = false;
    }
}

}  // namespace game
