// LocalTournamentServer: the tournament backend's stand-in. It opens a tournament at server Wednesday and
// Saturday 00:00 UTC by writing "Leagues Info" in one update (a new "globalID", "openTime" in Unix ms,
// "open" true, "enabled" true, "versionMin"), closes it 24 h later, and answers the server function
// "joinTournament": it places a player in the newest group of the opening and league with room (groups
// of 100, 100, 40 and 20 players from Copper to Platinum), writes the player's node with the name and
// level 1, and answers "tournamentID", "globalID", "endTime" and "joinedTime". Every group of an opening
// ends at the opening's start plus `endHours`; a second join in the same opening answers the same group.
// A refused join answers an empty "tournamentID".
//
// Owned by the scene's service owner next to the database and functions stand-ins it uses, which must
// outlive it. Clock: the functions stand-in's ServerClock (UTC); Update checks the schedule and runs
// once per frame. Its state lives in the database's tree, so it lasts from one run to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "sdk/DbValue.h"
#include "sdk/LocalRealtimeDb.h"
#include "sdk/LocalServerFunctions.h"

namespace sdk {

class LocalTournamentServer {
public:
    static constexpr const char* kJoinFunction = "joinTournament";
    static constexpr const char* kLeaguesInfoPath = "Leagues Info";
    static constexpr int kLeagueCount = 4;
    static constexpr int kGroupSizes[kLeagueCount] = {100, 100, 40, 20};
    static constexpr const char* kLeaguePaths[kLeagueCount] = {"Leagues/Copper", "Leagues/Silver",
                                                               "Leagues/Gold", "Leagues/Platinum"};
    static constexpr double kOpenHours = 24.0;

    struct Settings {
        double endHours = 34.0;  // a tournament ends this long after its opening's start
        int versionMin = 398;    // the lowest client version allowed to join
        bool scheduled = true;   // Update opens and closes by the calendar
    };

    LocalTournamentServer(LocalRealtimeDb& database, LocalServerFunctions& functions, Settings settings);

    // Opens when the last Wednesday or Saturday 00:00 is newer than the current opening, and closes an
    // opening 24 h after it started.
    void Update();
    // Opens a new opening at `openTime` (server UTC), whatever the weekday; tests open at any time.
    void Open(engine::DateTime openTime);
    // Closes the current opening's join window.
    void Close();
    // Switches tournaments on or off ("enabled").
    void SetEnabled(bool enabled);

    // The last Wednesday or Saturday 00:00 UTC at or before `serverNow`.
    static engine::DateTime LastScheduledOpening(engine::DateTime serverNow);

    Settings& GetSettings() { return settings_; }

private:
    LocalServerFunctions::Outcome Join(const std::optional<DbValue::Map>& data);
    static DbValue Refused();
    std::optional<std::int64_t> OpenTimeMs() const;

    LocalRealtimeDb& database_;
    LocalServerFunctions& functions_;
    Settings settings_;
};

}  // namespace sdk
