// Missions: the weekly missions: a board of at most six missions that count numbered game events from the
// first prestige on, the week's completed count and chest rewards, and the week's unlock slots. One per
// scene, created with it; reporters reach it through their `missions` scene reference. Progress amounts are
// the events' own units.
//
// It also keeps the game's trusted date, RealDate: the server time the tournament manager took at its last
// answer (UTC, without a kind mark), moved on by the device time counted since this object started. The
// calendar features (the mission week, the season pass, challenges, the daily gift, the skill-point sale)
// read it, once the server time has arrived. The mission week runs from Monday 00:00 to the end of Sunday
// in that date and has 42 unlock slots 4 hours apart.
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
class TournamentManager;

class Missions : public engine::ComponentOf<Missions> {
public:
    static constexpr std::size_t kBoardSize = 6;
    static constexpr std::size_t kWeekSlots = 53;
    static constexpr std::size_t kChestRewards = 5;
    // Slots of a week in use (of kWeekSlots) and the time between two of them.
    static constexpr std::size_t kUsedWeekSlots = 42;
    static constexpr double kSlotMinutes = 240.0;

    // Start handler: takes the device's local time from which RealDate counts.
    void Start() override;

    // Trusted date ----------------------------------------------------------------------------------------
    // The server time snapshot plus the device time elapsed since Start, computed afresh at every call.
    // Meaningless until the server time has arrived (callers check `serverTimeUpdated`); held inside the
    // date range when a device clock moved back before a snapshot at the start of the range.
    engine::DateTime RealDate() const;
    // The weekly state check: nothing until the server time has arrived; a trusted day past the day of
    // NextResetDate starts a new week (the board, the history, the chests and the week's count cleared,
    // then UpdateDates).
    void SetMissionsState();
    // Lays out the week of RealDate: NextResetDate on its Sunday at RealDate's time of day, slot 0 on its
    // Monday at 00:00 and slot k 4 hours later than slot k - 1, slots 0-41 not spent. Entries 42-52 are
    // left alone.
    void UpdateDates();

    // The weekly event sink. Ignores (and logs once per number and fault) an amount that is not a finite
    // number above 0 and a number outside 1-103. Nothing before the first prestige. Otherwise the first
    // incomplete board entry with this number, among the first six, gains `Progress`; reaching its goal sets
    // the progress to the goal (the excess is dropped), completes it, counts it for the week and lights the
    // missions button's notification dot. A number with no incomplete entry changes nothing. Allocates
    // nothing.
    void AddMissionProgress(int MissionNumber, double Progress);

    // Scene references.
    Prestige* prestige = nullptr;
    TournamentManager* tournament = nullptr;                   // the trusted server clock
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

    // Per scene.
    engine::DateTime LogedLocalDate;        // device local time at Start
    std::vector<Mission> PossibleMissions;  // the offer pool of the last catalogue build

private:
    GameEventReportCheck reportCheck_{"Weekly missions", kFirstMissionNumber, kLastMissionNumber};
};

}  // namespace game
