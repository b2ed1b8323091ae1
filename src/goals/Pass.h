// Pass: the season pass, a two-week goal track that opens from the fourth prestige. A built-in calendar of
// 24 seasons; while the trusted date lies inside one, the season's 21 pass missions (drawn when the player
// enters it, unlocked nine at once and two more on each of the next six days) count numbered game events,
// and their claimed stages fill 20 tiers of 50 pass points. Each tier pays a free reward and, once the
// premium track is bought for the season, a premium one; what was reached and not claimed is paid when
// the next season begins. One per scene, created with it; reporters reach it through their `pass` scene
// reference. Routines run in scaled game time: the season check every 3 s until the server time has
// arrived, then every 60 s; the window refresh every 1 s. Dates are trusted date-times (the server's UTC
// clock plus the device time since the missions manager started); points, rewards and event amounts are
// whole units of their own.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "goals/GameEventNumbers.h"
#include "goals/GameEventReportCheck.h"
#include "goals/PassMission.h"
#include "goals/PassMissionTable.h"
#include "goals/PassRewardTable.h"
#include "goals/PassReward_Class.h"

namespace engine {
class GameObject;
}

namespace game {

class BallData;
class Cards;
class Challenge;
class Main;
class Missions;
class PowerMap;
class Prestige;
class Sounds;
class Tickets;
class TournamentManager;
class UIManager;
class Window;

class Pass : public engine::ComponentOf<Pass> {
public:
    static constexpr std::size_t kTiers = kPassTierCount;
    static constexpr std::size_t kSeasons = kPassSeasonCount;
    static constexpr std::size_t kMissionsPerSeason = 21;
    static constexpr std::size_t kFirstUnlock = 9;
    static constexpr int kUnlockDays = 6;
    static constexpr std::size_t kMissionsPerDay = 2;
    static constexpr int kPrestigesToOpen = 4;
    static constexpr int kAdvanceGems = 50;
    static constexpr double kAdvanceNextTierPoints = 25.0;
    static constexpr float kFirstCheckSeconds = 3.0f;
    static constexpr float kCheckSeconds = 60.0f;
    static constexpr double kWindowRefreshSeconds = 1.0;
    // The pass points of a mission's stages 1, 2 and 3.
    static constexpr std::array<int, PassMission::kStages> kStagePassPoints{12, 17, 27};

    // Start: builds the calendar and the reward tables (the variant of the season that holds the trusted
    // date now), stops this object's routines, runs the season check once and begins the check and the
    // window routines.
    void Start() override;

    // Season -----------------------------------------------------------------------------------------------
    // The season check: shows the open-pass button while a season identifier is stored; once the server
    // time has arrived (and from then on every 60 s), enters the season that holds the trusted date when
    // the player has prestiged 4 times or more: a new season pays the old state's pending rewards, resets
    // the state, draws its missions and opens the window; the running one unlocks the missions due. The
    // first check of each trusted calendar day counts pass event 0.
    void CheckPassMethod();
    // The season-check routine (3 s until the server time has arrived, then 60 s).
    engine::Routine CheckPassStatus();

    // Tiers and rewards ------------------------------------------------------------------------------------
    // Pays every reached, unclaimed reward of the current state at once (premium ones only while the
    // premium track is unlocked) and shows the totals.
    void GetPendingRewards();
    // Adds pass points to the tiers in order, the excess of a filled tier going on to the next; points
    // beyond tier 20 are lost.
    void AddPassPoints(double PassPointsValue);
    // Pays the free (premium) reward of tier `RewardIndex` 0-19 and marks it claimed; the premium one only
    // while the premium track is unlocked. The buttons offer only reached, unclaimed tiers; an index
    // outside 0-19 is refused with a log line.
    void GetFreeReward(int RewardIndex);
    void GetPremiumReward(int RewardIndex);
    // Keeps the tier chosen for an advance and opens the advance confirmation.
    void AdvancePass_Button(int RewardThatWillRelease);
    // Fills the tiers up to the chosen one, gives the next one 25 points and takes 50 gems. The yes button
    // is interactable only with 50 gems; a chosen tier outside 0-18 is refused with a log line.
    void AdvancePass();
    // Unlocks the premium track until the next season begins (bought in the store).
    void BuyPremuimPass();

    // Missions ---------------------------------------------------------------------------------------------
    // Computes the difficulty values from the player's progress (cards bought, packs, prestiges, challenge
    // badges).
    void CalculateDifficulty();
    // Computes the difficulty and replaces TotalMissionsOfThisPass with 21 different kinds drawn at random
    // from those whose condition holds.
    void GetTotalPeriodMissions();
    // Moves the missions that are due in season `EventIndex` from the drawn to the unlocked list: nine at
    // once, then two more for each day since the season's start (up to 21). Whenever the drawn list runs
    // out before a move, a fresh set is drawn first. Nothing before the server time has arrived.
    void CheckUnlockNewMissions(int EventIndex);
    // The pass event sink. Ignores (and logs once per number and fault) an amount that is not a finite
    // number above 0 and a number outside 0-80. Nothing while no season runs (`EventActive` false).
    // Otherwise the first unlocked mission with this number fills its three stages in order: each
    // stage takes what it lacks and hands the rest to the next; what is left after stage 3 is dropped.
    void AddPassMissionProgress(int MissionNumber, double ProgressValue);
    // Pays the stage that the slot's claim button offers (PassPointsReward: 12, 17 or 27 points for
    // stage 1, 2 or 3) and marks it claimed; any other value pays nothing.
    void GetPassPointsReward(int MissionIndex);

    // Window hooks -----------------------------------------------------------------------------------------
    // The pass window's side of the pass: these show what the pass did; the window's tabs, tier rows,
    // mission rows and confirmation groups are drawn by their own refreshes.
    void PassPanel_Open();
    // Shows the open-pass button while a season runs or is stored, hides it otherwise.
    void NotificationsUpdate(bool eventActive);
    void UpdatePassUI();
    void UpdateRewards_SubPanel();
    // Writes into each slot the pass points of its mission's first unclaimed stage (0 when none).
    void UpdateMissions_SubPanel();
    void RewardsConfirmationPanel_Open(int gemsValue, int skillpointsValue, int ticketsValue,
                                       int powerMapPointsValue, const std::array<int, 9>& ticketKinds);
    void AdvancePassWindow_Open();
    void AdvancePassWindow_Close();
    engine::Routine UpdatePassWindow();

    // Scene references.
    Main* main = nullptr;
    Missions* missions = nullptr;  // the trusted date
    TournamentManager* tournamentManager = nullptr;
    Prestige* prestige = nullptr;
    Tickets* tickets = nullptr;
    PowerMap* powerMap = nullptr;
    Cards* cards = nullptr;
    Challenge* challenge = nullptr;
    BallData* ballData = nullptr;
    UIManager* uIManager = nullptr;
    Sounds* sounds = nullptr;
    Window* Pass_Window = nullptr;                          // none until the window is built
    Window* RewardsConfirmation_Window = nullptr;           // none until the window is built
    Window* AdvancePassConfirmationPanel_Window = nullptr;  // none until the window is built
    engine::GameObject* OpenPassButton = nullptr;           // the main screen's open-pass button

    // Built at start.
    std::array<std::string, kSeasons> EventsNames;
    std::array<engine::DateTime, kSeasons> EventsStartDates{};
    std::array<engine::DateTime, kSeasons> EventsEndDates{};
    std::vector<PassReward_Class> FreeRewardsTypes;
    std::vector<PassReward_Class> PremiumRewardsTypes;
    std::array<int, kMissionsPerSeason> PassPointsReward{};

    // Running state.
    bool EventActive = false;  // a season is running or a season identifier is stored
    int CurrentEventIndex = 0;
    int RewardRelease = 0;
    float TimeToCheckMissions = kFirstCheckSeconds;
    engine::RoutineHandle CheckPass;
    engine::RoutineHandle PassWindowRoutine;

    // Difficulty values of the last draw.
    double Damage_Multiplier = 0.0;
    std::array<double, 12> DamageBall{};
    double LevelCleaning = 0.0;
    double CashFromAds = 0.0;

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
    // The trusted date of the weekly missions (meaningful once the server time has arrived).
    engine::DateTime RealDate() const;
    bool ServerTimeArrived() const;
    void BuildCalendar();
    void BuildRewardTables(bool laterVariant);
    // A fresh record of a catalogue kind with its goals from the current difficulty values.
    PassMission NewMission(const PassMissionKind& kind) const;
    bool TakesPartInDraw(const PassMissionKind& kind) const;
    float CardBenefit(int card) const;
    // Moves the first drawn mission to the unlocked list, drawing a fresh set first when none is left.
    void UnlockNextMission();
    // Pays one reward and claims it, or refuses an index outside the track.
    void ClaimReward(const std::vector<PassReward_Class>& track, std::array<bool, kTiers>& claimed,
                     int RewardIndex);
    void PayGems(int gems);

    GameEventReportCheck reportCheck_{"Season pass", kFirstPassNumber, kLastPassNumber};
};

}  // namespace game
