/*
 * Answers the game's account, profile, statistics and leaderboard calls from the services
 * database. These calls go through one helper, which settles at the call whether an answer comes
 * and whether it is a forced failure, and does the database work at delivery. A successful login
 * stores the account id that the other work reads, and without one that work fails. The support
 * functions bypass the queue, the control and the login, and write to the same tables at once.
 */
#include "sdk/LocalBackend.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/Log.h"

namespace sdk {

namespace {

// Bounds the draws, so a login ends even when insert after insert is ignored.
constexpr int kAccountIdAttempts = 8;
constexpr const char* kStoreUnavailableText = "The backend could not reach its account store.";
// SQL that is 1 when the row's value column holds a 32-bit integer (support's tools can store anything).
constexpr std::string_view kIsInt32Sql =
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)";

// Fields other than the two set here keep their defaults. The result type has to be named by the
// caller, since nothing in the arguments tells it.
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

// Runs the work at delivery and gives its result to the callback. The work therefore sees the
// login and the tables as they are then, not as they were at the call, and has to capture its
// arguments by value.
template <typename Result>
void LocalBackend::Respond(std::function<void(const Result&)> callback, std::function<Result()> work) {
    // Without an answer the work is not run either, so an unanswered update stores nothing.
    if (!control_.Answers()) {
        return;
    }
    // The failure text is captured now, so switching the control before the delivery does not
    // change this answer.
    queue_.Post(lifeToken_,
                [callback = std::move(callback), work = std::move(work), failure = control_.FailureText()] {
                    // A forced failure replaces the work, so nothing is written in that case
                    // either.
                    const Result result = failure ? Failed<Result>(*failure) : work();
                    // The callback may be empty; the work has already run by then, so its writes
                    // still count.
                    if (callback) {
                        callback(result);
                    }
                });
}

void LocalBackend::LoginWithDeviceId(const std::string& deviceId, bool createAccount,
                                     LoginCallback callback) {
    // The result type is spelled out because the compiler cannot deduce it from a lambda passed as
    // a std::function.
    Respond<LoginResult>(std::move(callback),
                         [this, deviceId, createAccount] { return Login(deviceId, createAccount); });
}

void LocalBackend::GetAccountInfo(AccountInfoCallback callback) {
    Respond<AccountInfoResult>(std::move(callback), [this] { return ReadAccount(); });
}

void LocalBackend::GetPlayerProfile(const ProfileOptions& options, PlayerProfileCallback callback) {
    Respond<PlayerProfileResult>(std::move(callback), [this, options] { return ReadProfile(options); });
}

void LocalBackend::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& statistics,
                                          StatisticsUpdateCallback callback) {
    Respond<StatisticsUpdateResult>(std::move(callback),
                                    [this, statistics] { return WriteStatistics(statistics); });
}

void LocalBackend::GetPlayerStatistics(StatisticsCallback callback) {
    Respond<StatisticsResult>(std::move(callback), [this] { return ReadStatistics(); });
}

void LocalBackend::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                              LeaderboardCallback callback) {
    // The range is checked at the call, but the refusal still goes through Respond, so a silent or
    // failing control takes precedence over it. It also comes before the login check, which is
    // part of the work.
    if (maxResults < 1 || maxResults > kMaxAroundPlayerResults) {
        Respond<LeaderboardResult>(std::move(callback),
                                   [] { return Failed<LeaderboardResult>(kBadLeaderboardRangeText); });
        return;
    }
    Respond<LeaderboardResult>(std::move(callback), [this, statisticName, maxResults] {
        // No start position asks for the window around the logged-in player.
        return ReadLeaderboard(statisticName, std::nullopt, maxResults);
    });
}

void LocalBackend::GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                                  LeaderboardCallback callback) {
    // Positions count from zero, so start 0 with 10 results asks for positions 0 to 9.
    if (startPosition < 0 || maxResults < 1 || maxResults > kMaxTopResults) {
        Respond<LeaderboardResult>(std::move(callback),
                                   [] { return Failed<LeaderboardResult>(kBadLeaderboardRangeText); });
        return;
    }
    Respond<LeaderboardResult>(std::move(callback), [this, statisticName, startPosition, maxResults] {
        return ReadLeaderboard(statisticName, startPosition, maxResults);
    });
}

void LocalBackend::UpdateDisplayName(const std::string& displayName, ResultCallback callback) {
    Respond<ServiceResult>(std::move(callback),
                           [this, displayName] { return WriteDisplayName(displayName); });
}

// Takes effect at once and needs no login. Names that WriteStatistics refuses to the game are
// accepted here, which is how support's codes get in.
bool LocalBackend::SupportWriteStatistic(const std::string& accountId, const std::string& name, int value) {
    if (name.empty() || !AccountExists(accountId)) {
        engine::Log::Warning("Backend: no statistic written for the account \"" + accountId + "\"");
        return false;
    }
    return WriteStatistic(accountId, name, value);
}

bool LocalBackend::SetTotalValueToDate(const std::string& accountId, std::uint32_t totalValueInUsd) {
    if (!AccountExists(accountId)) {
        engine::Log::Warning("Backend: no purchases recorded for the unknown account \"" + accountId + "\"");
        return false;
    }
    // Sets the total and does not add to it: calls with 5 and then 8 leave 8. On an existing row
    // only this column changes, so the display name stays.
    SqlStatement upsert = database_.Prepare(
        "INSERT INTO backend_profiles (account_id, total_value_to_date) VALUES (?1, ?2) ON CONFLICT "
        "(account_id) DO UPDATE SET total_value_to_date = excluded.total_value_to_date;");
    upsert.Bind(1, accountId).Bind(2, static_cast<std::int64_t>(totalValueInUsd));
    return upsert.Run();
}

bool LocalBackend::IsSupportStatistic(std::string_view name) {
    return std::find(kSupportStatistics.begin(), kSupportStatistics.end(), name) != kSupportStatistics.end();
}

// Looks the device up, creates an account if there is none and the caller allows it, and remembers
// the account only at the end. A failed login therefore leaves an earlier one in force.
LoginResult LocalBackend::Login(const std::string& deviceId, bool createAccount) {
    if (deviceId.empty()) {
        return Failed<LoginResult>(kEmptyDeviceIdText);
    }
    // FindAccount returns nothing both for an unknown device and for a failed query, so without
    // this check a closed database would be reported as a missing account.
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
            // An ignored insert runs without an error but changes no row, so only a changed row
            // proves that the id was taken into use.
            if (database_.ChangedRows() == 1) {
                result.accountId = accountId;
            }
        }
        // Every draw was ignored, so there is no account to log in to.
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
    // The id came from a successful login, so a missing row is treated like a failed read.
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

PlayerProfileResult LocalBackend::ReadProfile(const ProfileOptions& options) const {
    if (loggedInAccountId_.empty()) {
        return Failed<PlayerProfileResult>(kNotLoggedInText);
    }
    PlayerProfileResult result;
    result.success = true;
    // The control for profile answers can ask for a success that carries no profile, so callers
    // have to check for one even then.
    if (profileAnswer_ == ProfileAnswer::WithoutProfile) {
        return result;
    }
    SqlStatement select = database_.Prepare(
        "SELECT display_name, total_value_to_date FROM backend_profiles WHERE account_id = ?1;");
    select.Bind(1, loggedInAccountId_);
    PlayerProfile profile;
    profile.accountId = loggedInAccountId_;
    std::int64_t total = 0;
    switch (select.Step()) {
        case SqlStatement::StepResult::Row:
            profile.displayName = select.ColumnText(0);
            total = select.ColumnInt64(1);
            break;
        // No row is normal: one is first written with a display name or a purchase total. The
        // profile then has an empty name and a total of 0.
        case SqlStatement::StepResult::Done:
            break;
        case SqlStatement::StepResult::Error:
            return Failed<PlayerProfileResult>(kStoreUnavailableText);
    }
    // The total is filled in only when it was asked for and the answer is set to be whole;
    // otherwise the field keeps its default.
    if (options.showTotalValueToDate && profileAnswer_ == ProfileAnswer::Whole) {
        // The column can hold more than the field: -5 becomes 0 and 5000000000 becomes 4294967295,
        // where a plain cast would wrap.
        profile.totalValueToDateInUsd = static_cast<std::uint32_t>(
            std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::uint32_t>::max()));
    }
    result.profile = std::move(profile);
    return result;
}

// Checks the whole list before the transaction begins, so a refused name returns with nothing
// written and nothing to roll back. The writes follow in a second pass.
StatisticsUpdateResult LocalBackend::WriteStatistics(const std::vector<StatisticUpdate>& statistics) {
    if (loggedInAccountId_.empty()) {
        return Failed<StatisticsUpdateResult>(kNotLoggedInText);
    }
    for (const StatisticUpdate& statistic : statistics) {
        if (statistic.name.empty()) {
            return Failed<StatisticsUpdateResult>(kEmptyStatisticNameText);
        }
        // A support statistic may only be set to 0, and only with the expected value given. Value
        // 0 with expected 7 passes; value 0 without an expected value, or value 3 with one, is
        // refused.
        const bool clearsACode = statistic.expected.has_value() && statistic.value == 0;
        if (IsSupportStatistic(statistic.name) && !clearsACode) {
            return Failed<StatisticsUpdateResult>("The statistic \"" + statistic.name +
                                                  "\" is written by support; the game may only clear a code "
                                                  "it has read.");
        }
    }
    // All or nothing, as the hosted backend applies one update request.
    if (!database_.Execute("BEGIN;")) {
        return Failed<StatisticsUpdateResult>(kStoreUnavailableText);
    }
    StatisticsUpdateResult result;
    for (const StatisticUpdate& statistic : statistics) {
        // A statistic that is not stored counts as 0, so expected 0 also matches a missing one.
        // With expected 7 and 9 stored, the name is listed as unchanged, the other entries are
        // still written and the answer is a success. A name listed twice is compared with what its
        // earlier entry wrote.
        if (statistic.expected &&
            StoredStatistic(loggedInAccountId_, statistic.name).value_or(0) != *statistic.expected) {
            result.unchanged.push_back(statistic.name);
            continue;
        }
        if (!WriteStatistic(loggedInAccountId_, statistic.name, statistic.value)) {
            // Without the rollback the transaction would stay open and the next BEGIN would fail.
            database_.Execute("ROLLBACK;");
            return Failed<StatisticsUpdateResult>(kStoreUnavailableText);
        }
    }
    if (!database_.Execute("COMMIT;")) {
        // A failed commit can leave the transaction open in SQLite, so it is ended here.
        database_.Execute("ROLLBACK;");
        return Failed<StatisticsUpdateResult>(kStoreUnavailableText);
    }
    result.success = true;
    return result;
}

StatisticsResult LocalBackend::ReadStatistics() const {
    if (loggedInAccountId_.empty()) {
        return Failed<StatisticsResult>(kNotLoggedInText);
    }
    // The third column is 1 for a value that fits the answer's int and 0 for one that does not.
    SqlStatement select = database_.Prepare("SELECT name, value, " + std::string(kIsInt32Sql) +
                                            " FROM backend_statistics WHERE account_id = ?1 ORDER BY name;");
    select.Bind(1, loggedInAccountId_);
    StatisticsResult result;
    // Declared outside the loop, so that the end of the rows can be told from an error afterwards.
    // On an error the part already read is thrown away.
    SqlStatement::StepResult step;
    while ((step = select.Step()) == SqlStatement::StepResult::Row) {
        if (select.ColumnInt64(2) == 0) {
            // Only support's tools write outside the client's rules; leave such a value out of the answer.
            engine::Log::Warning("Backend: the statistic \"" + select.ColumnText(0) +
                                 "\" does not hold a 32-bit integer; it is left out");
            continue;
        }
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

// Reads the whole ranking in order and then cuts a window out of it, either from the given start
// or around the logged-in player. The window is cut last because the player's rank is known only
// once everyone above has been read.
LeaderboardResult LocalBackend::ReadLeaderboard(const std::string& statisticName,
                                                std::optional<int> startPosition, int maxResults) const {
    if (loggedInAccountId_.empty()) {
        return Failed<LeaderboardResult>(kNotLoggedInText);
    }
    // The left join keeps players who have no profile row, with an empty name. Equal values are
    // ordered by who reached them first and then by account id, so the order is the same on every
    // read. The shared check names its column without a table, so backend_profiles must not gain a
    // column called value.
    SqlStatement select = database_.Prepare(
        "SELECT s.account_id, COALESCE(p.display_name, ''), s.value FROM backend_statistics s LEFT JOIN "
        "backend_profiles p ON p.account_id = s.account_id WHERE s.name = ?1 AND " +
        std::string(kIsInt32Sql) + " ORDER BY s.value DESC, s.updated_utc ASC, s.account_id ASC;");
    select.Bind(1, statisticName);
    std::vector<LeaderboardEntry> ranking;
    SqlStatement::StepResult step;
    while ((step = select.Step()) == SqlStatement::StepResult::Row) {
        LeaderboardEntry entry;
        // The rank is the number of entries already read, so it starts at 0 and tied players get
        // successive positions.
        entry.position = static_cast<int>(ranking.size());
        entry.accountId = select.ColumnText(0);
        entry.displayName = select.ColumnText(1);
        entry.value = static_cast<int>(select.ColumnInt64(2));
        ranking.push_back(std::move(entry));
    }
    if (step == SqlStatement::StepResult::Error) {
        engine::Log::Error("Services database: could not read a leaderboard: " + select.ErrorMessage());
        return Failed<LeaderboardResult>(kStoreUnavailableText);
    }
    std::size_t first = 0;
    if (startPosition) {
        // A start past the end gives an empty list and not an error: start 50 on a board of 30
        // makes both ends of the window 30.
        first = std::min(static_cast<std::size_t>(*startPosition), ranking.size());
    } else {
        auto player = std::find_if(ranking.begin(), ranking.end(), [this](const LeaderboardEntry& entry) {
            return entry.accountId == loggedInAccountId_;
        });
        if (player == ranking.end()) {
            // A player without the statistic is shown below everyone, with 0.
            LeaderboardEntry entry;
            entry.position = static_cast<int>(ranking.size());
            entry.accountId = loggedInAccountId_;
            // Falls back to an empty name when the profile cannot be read or is left out of the
            // answer.
            entry.displayName = ReadProfile({}).profile.value_or(PlayerProfile{}).displayName;
            ranking.push_back(std::move(entry));
            // Adding the entry may have moved the vector's storage, so the iterator is taken
            // again.
            player = ranking.end() - 1;
        }
        // The player in the middle, as far as the ends of the board allow.
        const std::size_t playerIndex = static_cast<std::size_t>(player - ranking.begin());
        const std::size_t count = static_cast<std::size_t>(maxResults);
        // The last start that still fills the window. With 20 entries and 5 results it is 15: a
        // player at 10 gets 8 to 12, one at 19 gets 15 to 19, and one at 1 gets 0 to 4. The
        // comparisons before both subtractions keep the unsigned values from wrapping below zero.
        const std::size_t lastFirst = ranking.size() > count ? ranking.size() - count : 0;
        first = std::min(playerIndex > count / 2 ? playerIndex - count / 2 : 0, lastFirst);
    }
    const std::size_t last = std::min(ranking.size(), first + static_cast<std::size_t>(maxResults));
    LeaderboardResult result;
    result.success = true;
    // Entries are moved because the ranking is dropped afterwards. They keep their positions on
    // the whole board, so a window need not start at 0.
    result.entries.assign(std::make_move_iterator(ranking.begin() + static_cast<std::ptrdiff_t>(first)),
                          std::make_move_iterator(ranking.begin() + static_cast<std::ptrdiff_t>(last)));
    return result;
}

ServiceResult LocalBackend::WriteDisplayName(const std::string& displayName) {
    if (loggedInAccountId_.empty()) {
        return ServiceResult::Failure(kNotLoggedInText);
    }
    // Characters, not bytes: a UTF-8 continuation byte does not start one.
    const auto characters = std::count_if(displayName.begin(), displayName.end(), [](char byte) {
        // In "Zoë" the last letter takes the bytes C3 AB; AB masked with C0 gives 80 and is
        // skipped, so four bytes count as three characters.
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    if (characters < 1 || characters > kMaxDisplayNameCharacters) {
        return ServiceResult::Failure(kBadDisplayNameText);
    }
    // An existing row keeps its purchase total, as only the name is updated.
    SqlStatement upsert = database_.Prepare(
        "INSERT INTO backend_profiles (account_id, display_name) VALUES (?1, ?2) ON CONFLICT (account_id) DO "
        "UPDATE SET display_name = excluded.display_name;");
    upsert.Bind(1, loggedInAccountId_).Bind(2, displayName);
    return upsert.Run() ? ServiceResult::Ok() : ServiceResult::Failure(kStoreUnavailableText);
}

// A failed query also counts as no account, so the support functions then write nothing.
bool LocalBackend::AccountExists(const std::string& accountId) const {
    SqlStatement select = database_.Prepare("SELECT 1 FROM backend_accounts WHERE account_id = ?1;");
    select.Bind(1, accountId);
    return select.Step() == SqlStatement::StepResult::Row;
}

bool LocalBackend::WriteStatistic(const std::string& accountId, const std::string& name, int value) {
    // The time kept is when the value was reached: writing the same value again keeps it, so a tie on a
    // leaderboard goes to whoever got there first.
    SqlStatement upsert = database_.Prepare(
        "INSERT INTO backend_statistics (account_id, name, value, updated_utc) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (account_id, name) DO UPDATE SET updated_utc = CASE WHEN value IS excluded.value THEN "
        "updated_utc ELSE excluded.updated_utc END, value = excluded.value;");
    upsert.Bind(1, accountId).Bind(2, name).Bind(3, static_cast<std::int64_t>(value)).Bind(4, NowUnixMs());
    return upsert.Run();
}

// Returns nothing for a missing row, a value outside the 32-bit integers and a failed query alike;
// WriteStatistics treats all three as 0.
std::optional<int> LocalBackend::StoredStatistic(const std::string& accountId,
                                                 const std::string& name) const {
    SqlStatement select =
        database_.Prepare("SELECT value FROM backend_statistics WHERE account_id = ?1 AND name = ?2 AND " +
                          std::string(kIsInt32Sql) + ";");
    select.Bind(1, accountId).Bind(2, name);
    if (select.Step() != SqlStatement::StepResult::Row) {
        return std::nullopt;
    }
    return static_cast<int>(select.ColumnInt64(0));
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
    // Sixteen hexadecimal digits and the terminator. Zero padding keeps every id the same length:
    // 255 becomes 00000000000000FF.
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(idSource_()));
    return text;
}

// Whole milliseconds since the Unix epoch, so two scores reached within the same millisecond are
// ordered on a leaderboard by account id.
std::int64_t LocalBackend::NowUnixMs() const {
    return (clock_.UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks) /
           engine::TimeSpan::kTicksPerMillisecond;
}

}  // namespace sdk
