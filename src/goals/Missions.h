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
//
// The board is filled from the catalogue (missioncatalogue.h), rebuilt from the player's progress at every
// state check; each slot that comes due draws one kind at random while the board has room. The missions
// window shows the board, pays 2 gems for each completed mission and the five weekly chests for 5, 10,
// 15, 20 and 25 completed missions. Routines, in game time: the state check every 60 s, the window's
// refresh every second while it is open, and one refresh a second after the server time has arrived.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "goals/GameEventNumbers.h"
#include "goals/GameEventReportCheck.h"
#include "goals/Mission.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BallData;
class Cards;
class Challenge;
class DailyGift;
class Prestige;
class SkillsManager;
class Sounds;
class TournamentManager;
class UIManager;
class Window;

class Missions : public engine::ComponentOf<Missions> {
public:
    static constexpr std::size_t kBoardSize = 6;
    static constexpr std::size_t kWeekSlots = 53;
    static constexpr std::size_t kChestRewards = 5;
    // Slots of a week in use (of kWeekSlots) and the time between two of them.
    static constexpr std::size_t kUsedWeekSlots = 42;
    static constexpr double kSlotMinutes = 240.0;
    static constexpr double kCheckSeconds = 60.0;   // the state check routine's period
    static constexpr double kRefreshSeconds = 1.0;  // the window's refresh routines' period
    static constexpr int kMissionRewardGems = 2;    // per claimed mission
    static constexpr int kMissionsPerChest = 5;     // chest i opens at 5 x (i + 1) completed missions

    // Start handler: takes the device's local time from which RealDate counts, shows or hides the
    // missions button and its dot, and starts the routines.
    void Start() override;

    // Trusted date ----------------------------------------------------------------------------------------
    // The server time snapshot plus the device time elapsed since Start, computed afresh at every call.
    // Meaningless until the server time has arrived (callers check `serverTimeUpdated`); held inside the
    // date range when a device clock moved back before a snapshot at the start of the range.
    engine::DateTime RealDate() const;
    // The weekly state check: nothing until the server time has arrived; a trusted day past the day of
    // NextResetDate starts a new week (the board, the history, the chests and the week's count cleared,
    // then UpdateDates); then the catalogue is rebuilt and the slots that came due draw.
    void SetMissionsState();
    // Lays out the week of RealDate: NextResetDate on its Sunday at RealDate's time of day, slot 0 on its
    // Monday at 00:00 and slot k 4 hours later than slot k - 1, slots 0-41 not spent. Entries 42-52 are
    // left alone.
    void UpdateDates();

    // Board and catalogue -----------------------------------------------------------------------------
    // Builds a new offer pool from the catalogue and the player's progress now; a pool of 5 kinds or
    // fewer clears the history and is built once more.
    void AddPossibleMissions();
    // For each slot 0-41 that has come due and is not spent: while the board holds 5 missions or fewer,
    // draws one kind from the pool at random onto the board and into the history; the slot is spent
    // either way. Nothing with an empty pool.
    void AddNewMission();
    // Whether the mission's kind has not been drawn since the history was last cleared.
    bool MissionIsNotRepeated(const Mission& mission) const;
    // The goal of a speed ("Speed") or power ("Power") upgrade kind from the levels bought for ball kind
    // `BallIndex`: 15 below 5 levels down to 1 below 96, else 0; 0 for any other text or kind.
    int GetBallUpgradeRequeriment(std::string_view Speed_or_Power, int BallIndex) const;

    // Missions window ---------------------------------------------------------------------------------
    // The missions button: toggles the window; an opening on a new trusted day counts that day's visit.
    void OpenMissionsPanel();
    void CloseMissionsPanel();
    // Claim button of board place MissionIndex (0-5): 2 gems for a completed entry, which leaves the
    // board. An index without an entry, or an entry not complete, pays nothing (logged).
    void GetMissionReward(int MissionIndex);
    // Chest button RewardIndex (0-4): pays the chest once it is reached and not yet taken this week; the
    // pop-up tells which of the three it was.
    void GetSkillpointsReward(int RewardIndex);
    void CloseSPRewardConfirm();
    void OpenInformationPanel();
    void CloseInformationPanel();
    // Shows the missions button exactly when the player has prestiged.
    void ShowOpenPanelButton();
    // Lights the button's dot exactly when a board entry or a reached chest waits to be taken.
    void SetNotificationImage();
    // The state check, then every text, mark and board place of the window.
    void UpdateUI();

    // The weekly event sink. Ignores (and logs once per number and fault) an amount that is not a finite
    // number above 0 and a number outside 1-103. Nothing before the first prestige. Otherwise the first
    // incomplete board entry with this number, among the first six, gains `Progress`; reaching its goal sets
    // the progress to the goal (the excess is dropped), completes it, counts it for the week and lights the
    // missions button's notification dot. A number with no incomplete entry changes nothing. Allocates
    // nothing.
    void AddMissionProgress(int MissionNumber, double Progress);

    // Chest rewards, by chest.
    std::array<int, kChestRewards> GemsRewards{10, 15, 20, 20, 25};
    std::array<int, kChestRewards> SkillpointsRewards{0, 0, 0, 4, 8};

    // Scene references.
    Prestige* prestige = nullptr;
    TournamentManager* tournament = nullptr;  // the trusted server clock
    Cards* cards = nullptr;
    BallData* ballData = nullptr;
    Challenge* challenge = nullptr;
    DailyGift* dailyGift = nullptr;
    UIManager* uiManager = nullptr;
    Sounds* sounds = nullptr;
    SkillsManager* skillsManager = nullptr;

    // The missions button and its dot.
    engine::GameObject* OpenPanelButton = nullptr;
    engine::GameObject* MissionsButtonNotification = nullptr;
    // The window.
    Window* MissionsPanel = nullptr;
    engine::Text* MissionsTitle = nullptr;
    engine::Text* WeeklyChallangeTitle = nullptr;
    engine::Text* MissionsCompletedText = nullptr;
    engine::Text* ChestsResetTimeText = nullptr;
    engine::Text* NewMissionsTimeText = nullptr;
    engine::Text* MissionLimitText = nullptr;
    engine::Text* OfflineText = nullptr;
    // Per chest.
    std::array<engine::Text*, kChestRewards> RequiredMissionsText{};
    std::array<engine::GameObject*, kChestRewards> CompleteImage{};
    std::array<engine::GameObject*, kChestRewards> CollectedImage{};
    // Per board place.
    std::array<engine::GameObject*, kBoardSize> MissionsListPanel{};
    std::array<engine::Text*, kBoardSize> TitleText{};
    std::array<engine::Text*, kBoardSize> ProgressionText{};
    std::array<engine::Slider*, kBoardSize> MissionProgressSlider{};
    std::array<engine::GameObject*, kBoardSize> GetRewardsButton{};
    // The chest pop-up.
    Window* SP_MissionsReward_Panel = nullptr;
    engine::Text* SP_RewardQuantity_Text = nullptr;
    engine::Text* Gems_RewardQuantity_Text = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* SkillpointsImage = nullptr;
    // The information window.
    Window* InformationWindow = nullptr;
    engine::Text* InformationTitle = nullptr;
    engine::Text* InformationDescription = nullptr;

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
    engine::Routine UpdateUI_FirstTime();
    engine::Routine UpdateUIPerSecond();
    engine::Routine CheckAvailableMissions();
    bool ServerTimeKnown() const;
    bool ChestReached(std::size_t chest) const;
    void PlayClick();
    void RefreshChests();
    void RefreshTimes();
    void RefreshBoard();

    GameEventReportCheck reportCheck_{"Weekly missions", kFirstMissionNumber, kLastMissionNumber};
};

}  // namespace game
