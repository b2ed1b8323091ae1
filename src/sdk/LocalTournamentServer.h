// LocalTournamentServer: the tournament backend's stand-in. It opens a tournament at server Wednesday and
// Saturday 00:00 UTC by writing "Leagues Info" in one update (a new "globalID", "openTime" in Unix ms,
// "open" true, "enabled" true, "versionMin"), closes it 24 h later, and answers the server function
// "joinTournament": it places a player in the newest group of the opening and league with room (groups
// of 100, 100, 40 and 20 players from Copper to Platinum), writes the player's node with the name and
// level 1, and answers "tournamentID", "globalID", "endTime" and "joinedTime". Every group of an opening
// ends at the opening's start plus `endHours`; a second join in the same opening answers the same group.
// A refused join answers an empty "tournamentID".
//
// Other players: a group is made for a join already filled with capacity - 1 other players (keys "bot-NN",
// never an account id), so the joining player fills it and the next one gets a group of its own. Their
// names come from a table of syllables, their levels from OtherPlayerLevel; Update rewrites the levels of
// every group that still takes writes (until its end plus two days) once per `levelUpdateSeconds` of
// server time. Each group's opening time and end time are kept at "Tournament Groups/<league>/<group>",
// where the database's write rules read the end time.
//
// Owned by the scene's service owner next to the database and functions stand-ins it uses, which must
// outlive it. Clock: the functions stand-in's ServerClock (UTC); Update checks the schedule and runs
// once per frame. Its state lives in the database's tree, so it lasts from one run to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "sdk/DbValue.h"
#include "sdk/LocalRealtimeDb.h"
#include "sdk/LocalServerFunctions.h"

namespace sdk {

class LocalTournamentServer {
public:
    static constexpr const char* kJoinFunction = "joinTournament";
    static constexpr const char* kLeaguesInfoPath = LocalRealtimeDb::kLeaguesInfoPath;
    static constexpr int kLeagueCount = 4;
    static constexpr int kGroupSizes[kLeagueCount] = {100, 100, 40, 20};
    static constexpr const char* kLeaguePaths[kLeagueCount] = {"Leagues/Copper", "Leagues/Silver",
                                                               "Leagues/Gold", "Leagues/Platinum"};
    static constexpr const char* kLeagueNames[kLeagueCount] = {"Copper", "Silver", "Gold", "Platinum"};
    static constexpr double kOpenHours = 24.0;
    // The calendar moves by days, so the schedule is read from the database once a server second, not
    // every frame.
    static constexpr std::int64_t kScheduleCheckMs = 1000;
    static constexpr const char* kOtherPlayerPrefix = "bot-";

    struct Settings {
        double endHours = 34.0;            // a tournament ends this long after its opening's start
        int versionMin = 398;              // the lowest client version allowed to join
        bool scheduled = true;             // Update opens and closes by the calendar
        double levelUpdateSeconds = 60.0;  // server seconds between two rewrites of the other players' levels
    };

    LocalTournamentServer(LocalRealtimeDb& database, LocalServerFunctions& functions, Settings settings);

    // Opens when the last Wednesday or Saturday 00:00 is newer than the current opening, and closes an
    // opening 24 h after it started (when scheduled); rewrites the other players' levels when due.
    void Update();
    // Opens a new opening at `openTime` (server UTC), whatever the weekday; tests open at any time.
    void Open(engine::DateTime openTime);
    // Closes the current opening's join window.
    void Close();
    // Switches tournaments on or off ("enabled").
    void SetEnabled(bool enabled);

    // The last Wednesday or Saturday 00:00 UTC at or before `serverNow`.
    static engine::DateTime LastScheduledOpening(engine::DateTime serverNow);

    // The level of other player `index` (1 and up) of group `groupID`, `hours` after the opening's start,
    // for a group that ends `endHours` after it: at least 1, never falling as the hours grow, flat after
    // the end. Players start at some hour of the join window and climb at a pace of their own.
    static std::int64_t OtherPlayerLevel(std::string_view groupID, int index, double hours, double endHours);
    // The name of other player `index` of group `groupID`: at most 16 characters.
    static std::string OtherPlayerName(std::string_view groupID, int index);
    // The key of other player `index` under the group's "Players".
    static std::string OtherPlayerKey(int index);

    Settings& GetSettings() { return settings_; }

private:
    LocalServerFunctions::Outcome Join(const std::optional<DbValue::Map>& data);
    static DbValue Refused();
    std::optional<std::int64_t> OpenTimeMs() const;
    void UpdateSchedule();
    void UpdateLevels();
    // The (path, value) writes that set the levels of the other players of a group at `nowMs`.
    static void AddLevelWrites(std::vector<std::pair<std::string, DbValue>>& writes, int league,
                               const std::string& groupID, std::int64_t openTimeMs, std::int64_t endTimeMs,
                               std::int64_t nowMs);

    LocalRealtimeDb& database_;
    LocalServerFunctions& functions_;
    Settings settings_;
    std::optional<std::int64_t> lastLevelUpdateMs_;    // server Unix ms of the last level rewrite
    std::optional<std::int64_t> lastScheduleCheckMs_;  // server Unix ms of the last calendar check
};

}  // namespace sdk
