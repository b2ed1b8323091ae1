/*
 * Runs a tournament backend on top of the local database and server functions. Update, called over
 * and over, opens and closes tournaments by the calendar and rewrites the other players' levels;
 * Join, reached through the registered server function, finds or makes a group and writes the
 * player into it. The two sides share their state through the database: the opening's record
 * decides whether a join is accepted, and the record Join writes for a new group is what lets
 * UpdateLevels find it. Names and levels are computed from the group's ID and the player's index,
 * so no random state has to be stored.
 */
#include "sdk/LocalTournamentServer.h"

#include <algorithm>
#include <cmath>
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

// How fast the other players climb: a share of the players and their range of levels per hour. Most are
// slow, a few are fast, so every bracket of every league is within a real player's reach.
struct Pace {
    double share;
    double minLevelsPerHour;
    double maxLevelsPerHour;
};
// The shares add up to 1 and are summed in table order, giving the bounds 0.40, 0.75, 0.95 and
// 1.00 that OtherPlayerLevel compares its pick with.
constexpr Pace kPaces[] = {
    {0.40, 2.0, 6.0},    // drops in now and then
    {0.35, 6.0, 12.0},   // steady
    {0.20, 12.0, 20.0},  // keen
    {0.05, 20.0, 32.0},  // plays all day
};
// The other players start at some moment of this first part of the join window.
constexpr double kLatestStartHours = 18.0;

constexpr std::string_view kSyllables[] = {"ka",  "lo",  "mi",  "ran", "zu",  "te",  "bel", "no",
                                           "vi",  "sha", "dor", "ek",  "ja",  "qua", "rix", "so",
                                           "tam", "ul",  "wen", "yo",  "fin", "gar", "he",  "pix"};
// A few names carry marks, to show that a name is plain text and never markup.
constexpr std::string_view kMarks[] = {"<3", " & Co", "<b>", "&amp;"};
constexpr std::size_t kMaxNameCharacters = 16;

// One step of a 64-bit mixing sequence: the same seed gives the same numbers everywhere.
std::uint64_t NextRandom(std::uint64_t& state) {
    // The caller's state is advanced in place, so the order of the draws decides which number each
    // use gets.
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double NextUnit(std::uint64_t& state) {
    // The top 53 bits fit a double exactly, and scaling by 2^-53 gives a value from 0 up to but
    // not including 1.
    return static_cast<double>(NextRandom(state) >> 11) * 0x1.0p-53;
}

// Hashes the group's ID with 64-bit FNV-1a, then mixes in the index. The multiplier is odd, so
// different indexes of one group give different seeds; a negative index wraps to a large unsigned
// value, which is well defined.
std::uint64_t Seed(std::string_view groupID, int index) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : groupID) {
        // The cast keeps the hash the same whether char is signed or not.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    return hash ^ (static_cast<std::uint64_t>(index) * 0xD6E8FEB86659FD93ULL);
}

}  // namespace

LocalTournamentServer::LocalTournamentServer(LocalRealtimeDb& database, LocalServerFunctions& functions,
                                             Settings settings)
    : database_(database), functions_(functions), settings_(settings) {
    // The registered function holds this object's address, so a join may be delivered only while
    // the object exists.
    functions_.Register(kJoinFunction,
                        [this](const std::optional<DbValue::Map>& data) { return Join(data); });
}

// Steps back from today's midnight to an opening day, three steps at most: a Tuesday at 15:00
// gives the Saturday before at 00:00, and a Wednesday gives its own midnight.
engine::DateTime LocalTournamentServer::LastScheduledOpening(engine::DateTime serverNow) {
    engine::DateTime day = serverNow.Date();
    while (!IsOpeningDay(day.DayOfWeek())) {
        day = day.AddDays(-1);
    }
    return day;
}

// The draws are the same on every call, so only the hours move the level. With draws of 0.5 each,
// the pace is the second one, 6 + 0.5 * 6 = 9 levels an hour, and the start is at hour 9; at hour
// 20 that is 11 hours played and level 100. Reordering the draws would change the levels of groups
// already under way.
std::int64_t LocalTournamentServer::OtherPlayerLevel(std::string_view groupID, int index, double hours,
                                                     double endHours) {
    std::uint64_t state = Seed(groupID, index);
    const double pick = NextUnit(state);
    const double withinPace = NextUnit(state);
    const double startHours = NextUnit(state) * kLatestStartHours;
    // The last pace is the fallback, should rounding leave the sum of the shares just below the
    // pick.
    const Pace* pace = &kPaces[std::size(kPaces) - 1];
    double below = 0.0;
    for (const Pace& candidate : kPaces) {
        below += candidate.share;
        if (pick < below) {
            pace = &candidate;
            break;
        }
    }
    const double levelsPerHour =
        pace->minLevelsPerHour + withinPace * (pace->maxLevelsPerHour - pace->minLevelsPerHour);
    // Hours past the end count as the end, which keeps the level flat from there. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp requires.
    const double played = std::clamp(hours, 0.0, std::max(endHours, 0.0)) - startHours;
    return played > 0.0 ? 1 + static_cast<std::int64_t>(std::floor(levelsPerHour * played)) : 1;
}

std::string LocalTournamentServer::OtherPlayerName(std::string_view groupID, int index) {
    // Level seeds use indexes from 1 up and name seeds negative ones (index 1 becomes -2), so a
    // player's name and level come from different sequences.
    std::uint64_t state = Seed(groupID, -index - 1);
    const std::size_t syllables = 2 + NextRandom(state) % 2;
    std::string name;
    for (std::size_t i = 0; i < syllables; ++i) {
        name += kSyllables[NextRandom(state) % std::size(kSyllables)];
    }
    // Each syllable in the table starts with a lowercase ASCII letter, which this arithmetic
    // relies on.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    // Of 16 equally likely endings, five add a number from 0 to 99, one adds a mark and ten add
    // nothing.
    const std::uint64_t ending = NextRandom(state) % 16;
    if (ending < 5) {
        name += std::to_string(NextRandom(state) % 100);
    } else if (ending == 5) {
        name += kMarks[NextRandom(state) % std::size(kMarks)];
    }
    // The longest name from the present tables has 14 characters (three syllables of three and a
    // mark of five), so the cut matters only if the tables grow.
    return name.substr(0, kMaxNameCharacters);
}

std::string LocalTournamentServer::OtherPlayerKey(int index) {
    // The zero keeps keys at one length: index 7 gives "bot-07", and the largest group ends at
    // "bot-99".
    return std::string(kOtherPlayerPrefix) + (index < 10 ? "0" : "") + std::to_string(index);
}

void LocalTournamentServer::AddLevelWrites(std::vector<std::pair<std::string, DbValue>>& writes, int league,
                                           const std::string& groupID, std::int64_t openTimeMs,
                                           std::int64_t endTimeMs, std::int64_t nowMs) {
    const double hoursPerMs = 1.0 / static_cast<double>(kMillisecondsPerHour);
    const double hours = static_cast<double>(nowMs - openTimeMs) * hoursPerMs;
    const double endHours = static_cast<double>(endTimeMs - openTimeMs) * hoursPerMs;
    const std::string players = Path(Path(kLeaguePaths[league], groupID), LocalRealtimeDb::kPlayersKey);
    // Starts at 1 because one place belongs to the joining player: a group of 20 has other players
    // 1 to 19.
    for (int i = 1; i < kGroupSizes[league]; ++i) {
        writes.emplace_back(Path(Path(players, OtherPlayerKey(i)), "level"),
                            DbValue(OtherPlayerLevel(groupID, i, hours, endHours)));
    }
}

std::optional<std::int64_t> LocalTournamentServer::OpenTimeMs() const {
    const DbValue openTime = database_.ServerRead(Path(kLeaguesInfoPath, "openTime"));
    if (const std::int64_t* ms = openTime.AsInteger()) {
        return *ms;
    }
    return std::nullopt;
}

void LocalTournamentServer::Update() {
    // Levels are updated even with the calendar off, so groups of an opening made by calling Open
    // still climb.
    if (settings_.scheduled) {
        UpdateSchedule();
    }
    UpdateLevels();
}

void LocalTournamentServer::UpdateLevels() {
    const std::int64_t now = functions_.Clock().UnixMilliseconds();
    const auto period = static_cast<std::int64_t>(settings_.levelUpdateSeconds * 1000.0);
    // A clock set back makes the rewrite due at once rather than never.
    if (lastLevelUpdateMs_ && now >= *lastLevelUpdateMs_ && now - *lastLevelUpdateMs_ < period) {
        return;
    }
    // Stored before the work, so a write that fails is tried again after a full period, not on the
    // next frame.
    lastLevelUpdateMs_ = now;
    const DbValue groups = database_.ServerRead(LocalRealtimeDb::kGroupsPath);
    std::vector<std::pair<std::string, DbValue>> writes;
    for (int league = 0; league < kLeagueCount; ++league) {
        const DbValue leagueGroups = groups.Child(kLeagueNames[league]);
        const DbValue::Map* records = leagueGroups.AsMap();
        if (records == nullptr) {
            continue;
        }
        for (const auto& [groupID, record] : *records) {
            const DbValue openValue = record.Child("openTime");
            const DbValue endValue = record.Child("endTime");
            const std::int64_t* openTime = openValue.AsInteger();
            const std::int64_t* endTime = endValue.AsInteger();
            // A group whose record lacks either time is skipped, as is one past its end and the
            // grace time.
            if (openTime != nullptr && endTime != nullptr &&
                now <= *endTime + LocalRealtimeDb::kWriteGraceMs) {
                AddLevelWrites(writes, league, groupID, *openTime, *endTime, now);
            }
        }
    }
    if (writes.empty()) {
        return;
    }
    // The levels of all groups due go to the database in one call.
    if (auto error = database_.ServerWrite(writes)) {
        engine::Log::Warning("The tournament stand-in could not update the other players' levels. " + *error);
    }
}

void LocalTournamentServer::UpdateSchedule() {
    const std::int64_t nowMs = functions_.Clock().UnixMilliseconds();
    // A clock set back checks at once rather than never.
    if (lastScheduleCheckMs_ && nowMs >= *lastScheduleCheckMs_ &&
        nowMs - *lastScheduleCheckMs_ < kScheduleCheckMs) {
        return;
    }
    lastScheduleCheckMs_ = nowMs;
    const engine::DateTime now = functions_.Clock().UtcNow();
    const engine::DateTime due = LastScheduledOpening(now);
    std::optional<std::int64_t> openTime = OpenTimeMs();
    // Opens when nothing is stored or the stored opening is older than the calendar's. An opening
    // made by hand after the last scheduled one is newer, so it stays until the next opening day.
    if (!openTime || *openTime < ToUnixMs(due)) {
        // An opening found late closes in the same check when its day is already over.
        Open(due);
        // The close check below must measure from the new opening, not from the one read earlier.
        openTime = ToUnixMs(due);
    }
    // Read after a possible Open, so it sees what that wrote. On a Friday at 10:00 with nothing
    // stored, Wednesday's tournament is opened, found to be 58 hours old and closed again. Once
    // "open" is false, Close is not repeated every second.
    const DbValue open = database_.ServerRead(Path(kLeaguesInfoPath, "open"));
    if (open == DbValue(true) &&
        ToUnixMs(now) >= *openTime + static_cast<std::int64_t>(kOpenHours) * kMillisecondsPerHour) {
        Close();
    }
}

// The ID comes from the opening time alone: 2024-05-01 00:00 UTC gives "T1714521600000", and
// opening the same moment again gives the same ID, so Join goes on with the groups already there.
// "enabled" is written too, so an opening undoes an earlier SetEnabled(false).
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
    // The opening time is left as it is; UpdateSchedule compares it with the calendar and so does
    // not open the same day again.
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
    // A refusal is a successful answer with an empty ID; Join keeps Failure for a database write
    // that fails.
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
    // For a request with "cheater" set, the weekday takes the place of the stored "open" flag, but
    // tournaments must still be enabled and have an ID and an opening time.
    const bool open = tester ? IsOpeningDay(now.DayOfWeek()) : info.Child("open") == DbValue(true);
    // The null checks come before the values are used, and the league's range is checked before it
    // indexes the tables below. The player's ID becomes a key in a database path, so a slash or
    // another reserved character would point the write elsewhere or make the key invalid, and the
    // other players' prefix could clash with their keys.
    if (info.Child("enabled") != DbValue(true) || !open || globalID == nullptr || openTime == nullptr ||
        playerID == nullptr || playerID->empty() || *playerID != database_.SignedInAccount() ||
        playerID->find_first_of("/.#$[]") != std::string::npos || playerID->starts_with(kOtherPlayerPrefix) ||
        league == nullptr || *league < 0 || *league >= kLeagueCount) {
        return Outcome::Ok(Refused());
    }
    const std::string leaguePath = kLeaguePaths[*league];
    const std::size_t capacity = static_cast<std::size_t>(kGroupSizes[*league]);
    const auto groupPlayers = [&](int n) {
        return database_.ServerRead(
            Path(Path(leaguePath, *globalID + "-" + std::to_string(n)), LocalRealtimeDb::kPlayersKey));
    };
    // Groups of an opening are numbered from 1: "<globalID>-<n>".
    std::string groupID;
    int newest = 0;
    std::size_t newestSize = 0;
    // Walks the groups up to the first missing number, so the numbering must have no gaps. It
    // keeps the last group's size for placing a new player and notes the group that already holds
    // this one.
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
    // With the default 34 hours this adds 122,400,000 ms to the opening time.
    const std::int64_t endTime =
        *openTime + static_cast<std::int64_t>(settings_.endHours * static_cast<double>(kMillisecondsPerHour));
    if (groupID.empty()) {
        // With no group yet this gives 1; if group 2 is the newest and holds 100 of 100 players,
        // it gives 3. Only the newest group is considered for a free place.
        const int group = newest > 0 && newestSize < capacity ? newest : newest + 1;
        groupID = *globalID + "-" + std::to_string(group);
        const std::string players = Path(Path(leaguePath, groupID), LocalRealtimeDb::kPlayersKey);
        const std::string node = Path(players, *playerID);
        // A missing or empty name falls back to the player's ID.
        const std::string playerName = name != nullptr && !name->empty() ? *name : *playerID;
        std::vector<std::pair<std::string, DbValue>> writes{{Path(node, "name"), DbValue(playerName)},
                                                            {Path(node, "level"), DbValue(1)}};
        if (group > newest) {
            // A new group arrives full but for the joining player.
            for (int i = 1; i < kGroupSizes[*league]; ++i) {
                writes.emplace_back(Path(Path(players, OtherPlayerKey(i)), "name"),
                                    DbValue(OtherPlayerName(groupID, i)));
            }
            AddLevelWrites(writes, static_cast<int>(*league), groupID, *openTime, endTime, ToUnixMs(now));
            // UpdateLevels goes through these records, so without one the group's other players
            // would stay at their first levels. It goes out in the same write as the players.
            writes.emplace_back(Path(Path(LocalRealtimeDb::kGroupsPath, kLeagueNames[*league]), groupID),
                                DbValue(DbValue::Map{{"openTime", *openTime}, {"endTime", endTime}}));
        }
        if (auto error = database_.ServerWrite(writes)) {
            return Outcome::Failure(*error);
        }
    }
    // A player who already has a group skips the writes above and gets that group's ID, with the
    // joined time set to now.
    return Outcome::Ok(DbValue(DbValue::Map{{"tournamentID", groupID},
                                            {"globalID", *globalID},
                                            {"endTime", endTime},
                                            {"joinedTime", ToUnixMs(now)}}));
}

}  // namespace sdk
