// Pass: the season pass: the running season, its drawn and unlocked missions, which count numbered game
// events, the pass points of the 20 tiers and the rewards claimed. One per scene, created with it;
// reporters reach it through their `pass` scene reference. Amounts are the events' own units; the last
// login day is a trusted local date.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "goals/GameEventNumbers.h"
#include "goals/GameEventReportCheck.h"
#include "goals/PassMission.h"

namespace game {

class Pass : public engine::ComponentOf<Pass> {
public:
    static constexpr std::size_t kTiers = 20;

    // The pass event sink. Ignores (and logs once per number and fault) an amount that is not a finite
    // number above 0 and a number outside 0-80. Nothing while no season runs (`EventActive` false).
    // Otherwise the first unlocked mission with this number fills its three stages in order: each
    // stage takes what it lacks and hands the rest to the next; what is left after stage 3 is dropped.
    void AddPassMissionProgress(int MissionNumber, double ProgressValue);

    // A season is running or a season identifier is stored; set by the season check.
    bool EventActive = false;

    // Saved state.
    std::optional<std::string> CurrentEventName;       // the running season; absent is not the same as ""
    std::vector<PassMission> TotalMissionsOfThisPass;  // drawn, not yet unlocked, in draw order
    std::vector<PassMission> MissionsUnlocked;         // unlocked, in unlock order (window slot order)
    bool PremiumPassUnlocked = false;
    std::array<double, kTiers> PassPoints{};
    std::array<bool, kTiers> FreeRewardsClaimed{};
    std::array<bool, kTiers> PremiumRewardsClaimed{};
    engine::DateTime Pass_LastLoginDay;

private:
    GameEventReportCheck reportCheck_{"Season pass", kFirstPassNumber, kLastPassNumber};
};

}  // namespace game
