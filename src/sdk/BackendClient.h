// BackendClient: the hosted game backend as the game calls it: login by device identifier, the account,
// and the player's statistics.
//
// The game's backend manager holds a reference to one client, which the scene's service owner owns. Every
// answer arrives later through its callback, on the main thread at the start of a frame, never inside the
// call; a request the backend never answers runs no callback. Account creation times are Unix
// milliseconds (UTC).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "sdk/ServiceResult.h"

namespace sdk {

struct LoginResult {
    bool success = false;
    std::string accountId;  // the game's MyBackendID
    bool newlyCreated = false;
    std::string errorText;
};

struct AccountInfoResult {
    bool success = false;
    std::string accountId;
    std::string deviceId;
    std::int64_t createdUnixMs = 0;
    std::string errorText;
};

struct StatisticsResult {
    bool success = false;
    std::map<std::string, int> statistics;
    std::string errorText;
};

class BackendClient {
public:
    using LoginCallback = std::function<void(const LoginResult&)>;
    using AccountInfoCallback = std::function<void(const AccountInfoResult&)>;
    using StatisticsCallback = std::function<void(const StatisticsResult&)>;
    using ResultCallback = std::function<void(const ServiceResult&)>;

    virtual ~BackendClient() = default;

    // Logs in with the device identifier; with createAccount, an unknown identifier gets a new account.
    virtual void LoginWithDeviceId(const std::string& deviceId, bool createAccount,
                                   LoginCallback callback) = 0;
    // The logged-in account.
    virtual void GetAccountInfo(AccountInfoCallback callback) = 0;
    // Sets the named statistics of the logged-in player to the given values; others stay as they are.
    virtual void UpdatePlayerStatistics(const std::map<std::string, int>& statistics,
                                        ResultCallback callback) = 0;
    // Every statistic of the logged-in player.
    virtual void GetPlayerStatistics(StatisticsCallback callback) = 0;
};

}  // namespace sdk
