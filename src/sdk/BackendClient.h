// BackendClient: the hosted game backend as the game calls it: login by device identifier, the account,
// the player's profile with the total purchase value to date, the player's statistics (named 32-bit
// integers), leaderboards on one statistic and the player's display name.
//
// The game's backend manager holds a reference to one client, which the scene's service owner owns. Every
// answer arrives later through its callback, on the main thread at the start of a frame, never inside the
// call; a request the backend never answers runs no callback. Account creation times are Unix
// milliseconds (UTC). Leaderboard positions count from 0 at the top.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// What a profile request asks the backend to include.
struct ProfileOptions {
    bool showTotalValueToDate = false;
};

struct PlayerProfile {
    std::string accountId;
    std::string displayName;  // empty until one is set
    // The player's purchases to date in US dollars as the backend counts them; absent unless asked for.
    std::optional<std::uint32_t> totalValueToDateInUsd;
};

struct PlayerProfileResult {
    bool success = false;
    std::optional<PlayerProfile> profile;  // a successful answer may still carry no profile
    std::string errorText;
};

struct StatisticsResult {
    bool success = false;
    std::map<std::string, int> statistics;
    std::string errorText;
};

// One statistic of an update request. With `expected` set the write is conditional: the statistic is
// written only while it still holds that value (an absent statistic holds 0), else it is left as it is.
struct StatisticUpdate {
    StatisticUpdate() = default;
    StatisticUpdate(std::string name, int value, std::optional<int> expected = std::nullopt)
        : name(std::move(name)), value(value), expected(expected) {}

    std::string name;
    int value = 0;
    std::optional<int> expected;
};

struct StatisticsUpdateResult {
    bool success = false;
    // The conditional writes that found another value and were left out, in request order.
    std::vector<std::string> unchanged;
    std::string errorText;
};

struct LeaderboardEntry {
    int position = 0;
    std::string accountId;
    std::string displayName;  // empty when the player never set one
    int value = 0;
};

struct LeaderboardResult {
    bool success = false;
    std::vector<LeaderboardEntry> entries;  // by position
    std::string errorText;
};

class BackendClient {
public:
    static constexpr int kMaxAroundPlayerResults = 20;
    static constexpr int kMaxTopResults = 50;

    using LoginCallback = std::function<void(const LoginResult&)>;
    using AccountInfoCallback = std::function<void(const AccountInfoResult&)>;
    using PlayerProfileCallback = std::function<void(const PlayerProfileResult&)>;
    using StatisticsCallback = std::function<void(const StatisticsResult&)>;
    using StatisticsUpdateCallback = std::function<void(const StatisticsUpdateResult&)>;
    using LeaderboardCallback = std::function<void(const LeaderboardResult&)>;
    using ResultCallback = std::function<void(const ServiceResult&)>;

    virtual ~BackendClient() = default;

    // Logs in with the device identifier; with createAccount, an unknown identifier gets a new account.
    virtual void LoginWithDeviceId(const std::string& deviceId, bool createAccount,
                                   LoginCallback callback) = 0;
    // The logged-in account.
    virtual void GetAccountInfo(AccountInfoCallback callback) = 0;
    // The logged-in player's profile.
    virtual void GetPlayerProfile(const ProfileOptions& options, PlayerProfileCallback callback) = 0;
    // Writes the listed statistics of the logged-in player in one request, in list order (a name listed
    // twice ends with its last value); others stay as they are. The backend refuses the whole request
    // when it lists a statistic the player may not write in that way.
    virtual void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                        StatisticsUpdateCallback callback) = 0;
    // Every statistic of the logged-in player.
    virtual void GetPlayerStatistics(StatisticsCallback callback) = 0;
    // Up to maxResults (1 to kMaxAroundPlayerResults) entries of the statistic's leaderboard around the
    // logged-in player, the player included.
    virtual void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                            LeaderboardCallback callback) = 0;
    // Up to maxResults (1 to kMaxTopResults) entries of the statistic's leaderboard from startPosition
    // (0 = the top) down.
    virtual void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                                LeaderboardCallback callback) = 0;
    // Sets the logged-in player's display name.
    virtual void UpdateDisplayName(const std::string& displayName, ResultCallback callback) = 0;
};

}  // namespace sdk
