// TournamentLeaderboardEntry: one player of a tournament's standings: the backend account id that keys the
// player's node, the position (1 the best), the name as the player chose it (shown as plain text, never
// interpreted) and the level reached. A plain value.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct TournamentLeaderboardEntry {
    std::string id;
    int position = 0;
    std::string playerName;
    std::int64_t level = 0;

    friend bool operator==(const TournamentLeaderboardEntry&, const TournamentLeaderboardEntry&) = default;
};

}  // namespace game
