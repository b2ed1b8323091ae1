#include "sdk/LocalBackend.h"

#include <cstdio>
#include <utility>

#include "engine/Log.h"

namespace sdk {

namespace {

constexpr int kAccountIdAttempts = 8;
constexpr const char* kStoreUnavailableText = "The backend could not reach its account store.";

template <typename Result>
Result Failed(std::string errorText) {
    Result result;
    result.success = false;
    result.errorText = std::move(errorText);
    return result;
}

}  // namespace

LocalBackend::LocalBackend(ServiceQueue& queue, ServicesDatabase& database, const engine::Clock& clock)
    : queue_(queue), database_(database), clock_(clock) {}

template <typename Result>
void LocalBackend::Respond(std::function<void(const Result&)> callback, std::function<Result()> work) {
    if (!control_.Answers()) {
        return;
    }
    queue_.Post(lifeToken_,
                [callback = std::move(callback), work = std::move(work), failure = control_.FailureText()] {
                    const Result result = failure ? Failed<Result>(*failure) : work();
                    if (callback) {
                        callback(result);
                    }
                });
}

void LocalBackend::LoginWithDeviceId(const std::string& deviceId, bool createAccount,
                                     LoginCallback callback) {
    Respond<LoginResult>(std::move(callback),
                         [this, deviceId, createAccount] { return Login(deviceId, createAccount); });
}

void LocalBackend::GetAccountInfo(AccountInfoCallback callback) {
    Respond<AccountInfoResult>(std::move(callback), [this] { return ReadAccount(); });
}

void LocalBackend::UpdatePlayerStatistics(const std::map<std::string, int>& statistics,
                                          ResultCallback callback) {
    Respond<ServiceResult>(std::move(callback), [this, statistics] { return WriteStatistics(statistics); });
}

void LocalBackend::GetPlayerStatistics(StatisticsCallback callback) {
    Respond<StatisticsResult>(std::move(callback), [this] { return ReadStatistics(); });
}

LoginResult LocalBackend::Login(const std::string& deviceId, bool createAccount) {
    if (deviceId.empty()) {
        return Failed<LoginResult>(kEmptyDeviceIdText);
    }
    if (!database_.IsOpen()) {
        return Failed<LoginResult>(kStoreUnavailableText);
    }
    LoginResult result;
    if (std::optional<std::string> existing = FindAccount(deviceId)) {
        result.accountId = std::move(*existing);
    } else if (!createAccount) {
        return Failed<LoginResult>(kNoAccountText);
    } else {
        // Account ids are random; a clash with an existing id (unlikely) just draws again.
        for (int attempt = 0; attempt < kAccountIdAttempts && result.accountId.empty(); ++attempt) {
            const std::string accountId = NewAccountId();
            SqlStatement insert = database_.Prepare(
                "INSERT OR IGNORE INTO backend_accounts (account_id, device_id, created_utc) VALUES (?1, ?2, "
                "?3);");
            insert.Bind(1, accountId).Bind(2, deviceId).Bind(3, NowUnixMs());
            if (!insert.Run()) {
                return Failed<LoginResult>(kStoreUnavailableText);
            }
            if (database_.ChangedRows() == 1) {
                result.accountId = accountId;
            }
        }
        if (result.accountId.empty()) {
            return Failed<LoginResult>(kStoreUnavailableText);
        }
        result.newlyCreated = true;
    }
    result.success = true;
    loggedInAccountId_ = result.accountId;
    return result;
}

AccountInfoResult LocalBackend::ReadAccount() const {
    if (loggedInAccountId_.empty()) {
        return Failed<AccountInfoResult>(kNotLoggedInText);
    }
    SqlStatement select =
        database_.Prepare("SELECT device_id, created_utc FROM backend_accounts WHERE account_id = ?1;");
    select.Bind(1, loggedInAccountId_);
    if (select.Step() != SqlStatement::StepResult::Row) {
        return Failed<AccountInfoResult>(kStoreUnavailableText);
    }
    AccountInfoResult result;
    result.success = true;
    result.accountId = loggedInAccountId_;
    result.deviceId = select.ColumnText(0);
    result.createdUnixMs = select.ColumnInt64(1);
    return result;
}

ServiceResult LocalBackend::WriteStatistics(const std::map<std::string, int>& statistics) {
    if (loggedInAccountId_.empty()) {
        return ServiceResult::Failure(kNotLoggedInText);
    }
    for (const auto& [name, value] : statistics) {
        if (name.empty()) {
            return ServiceResult::Failure("A statistic name is empty.");
        }
    }
    // All or nothing, as the hosted backend applies one update request.
    if (!database_.Execute("BEGIN;")) {
        return ServiceResult::Failure(kStoreUnavailableText);
    }
    const std::int64_t now = NowUnixMs();
    for (const auto& [name, value] : statistics) {
        SqlStatement upsert = database_.Prepare(
            "INSERT INTO backend_statistics (account_id, name, value, updated_utc) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (account_id, name) DO UPDATE SET value = excluded.value, updated_utc = "
            "excluded.updated_utc;");
        upsert.Bind(1, loggedInAccountId_)
            .Bind(2, name)
            .Bind(3, static_cast<std::int64_t>(value))
            .Bind(4, now);
        if (!upsert.Run()) {
            database_.Execute("ROLLBACK;");
            return ServiceResult::Failure(kStoreUnavailableText);
        }
    }
    if (!database_.Execute("COMMIT;")) {
        database_.Execute("ROLLBACK;");
        return ServiceResult::Failure(kStoreUnavailableText);
    }
    return ServiceResult::Ok();
}

StatisticsResult LocalBackend::ReadStatistics() const {
    if (loggedInAccountId_.empty()) {
        return Failed<StatisticsResult>(kNotLoggedInText);
    }
    SqlStatement select =
        database_.Prepare("SELECT name, value FROM backend_statistics WHERE account_id = ?1 ORDER BY name;");
    select.Bind(1, loggedInAccountId_);
    StatisticsResult result;
    SqlStatement::StepResult step;
    while ((step = select.Step()) == SqlStatement::StepResult::Row) {
        result.statistics[select.ColumnText(0)] = static_cast<int>(select.ColumnInt64(1));
    }
    if (step == SqlStatement::StepResult::Error) {
        engine::Log::Error("Services database: could not read the player statistics: " +
                           select.ErrorMessage());
        return Failed<StatisticsResult>(kStoreUnavailableText);
    }
    result.success = true;
    return result;
}

std::optional<std::string> LocalBackend::FindAccount(const std::string& deviceId) const {
    SqlStatement select = database_.Prepare("SELECT account_id FROM backend_accounts WHERE device_id = ?1;");
    select.Bind(1, deviceId);
    if (select.Step() != SqlStatement::StepResult::Row) {
        return std::nullopt;
    }
    return select.ColumnText(0);
}

std::string LocalBackend::NewAccountId() {
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(idSource_()));
    return text;
}

std::int64_t LocalBackend::NowUnixMs() const {
    return (clock_.UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks) /
           engine::TimeSpan::kTicksPerMillisecond;
}

}  // namespace sdk
