// LocalBackend: the game-backend stand-in that keeps accounts, profiles, player statistics and their
// leaderboards on this machine.
//
// Owned by the scene's service owner; the ServiceQueue, the ServicesDatabase and the clock it is given
// must outlive it. Accounts live in the table backend_accounts, one per device identifier, with a
// generated 16-hex-digit account id that stays the same for that identifier in every later run; the
// display name and the purchases to date live in backend_profiles, the statistics of each account in
// backend_statistics. The work of a request is done when its answer is delivered, as a server would do
// it, and the session (who is logged in) lasts for the life of the object. Its ServiceControl decides, at
// the time of each request, whether it succeeds, fails, times out or finds the backend offline; the
// answer delay is the queue's.
//
// Server rules it keeps, as the hosted backend's title is set up: the support statistics
// (kSupportStatistics) are written by support only; a client may only clear one by a conditional write of
// 0 expecting the code it read, so a client never grants itself anything and a code written after the
// client read its statistics survives the client's next update. Leaderboards rank the players holding the
// statistic by value, highest first; equal values rank by who reached the value first, then by account id.
// Clock: the UTC now of the given clock, stored as Unix milliseconds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/Clock.h"
#include "sdk/BackendClient.h"
#include "sdk/ServiceControl.h"
#include "sdk/ServiceQueue.h"
#include "sdk/ServicesDatabase.h"

namespace sdk {

class LocalBackend final : public BackendClient {
public:
    static constexpr const char* kNotLoggedInText = "Not logged in: log in with the device identifier first.";
    static constexpr const char* kNoAccountText = "No account exists for this device identifier.";
    static constexpr const char* kEmptyDeviceIdText = "The device identifier is empty.";
    static constexpr const char* kEmptyStatisticNameText = "A statistic name is empty.";
    static constexpr const char* kBadLeaderboardRangeText = "The leaderboard range asked for is not valid.";
    static constexpr const char* kBadDisplayNameText = "A display name has 1 to 25 characters.";
    static constexpr int kMaxDisplayNameCharacters = 25;
    // The statistics through which support sends the game its adjustment codes.
    static constexpr std::array<std::string_view, 7> kSupportStatistics{
        "gemsChange",    "prestigeTokensChange", "skillPointsChange", "ballBadgesChange",
        "ticketsChange", "powerMapPointsChange", "cheaterBoolChange",
    };

    // What a successful profile answer carries, for tests of a backend that leaves parts out.
    enum class ProfileAnswer { Whole, WithoutTotalValue, WithoutProfile };

    LocalBackend(ServiceQueue& queue, ServicesDatabase& database, const engine::Clock& clock);

    // BackendClient -----------------------------------------------------------------------------------
    void LoginWithDeviceId(const std::string& deviceId, bool createAccount, LoginCallback callback) override;
    void GetAccountInfo(AccountInfoCallback callback) override;
    void GetPlayerProfile(const ProfileOptions& options, PlayerProfileCallback callback) override;
    void UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                StatisticsUpdateCallback callback) override;
    void GetPlayerStatistics(StatisticsCallback callback) override;
    void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                    LeaderboardCallback callback) override;
    void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                        LeaderboardCallback callback) override;
    void UpdateDisplayName(const std::string& displayName, ResultCallback callback) override;

    // Stand-in controls -------------------------------------------------------------------------------
    ServiceControl& Control() { return control_; }
    void SetProfileAnswer(ProfileAnswer answer) { profileAnswer_ = answer; }
    // The account logged in by the last successful login answer; empty before.
    const std::string& LoggedInAccountId() const { return loggedInAccountId_; }

    // The server's side, done at once as support or the store would do it ------------------------------
    // Writes any statistic of an existing account (support's adjustment codes included).
    bool SupportWriteStatistic(const std::string& accountId, const std::string& name, int value);
    // Sets the purchases to date of an existing account.
    bool SetTotalValueToDate(const std::string& accountId, std::uint32_t totalValueInUsd);

    static bool IsSupportStatistic(std::string_view name);

private:
    // Answers a request through the queue: a failure when the control says so, else the result of `work`
    // run at delivery; nothing at all when the control times requests out.
    template <typename Result>
    void Respond(std::function<void(const Result&)> callback, std::function<Result()> work);

    LoginResult Login(const std::string& deviceId, bool createAccount);
    AccountInfoResult ReadAccount() const;
    PlayerProfileResult ReadProfile(const ProfileOptions& options) const;
    StatisticsUpdateResult WriteStatistics(const std::vector<StatisticUpdate>& statistics);
    StatisticsResult ReadStatistics() const;
    LeaderboardResult ReadLeaderboard(const std::string& statisticName, std::optional<int> startPosition,
                                      int maxResults) const;
    ServiceResult WriteDisplayName(const std::string& displayName);
    bool AccountExists(const std::string& accountId) const;
    bool WriteStatistic(const std::string& accountId, const std::string& name, int value);
    std::optional<int> StoredStatistic(const std::string& accountId, const std::string& name) const;
    std::optional<std::string> FindAccount(const std::string& deviceId) const;
    std::string NewAccountId();
    std::int64_t NowUnixMs() const;

    ServiceQueue& queue_;
    ServicesDatabase& database_;
    const engine::Clock& clock_;
    ServiceControl control_;
    ProfileAnswer profileAnswer_ = ProfileAnswer::Whole;
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();

    std::string loggedInAccountId_;
    std::mt19937_64 idSource_{std::random_device{}()};
};

}  // namespace sdk
