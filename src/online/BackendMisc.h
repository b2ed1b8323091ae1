// BackendMisc: the game's login with the hosted game backend, the player's account and profile there, and
// the player statistics with the fair-play flags. Login uses the device identifier that the save carries
// (`devideIdentifier` of Main), so the backend account follows the save; the backend creates the account
// on the first login. After each account answer a routine pushes the statistics twice, 65 s and 130 s
// later (scaled game time). A plain scene object (one per scene, recreated by every reload); persistence
// reaches it through its `backendMisc` reference. The backend client is given by the scene and answers
// later, on the main thread; answers that arrive after this object was destroyed are dropped. The game's
// age for the fair-play rules is counted in days on the device's local clock.
//
// Support sends adjustment codes through statistics that only support may write ("gemsChange" and the
// others whose names end in "Change"). The game reads them after login; a push never writes them, it only
// clears a code that the game has applied, on the condition that the backend still holds the code that
// was read, so a code support writes meanwhile is kept for the next login.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace sdk {
class BackendClient;
struct StatisticsResult;
struct StatisticUpdate;
}  // namespace sdk

namespace game {

class Ads;
class Main;
class PowerMap;
class TournamentManager;

class BackendMisc : public engine::ComponentOf<BackendMisc> {
public:
    static constexpr std::string_view kSetStatsRoutine = "SetStatsFunction";
    // The statistics routine: pushes per account answer and the waits before each.
    static constexpr int kStatsPushesPerLogin = 2;
    static constexpr double kStatsFirstWaitSeconds = 60.0;
    static constexpr double kStatsSecondWaitSeconds = 3.0;
    static constexpr double kStatsThirdWaitSeconds = 2.0;
    // Leaderboard score: ln(world value) x 1000, for world values from 1000 up to 1e308.
    static constexpr std::string_view kLeaderboardStatistic = "HighestWorldValue";
    static constexpr double kScoreScale = 1000.0;
    static constexpr double kScoreFromWorldValue = 1000.0;
    static constexpr double kScoreBelowWorldValue = 1e308;

    // Login and profile ---------------------------------------------------------------------------------
    // Logs in with the device identifier. On success: logs it, requests the player's statistics and the
    // account information (whose answer starts the statistics routine), then runs `afterLogin`. On
    // failure: logs the backend's error report at error level and runs `afterLogin`; there is no retry
    // before the next load. `afterLogin` runs once, after the answer, in both cases (at once, with an
    // error line, when the scene gave no backend client).
    void Login(std::function<void()> afterLogin);
    // Requests the logged-in account; its answer sets MyBackendID, requests the profile and runs
    // `onSuccessCallback`. A failure is logged and runs nothing.
    void GetAccountInfo(std::function<void()> onSuccessCallback);
    // Requests the player's profile with the purchases to date; its answer sets playerLTV (0 when the
    // profile or the total is missing). A failure is logged and keeps playerLTV.
    void GetPlayerProfile();
    // Sends the tournament user name as the display name, unless it is empty or the backend id.
    void OnUpdatePlayerName();

    // Statistics ----------------------------------------------------------------------------------------
    // Applies the fair-play rules, computes the leaderboard score and pushes the statistics in their
    // fixed order in one request.
    void SetStats();
    // The statistics SetStats pushes now, in order (the fair-play rules already applied).
    std::vector<sdk::StatisticUpdate> StatisticsToPush() const;
    // Sets cheaterBool by the fair-play rules and their exemptions, logging each rule that matched.
    void ApplyFairPlayRules();
    // The leaderboard score for the current best world value and flag.
    int LeaderboardScore() const;
    // Requests every statistic of the player; its answer goes to OnGetStatistics.
    void GetStatistics();
    // Copies each read-back statistic (the support adjustment codes and the fair-play flag) into its field.
    void OnGetStatistics(const sdk::StatisticsResult& result);

    // True once a login succeeded in this scene.
    bool LoggedIn() const { return loggedIn_; }

    // Scene references.
    Main* main = nullptr;
    Ads* ads = nullptr;
    PowerMap* powerMap = nullptr;
    TournamentManager* tournamentManager = nullptr;
    sdk::BackendClient* backendClient = nullptr;

    // Saved state.
    std::string MyBackendID;                      // backend account id; saved as backendPlayerID
    int cheaterBool = 0;                          // 1 = flagged by the fair-play rules or by support
    int cheaterBoolManual = 0;                    // 1 = cleared (whitelisted) by support
    bool displayNameChangeFirstTimeBool = false;  // the first display-name update was sent

    // Support adjustment codes read back from the backend; 0 = nothing pending. Not saved.
    int gemsChange = 0;
    int prestigeTokensChange = 0;
    int skillPointsChange = 0;
    int ballBadgesChange = 0;
    int ticketsChange = 0;
    int powerMapPointsChange = 0;
    int cheaterBoolChange = 0;

    // Not saved.
    std::optional<std::uint32_t> playerLTV;  // purchases to date from the profile; none until it answers
    int statsSetCount = 0;                   // pushes made by the statistics routine in this scene
    int mostValuableGalaxyInt = 0;           // the leaderboard score of the last push

private:
    // One support statistic: its name, its field and the code last read back from the backend (what a
    // clear must find there).
    struct SupportCode {
        std::string_view name;
        int BackendMisc::*field;
        int readBack = 0;
    };

    engine::Routine SetStatsFunction();
    double GameAgeInDays() const;

    bool loggedIn_ = false;
    std::array<SupportCode, 7> supportCodes_{{
        {"gemsChange", &BackendMisc::gemsChange},
        {"prestigeTokensChange", &BackendMisc::prestigeTokensChange},
        {"skillPointsChange", &BackendMisc::skillPointsChange},
        {"ballBadgesChange", &BackendMisc::ballBadgesChange},
        {"ticketsChange", &BackendMisc::ticketsChange},
        {"powerMapPointsChange", &BackendMisc::powerMapPointsChange},
        {"cheaterBoolChange", &BackendMisc::cheaterBoolChange},
    }};
};

}  // namespace game
