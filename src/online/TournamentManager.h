// TournamentManager: the twice-weekly tournaments in four leagues: whether the player is in one, the
// joined tournament's saved state, withdrawing, the window that tells the player the device clock was
// moved back, and the trusted server clock. One per scene, recreated by every reload; reached through the
// static `instance` or a scene reference. `tournamentEndTime` and `lastTimeJoinedDate` are UTC
// date-times.
//
// The server clock: once the realtime-database manager has started, the server function "serverTime"
// (Unix milliseconds) is asked once, retried 3 s of game time after each failure until an answer
// arrives; the answer's offset from the device's UTC clock is kept, and ServerTime reads the device's UTC
// clock minus it. Nothing of it is saved: every scene starts over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "online/TournamentLeaderboardEntry.h"
#include "online/TournamentPrizeEntry.h"
#include "sdk/DataSnapshot.h"
#include "sdk/DatabaseReference.h"
#include "sdk/DbValue.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace game {

class BackendMisc;
class Challenge;
class FunctionTask;
class LeaderboardListing;
class Main;
class Prestige;
class PrizeListingEntry;
class PromotionBar;
class RealtimeDbManager;
class SaveLoad;
class SkillsManager;
class Sounds;
class UIManager;
class Window;

class TournamentManager : public engine::ComponentOf<TournamentManager> {
public:
    static constexpr int kRetiredDescriptionTerm = 257;
    static constexpr const char* kUserNamePrefix = "User Name: ";
    static constexpr const char* kTournamentIDPrefix = "Tournament ID: ";
    static constexpr const char* kServerTimeFunction = "serverTime";
    static constexpr double kServerTimeRetrySeconds = 3.0;
    // The device clock counts as right within this many minutes of the server's (exclusive).
    static constexpr double kDeviceTimeToleranceMinutes = 90.0;

    // The scene's tournament manager; dead after the scene that made it was reloaded.
    inline static engine::Ref<TournamentManager> instance;

    TournamentManager() = default;
    // A copy (an instantiated template) starts without the load subscription.
    TournamentManager(const TournamentManager& other) = default;

    // Creation handler: records `instance`, subscribes AfterLoad to the save manager's OnLoad, takes
    // `realtimeDb` from the realtime-database manager's `instance` and subscribes OnRealtimeDbStart to its
    // start.
    void Awake() override;
    // Before the first frame: builds NameFilter.
    void Start() override;
    // Runs once per scene, after the first load: unsubscribes itself from OnLoad, drops a prize that can no
    // longer be claimed, builds the prize tables, begins the finish routine, shows the league and begins
    // the button routine.
    void AfterLoad();

    // Withdraws the player from the running tournament: click sound; then, only while the player is in a
    // tournament, has a name and the realtime database is connected, hides the confirmation, shows the
    // withdrawn text in red, records the joined opening as retired and makes the retire button unclickable.
    void Retire();
    // The name shown and sent for the player: the chosen name unless support banned it, else the backend
    // account id; "" when there is neither.
    std::string GetPlayerName() const;

    // Server clock ----------------------------------------------------------------------------------------
    // Device UTC now minus `serverTimeDiff`: the device's UTC time until an answer, after a failure and
    // for a player whom support whitelisted.
    engine::DateTime ServerTime() const;
    // Handler of the realtime-database manager's start: takes its root `reference`, then asks the server
    // time with the leagues information to load after it.
    void OnRealtimeDbStart();
    // Asks "serverTime" once. On success the clock is committed and then `callback` runs in its own error
    // guard, so a failing callback neither undoes the answer nor brings a retry. On failure
    // `callbackIfFaulted` runs and a new attempt, which runs `callback` when it succeeds, follows in 3 s.
    void UpdateServerTime(std::function<void()> callback, std::function<void()> callbackIfFaulted);
    // Whether device UTC now lies within 90 minutes of `serverTimeSnapshot`.
    bool IsDeviceTimeCorrect() const;
    // Schedule and leagues information ------------------------------------------------------------------
    // Reads "Leagues Info" once and applies it; an unreadable or failed read tries again 3 s later.
    void LoadLeaguesInfo();
    // Handler of the watch on "Leagues Info/open": takes the value, then reads "globalID" and "openTime".
    void OnTournamentOpenChanged(const sdk::DbValue& value);
    // Calendar rules, on the server clock (UTC weekdays) and the device's UTC clock.
    bool IsTournamentDay() const;
    engine::DateTime NextTournamentTime() const;
    bool TournamentFinishedTime() const;
    bool TournamentInTimeToClaim() const;
    bool TournamentInTimeToWait() const;
    bool OpenToJoin() const;
    bool Retired() const { return retiredID == currentGlobalID; }
    static std::string GetLeaguePath(int league);
    static std::string GetLeagueName(int league);
    // The button rule: recomputes showTournamentButton, joinAvailability and joinTournamentErrorString.
    void CheckTournamentButton();

    // Joining ---------------------------------------------------------------------------------------------
    // Asks "joinTournament" and, once the whole answer reads, performs the prestige (double for 50 gems
    // when `doublePrestige`). Refusals, empty answers and failures show `joinMessage` and go back to the
    // start view; the double choice is cleared on every outcome.
    void JoinTournament(bool doublePrestige);
    bool Joining() const { return joining_; }
    // Handler of the start view's join control: shows the prestige confirmation.
    void StartTournament();
    // Confirmation handlers: hide the prestige sub-panels, show the progress view and join.
    void PrestigeForTournamentConfirmed();
    void PrestigeForTournamentCancelled();
    void DoublePrestigePanelOpen();
    void DoublePrestige();
    void DoublePrestigePanelClose();
    // Writes "name" and "level" of the player's node in one update, unless the tournament ended more than
    // two days ago, the player has no name yet or the database is not connected. Nobody waits for it.
    void UpdateLevel(double level);
    void OnRetireClicked();
    void RetireConfirmed();
    void RetireCancelled();
    // The name window: the typed name is checked (3 to 16 characters, no underscore, nothing of
    // NameFilter, not banned) and taken, or the last failing check's message is shown.
    void NameChangePanelOpen();
    void NameChangePanelClose();
    void NameChange();
    // Brings the start view's join controls, reason and warnings up to the button rule and the last join.
    void RefreshTournamentPanel();

    // Standings, prizes and leagues ---------------------------------------------------------------------
    using LeaderboardAction = std::function<void(const std::vector<TournamentLeaderboardEntry>&, bool)>;
    // Reads the tournament's players ordered by level and hands the standings to OnLeaderboardUpdated
    // (or `action`); `forResult` picks the finished view's rows over the progress view's.
    void GetTournamentLeaderboard(bool forResult);
    void GetTournamentLeaderboard(LeaderboardAction action, bool forResult);
    void OnLeaderboardUpdated(const std::vector<TournamentLeaderboardEntry>& list, bool forResult);
    // Rebuilds `container`'s rows with the promotion and demotion dividers, the prize rows and the note.
    void UpdateLeaderboard(engine::GameObject* container,
                           const std::vector<TournamentLeaderboardEntry>& list);
    // The bracket of `rank` in the player's league table; -1 when none holds it.
    int GetCurrentPrizeIndex(int rank) const;
    static int GetPromotionRank(int league);
    static int GetDemotionRank(int league);
    // +1, 0 or -1: the league change that `rank` brings in `league`.
    static int GetLeaguePromotion(int rank, int league);
    // The player's league after the change `rank` brings, within Copper to Platinum.
    int CalculateNewLeague(int rank) const;
    // Applies the league change of `rank` and prepares the promotion window for when the badge star panel
    // closes.
    void LeaguePromotion(int rank);
    // Pays the waiting prize of `myPrizeIndex` (gems, skill points, badges) and applies the league change.
    void CollectTournamentPrize(bool updateGemUI);
    void ChallengeBadgeReward();
    // The countdown of the tournament window, on the server clock; never below zero.
    std::string GetTimeLeft() const;
    // Shows the league's sprite and name on the heads-up display.
    void SetCurrentLeague(int league);
    static std::string GetLeagueIcon(int league);
    void InitTournamentPrizes();
    // The prize table of leagues 1 to 3, the Copper table for any other value.
    const std::vector<TournamentPrizeEntry>& GetTournamentPrizeByLeagueID(int league) const;

    // Tournament window --------------------------------------------------------------------------------
    void TournamentPanelOpen();
    void TournamentPanelCloseClicked();
    // Closes the window (CloseAll calls it while the window is open).
    void TournamentPanelClose();
    void ShowTournamentFinished();
    void ViewAllPrizes();
    void SelectCopperLeague();
    void SelectSilverLeague();
    void SelectGoldLeague();
    void SelectPlatinumLeague();
    void UpdateSelectedPrizes();
    void PrestigeRewardPanelOpen();
    void PrestigeRewardPanelClose();
    void PrestigeRewardPanelUpdate();
    void PromotionPanelClose();
    void OpenPromotionOnChallengeRewardClose();

    bool serverTimeUpdated = false;
    engine::DateTime serverTimeSnapshot;  // UTC value without a kind mark; MinValue until the first attempt
    engine::TimeSpan serverTimeDiff;      // device UTC at the answer minus the server's time
    bool deviceTimeCorrect = false;
    // The realtime database's root once its client has started; none until then.
    std::optional<sdk::DatabaseReference> reference;
    engine::Ref<RealtimeDbManager> realtimeDb;

    static constexpr int kClientVersion = 398;
    static constexpr double kLeaguesInfoRetrySeconds = 3.0;
    static constexpr double kButtonFirstCheckSeconds = 2.0;
    static constexpr double kButtonCheckSeconds = 4.0;
    static constexpr int kDoublePrestigeGems = 50;
    static constexpr const char* kJoinFunction = "joinTournament";
    static constexpr const char* kLeaguesInfoPath = "Leagues Info";

    // Schedule state (not saved).
    std::optional<std::string> currentGlobalID;
    engine::DateTime lastOpenTime;  // MinValue until the leagues information arrives
    bool tournamentEnabled = false;
    bool tournamentInfoLoaded = false;
    bool tournamentOpenToJoin = false;
    int versionMin = 0;
    bool showTournamentButton = false;
    bool joinAvailability = false;
    std::string joinTournamentErrorString;
    // What the last join attempt ended with, shown in the start view; "" after a success.
    std::string joinMessage;
    // Raised whenever a join attempt ends (accepted or not), for the window to switch views.
    engine::Event<> OnJoinFinished;

    // The double prestige chosen in the tournament window for the next join; cleared when a join ends.
    bool doublePrestigeBool = false;

    // Joining and names (not saved).
    std::vector<std::string> NameFilter;  // built before the first frame

    // Standings state (not saved).
    int myPrizeIndex = -1;
    engine::DateTime tournamentLastUpdatedDate;  // device local time of the last standings result
    engine::TimeSpan timeSinceLastTournamentUpdate;
    float refreshLeaderboardInterval = 10.0f;  // seconds
    static constexpr double kMinTournamentRefreshSeconds = 300.0;
    static constexpr double kInfoRefreshSeconds = 20.0;
    static constexpr double kLongestTimeToEndHours = 36.0;
    std::string tournamentProgressNoteString;
    std::vector<TournamentPrizeEntry> copperTournamentPrizes;
    std::vector<TournamentPrizeEntry> silverTournamentPrizes;
    std::vector<TournamentPrizeEntry> goldTournamentPrizes;
    std::vector<TournamentPrizeEntry> platinumTournamentPrizes;

    // Tournament window state (not saved).
    int selectedLeagueID = -1;
    engine::GameObject* previousPanel = nullptr;
    std::vector<PrizeListingEntry*> allPrizesList;

    // Scene references.
    engine::GameObject* tournamentButton = nullptr;
    engine::GameObject* alertImageObject = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* leagueNameText = nullptr;
    engine::GameObject* tournamentStartPanel = nullptr;
    engine::GameObject* tournamentProgressPanel = nullptr;
    engine::GameObject* prestigeConfirmPanel = nullptr;
    engine::GameObject* prestigeRewardPanel = nullptr;
    engine::GameObject* doublePrestigePanel = nullptr;
    engine::Text* doublePrestigeRewardText = nullptr;
    engine::GameObject* tournamentAllPrizesPanel = nullptr;
    engine::GameObject* tournamentFinishedPanel = nullptr;
    Window* promotionPanel = nullptr;
    engine::Text* timeLeftText = nullptr;
    engine::Text* firstPrizeTournamentPointText = nullptr;
    engine::Text* firstPrizeGemText = nullptr;
    engine::Text* firstPrizeSkillPointsText = nullptr;
    engine::Text* startTournamentPanelUserNameText = nullptr;
    engine::Text* joinTournamentErrorText = nullptr;
    engine::GameObject* cheatTextObject = nullptr;
    engine::Button* tournamentPrestigeConfirmButton = nullptr;
    engine::Text* tournamentIDText = nullptr;
    engine::GameObject* tournamentLeaderboardContainer = nullptr;
    engine::GameObject* tournamentResultLeaderboardContainer = nullptr;
    LeaderboardListing* listingTemplate = nullptr;
    PromotionBar* promotionBarTemplate = nullptr;
    PrizeListingEntry* currentPrize = nullptr;
    PrizeListingEntry* nextPrize = nullptr;
    engine::Text* tournamentProgressNoteText = nullptr;
    engine::Text* tournamentRewardErrorText = nullptr;
    engine::Text* tournamentFinishedTitleText = nullptr;
    engine::Text* tournamentFisnihedDescriptionText = nullptr;
    PrizeListingEntry* rewardedPrize = nullptr;
    engine::GameObject* allPrizesContainer = nullptr;
    PrizeListingEntry* prizeListingTemplate = nullptr;
    engine::Button* copperLeagueButton = nullptr;
    engine::Button* silverLeagueButton = nullptr;
    engine::Button* goldLeagueButton = nullptr;
    engine::Button* platinumLeagueButton = nullptr;
    engine::Color selectedColor = engine::Color::White();
    engine::Text* prestigeRewardPanelWorldValueText = nullptr;
    engine::Text* prestigeRewardPanelBaseRewardText = nullptr;
    engine::Text* prestigeRewardPanelBonusText = nullptr;
    engine::Text* prestigeRewardPanelTotalRewardText = nullptr;
    engine::Button* prestigeRewardPanelDoublePrestigeButton = nullptr;
    engine::Text* promotionTitle = nullptr;
    engine::Text* promotionText = nullptr;
    engine::Image* promotionIcon = nullptr;
    engine::Text* promotionLeagueNameText = nullptr;
    Window* nameChangePanel = nullptr;
    engine::InputField* usernameText = nullptr;  // the name as typed
    engine::Text* nameErrorText = nullptr;
    UIManager* uiManager = nullptr;
    SkillsManager* skillsManager = nullptr;
    Window* tournamentPanel = nullptr;
    engine::Button* tournamentJoinButton = nullptr;
    Main* main = nullptr;
    Prestige* prestige = nullptr;
    Challenge* challenge = nullptr;
    SaveLoad* saveLoad = nullptr;
    BackendMisc* backendMisc = nullptr;
    Sounds* sounds = nullptr;
    Window* clockCheatPanel = nullptr;  // tells the player the device clock was moved back
    engine::GameObject* retireConfirmPanel = nullptr;
    engine::Text* tournamentProgressDescriptionText = nullptr;
    engine::Button* retireButton = nullptr;

    // Saved state.
    bool tournamentPlay = false;  // the player is in a tournament; saved as tournamentPlaying
    std::string tournamentID;
    std::string joinedGlobalID;
    std::string retiredID;
    std::optional<std::string> username = std::string();  // absent differs from ""
    int leagueID = 0;                                     // 0 Copper, 1 Silver, 2 Gold, 3 Platinum
    int myRank = -1;                                      // saved as tournamentRank; -1 none yet
    int tournamentsJoined = 0;
    int bestTournamentRank = 0;  // best final rank ever; 0 none
    int highestRankThisTournament = -1;
    engine::DateTime tournamentEndTime;
    engine::DateTime lastTimeJoinedDate;
    bool nameChangedFirstTimeBool = false;
    bool bannedFromChangingName = false;
    bool prizeAvailableNotClaimed = false;

private:
    void OnServerTimeAnswer(const sdk::DbValue& data, const std::function<void()>& callback,
                            const std::function<void()>& callbackIfFaulted);
    void ServerTimeFailed(const std::function<void()>& callback,
                          const std::function<void()>& callbackIfFaulted);
    engine::Routine TryAgainUpdateServerTime(std::function<void()> callback);
    void ApplyLeaguesInfo(const sdk::DbValue& info);
    engine::Routine TryToLoadAgain();
    engine::Routine TournamentButtonChecker();
    engine::Routine JoinRoutine(bool doublePrestige);
    engine::Routine UpdateLevelRoutine(double level);
    engine::Routine RefreshLeaderboardRoutine();
    engine::Routine CheckTournamentFinish();
    // The standings' node paths; none (with a warning) when an id is not a single database key.
    std::optional<std::string> PlayersPath() const;
    std::optional<std::string> PlayerNodePath() const;
    void ApplyLeaderboard(const sdk::ReadResult& result, const LeaderboardAction& action, bool forResult);
    // The note under the standings, with the support address; red while the device clock is wrong.
    void ShowProgressNote();
    engine::Routine TournamentPanelUpdateFunction();
    engine::Routine TournamentGetInfoFunction();
    engine::Routine PrestigeRewardPanelUpdateFunction();
    // The window's side of a join that ended: the progress view and its standings, or the start view
    // with the message.
    void OnJoinEnded();
    void ShowProgressDescription();
    // `currentPrize` with the bracket of `rank` and `nextPrize` with the next better one, each shown only
    // when there is such a bracket.
    void ShowPrizeRows(int rank);
    void SelectLeague(int league);
    // Ends a join attempt that changed nothing: the message, then back to the start view.
    void JoinFailed(const std::string& message);

    engine::Connection openWatch_;
    engine::Connection promotionWait_;  // OnStarPanelClose of the challenge, until the promotion window opens
    engine::Connection joinEndedSubscription_;  // OnJoinFinished, taken at the window's first opening
    bool joining_ = false;

    engine::Connection loadSubscription_;   // OnLoad of the save manager
    engine::Connection startSubscription_;  // OnStart of the realtime-database manager
};

}  // namespace game
