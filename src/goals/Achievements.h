// Achievements: the ten lifetime goals with ten levels each (bricks destroyed by colour, speed and power
// levels bought, stages cleared, cash earned, prestiges, cards bought, challenge badges). Game events add
// progress through UpdateAchievement; the list is saved with the save record and repaired at start.
// The object survives scene reloads: the first one created records itself in Instance() and is kept, a
// later copy (the reloaded scene's) destroys its own object when it is created. No clock; amounts are the
// events' own units.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "goals/Achievement.h"
#include "goals/GameEventNumbers.h"
#include "goals/GameEventReportCheck.h"

namespace game {

class Window;

class Achievements : public engine::ComponentOf<Achievements> {
public:
    // The surviving object; null before the first one is created.
    static Achievements* Instance() { return instance_.Get(); }

    // Creation handler: keeps the first instance, destroys later copies.
    void Awake() override;

    // The event sink. Ignores (and logs once per index and fault) an amount that is not a finite number
    // above 0 and an index outside 0-9. Otherwise adds `ProgressValue` to the current level of achievement
    // `AchievIndex`, completing as many levels as the amount fills and carrying the rest into the next; after
    // the tenth level the rest is dropped. An index outside the list is ignored with a warning. Refreshes the
    // achievement badges when a level completed. Allocates nothing on the normal path.
    void UpdateAchievement(double ProgressValue, int AchievIndex);

    // Fresh records of the first built-in list (achievements 0-7) and of the second (8 and 9).
    static std::vector<Achievement> GetAchievements_V_2_1_31();
    static std::vector<Achievement> GetAchievements_V_2_1_69();
    // Append a fresh first or second list to AchievementsList.
    void AddAchievements_V_2_1_31();
    void AddAchievements_V_2_1_69();

    // Start-up repairs. FixBugs marks complete every level of achievements 0-7 whose progress reaches its
    // threshold. ChangeCashMissionValues resets the thresholds of an unfinished cash achievement whose first
    // threshold is above 1e8 to 1e8, 1e11 .. 1e35 and completes the levels its progress already reaches.
    void FixBugs();
    void ChangeCashMissionValues();

    // The achievements window (scene).
    Window* AchievementsWindow = nullptr;

    // Saved state.
    std::vector<Achievement> AchievementsList;  // index = AchievementNumber
    int GemsEarnedFromAchievements = 0;

private:
    inline static engine::Ref<Achievements> instance_;
    GameEventReportCheck reportCheck_{"Achievements", kFirstAchievementIndex, kLastAchievementIndex};
};

}  // namespace game
