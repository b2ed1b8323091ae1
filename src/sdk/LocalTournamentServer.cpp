#include "sdk/LocalTournamentServer.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/TimeSpan.h"

namespace sdk {
namespace {

constexpr std::int64_t kMillisecondsPerHour = 3'600'000;

std::int64_t ToUnixMs(engine::DateTime time) {
    return (time.Ticks() - engine::DateTime::kUnixEpochTicks) / engine::TimeSpan::kTicksPerMillisecond;
}

std::string Path(std::string_view a, std::string_view b) {
    return std::string(a) + "/" + std::string(b);
}

bool IsOpeningDay(engine::DayOfWeek day) {
    return day == engine::DayOfWeek::Wednesday || day == engine::DayOfWeek::Saturday;
}

}  // namespace

LocalTournamentServer::LocalTournamentServer(LocalRealtimeDb& database, LocalServerFunctions& functions,
                                             Settings settings)
    : database_(database), functions_(functions), settings_(settings) {
    functions_.Register(kJoinFunction,
                        [this](const std::optional<DbValue::Map>& data) { return Join(data); });
}

engine::DateTime LocalTournamentServer::LastScheduledOpening(engine::DateTime serverNow) {
    engine::DateTime day = serverNow.Date();
    while (!IsOpeningDay(day.DayOfWeek())) {
        day = day.AddDays(-1);
    }
    return day;
}

std::optional<std::int64_t> LocalTournamentServer::OpenTimeMs() const {
    const DbValue openTime = database_.ServerRead(Path(kLeaguesInfoPath, "openTime"));
    if (const std::int64_t* ms = openTime.AsInteger()) {
        return *ms;
    }
    return std::nullopt;
}

void LocalTournamentServer::Update() {
    if (!settings_.scheduled) {
        return;
    }
    const engine::DateTime now = functions_.Clock().UtcNow();
    const engine::DateTime due = LastScheduledOpening(now);
    const std::optional<std::int64_t> openTime = OpenTimeMs();
    if (!openTime || *openTime < ToUnixMs(due)) {
        Open(due);
        return;
    }
    const DbValue open = database_.ServerRead(Path(kLeaguesInfoPath, "open"));
    if (open == DbValue(true) &&
        ToUnixMs(now) >= *openTime + static_cast<std::int64_t>(kOpenHours) * kMillisecondsPerHour) {
        Close();
    }
}

void LocalTournamentServer::Open(engine::DateTime openTime) {
    const std::int64_t ms = ToUnixMs(openTime);
    const DbValue::Map info{{"enabled", true},
                            {"versionMin", static_cast<std::int64_t>(settings_.versionMin)},
                            {"globalID", "T" + std::to_string(ms)},
                            {"open", true},
                            {"openTime", ms}};
    if (auto error = database_.ServerWrite({{kLeaguesInfoPath, DbValue(info)}})) {
        engine::Log::Warning("The tournament stand-in could not open a tournament. " + *error);
    }
}

void LocalTournamentServer::Close() {
    if (auto error = database_.ServerWrite({{Path(kLeaguesInfoPath, "open"), DbValue(false)}})) {
        engine::Log::Warning("The tournament stand-in could not close a tournament. " + *error);
    }
}

void LocalTournamentServer::SetEnabled(bool enabled) {
    if (auto error = database_.ServerWrite({{Path(kLeaguesInfoPath, "enabled"), DbValue(enabled)}})) {
        engine::Log::Warning("The tournament stand-in could not switch tournaments. " + *error);
    }
}

DbValue LocalTournamentServer::Refused() {
    return DbValue(DbValue::Map{{"tournamentID", ""}});
}

LocalServerFunctions::Outcome LocalTournamentServer::Join(const std::optional<DbValue::Map>& data) {
    using Outcome = LocalServerFunctions::Outcome;
    if (!data) {
        return Outcome::Ok(Refused());
    }
    const DbValue request(*data);
    const DbValue info = database_.ServerRead(kLeaguesInfoPath);
    // Child gives a value, so each is kept before its contents are looked at.
    const DbValue playerValue = request.Child("playerID");
    const DbValue nameValue = request.Child("name");
    const DbValue leagueValue = request.Child("league");
    const DbValue globalValue = info.Child("globalID");
    const DbValue openTimeValue = info.Child("openTime");
    const std::string* playerID = playerValue.AsString();
    const std::string* name = nameValue.AsString();
    const std::int64_t* league = leagueValue.AsInteger();
    const std::string* globalID = globalValue.AsString();
    const std::int64_t* openTime = openTimeValue.AsInteger();
    const bool tester = request.Child("cheater") == DbValue(true);
    const engine::DateTime now = functions_.Clock().UtcNow();
    const bool open = tester ? IsOpeningDay(now.DayOfWeek()) : info.Child("open") == DbValue(true);
    if (info.Child("enabled") != DbValue(true) || !open || globalID == nullptr || openTime == nullptr ||
        playerID == nullptr || playerID->empty() || playerID->find_first_of("/.#$[]") != std::string::npos ||
        league == nullptr || *league < 0 || *league >= kLeagueCount) {
        return Outcome::Ok(Refused());
    }
    const std::string leaguePath = kLeaguePaths[*league];
    const std::size_t capacity = static_cast<std::size_t>(kGroupSizes[*league]);
    const auto groupPlayers = [&](int n) {
        return database_.ServerRead(Path(Path(leaguePath, *globalID + "-" + std::to_string(n)), "Players"));
    };
    // Groups of an opening are numbered from 1: "<globalID>-<n>".
    std::string groupID;
    int newest = 0;
    std::size_t newestSize = 0;
    for (int n = 1;; ++n) {
        const DbValue players = groupPlayers(n);
        if (players.IsNull()) {
            break;
        }
        newest = n;
        newestSize = players.ChildrenCount();
        if (!players.Child(*playerID).IsNull()) {
            groupID = *globalID + "-" + std::to_string(n);
        }
    }
    if (groupID.empty()) {
        const int group = newest > 0 && newestSize < capacity ? newest : newest + 1;
        groupID = *globalID + "-" + std::to_string(group);
        const std::string node = Path(Path(Path(leaguePath, groupID), "Players"), *playerID);
        const std::string playerName = name != nullptr && !name->empty() ? *name : *playerID;
        if (auto error = database_.ServerWrite(
                {{Path(node, "name"), DbValue(playerName)}, {Path(node, "level"), DbValue(1)}})) {
            return Outcome::Failure(*error);
        }
    }
    const std::int64_t endTime =
        *openTime + static_cast<std::int64_t>(settings_.endHours * static_cast<double>(kMillisecondsPerHour));
    return Outcome::Ok(DbValue(DbValue::Map{{"tournamentID", groupID},
                                            {"globalID", *globalID},
                                            {"endTime", endTime},
                                            {"joinedTime", ToUnixMs(now)}}));
}

}  // namespace sdk
