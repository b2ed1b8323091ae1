// BackendMisc: the game's login with the hosted game backend and the player's account and statistics
// there. Login uses the device identifier that the save carries (`devideIdentifier` of Main), so the
// backend account follows the save; the backend creates the account on the first login. A plain scene
// object (one per scene, recreated by every reload); persistence reaches it through its `backendMisc`
// reference. The backend client is given by the scene and answers later, on the main thread; answers that
// arrive after this object was destroyed are dropped. No clock of its own.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace sdk {
class BackendClient;
struct StatisticsResult;
}  // namespace sdk

namespace game {

class Main;

class BackendMisc : public engine::ComponentOf<BackendMisc> {
public:
    // Logs in with the device identifier. On success: logs it, requests the player's statistics and the
    // account information, then runs `afterLogin`. On failure: logs the backend's error report at error
    // level and runs `afterLogin`. `afterLogin` runs once, after the answer, in both cases (at once, with
    // an error line, when the scene gave no backend client).
    void Login(std::function<void()> afterLogin);
    // Requests the logged-in account; its answer sets MyBackendID.
    void GetAccountInfo();
    // Requests every statistic of the player; its answer goes to OnGetStatistics.
    void GetStatistics();
    // Copies each read-back statistic (the support adjustment codes and the fair-play flag) into its field.
    void OnGetStatistics(const sdk::StatisticsResult& result);

    // True once a login succeeded in this scene.
    bool LoggedIn() const { return loggedIn_; }

    // Scene references.
    Main* main = nullptr;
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

private:
    bool loggedIn_ = false;
};

}  // namespace game
