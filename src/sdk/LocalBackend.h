// LocalBackend: the game-backend stand-in that keeps accounts and player statistics on this machine.
//
// Owned by the scene's service owner; the ServiceQueue, the ServicesDatabase and the clock it is given
// must outlive it. Accounts live in the table backend_accounts, one per device identifier, with a
// generated 16-hex-digit account id that stays the same for that identifier in every later run; the
// statistics of each account live in backend_statistics. The work of a request is done when its answer
// is delivered, as a server would do it, and the session (who is logged in) lasts for the life of the
// object. Its ServiceControl decides, at the time of each request, whether it succeeds, fails, times out
// or finds the backend offline. Clock: the UTC now of the given clock, stored as Unix milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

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

    LocalBackend(ServiceQueue& queue, ServicesDatabase& database, const engine::Clock& clock);

    // BackendClient -----------------------------------------------------------------------------------
    void LoginWithDeviceId(const std::string& deviceId, bool createAccount, LoginCallback callback) override;
    void GetAccountInfo(AccountInfoCallback callback) override;
    void UpdatePlayerStatistics(const std::map<std::string, int>& statistics,
                                ResultCallback callback) override;
    void GetPlayerStatistics(StatisticsCallback callback) override;

    // Stand-in controls -------------------------------------------------------------------------------
    ServiceControl& Control() { return control_; }
    // The account logged in by the last successful login answer; empty before.
    const std::string& LoggedInAccountId() const { return loggedInAccountId_; }

private:
    // Answers a request through the queue: a failure when the control says so, else the result of `work`
    // run at delivery; nothing at all when the control times requests out.
    template <typename Result>
    void Respond(std::function<void(const Result&)> callback, std::function<Result()> work);

    LoginResult Login(const std::string& deviceId, bool createAccount);
    AccountInfoResult ReadAccount() const;
    ServiceResult WriteStatistics(const std::map<std::string, int>& statistics);
    StatisticsResult ReadStatistics() const;
    std::optional<std::string> FindAccount(const std::string& deviceId) const;
    std::string NewAccountId();
    std::int64_t NowUnixMs() const;

    ServiceQueue& queue_;
    ServicesDatabase& database_;
    const engine::Clock& clock_;
    ServiceControl control_;
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();

    std::string loggedInAccountId_;
    std::mt19937_64 idSource_{std::random_device{}()};
};

}  // namespace sdk
