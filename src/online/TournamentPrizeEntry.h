// TournamentPrizeEntry: one bracket of a league's prize table: the first and the last rank it covers (both
// included, 1 the best) and what it pays: gems, challenge badges and skill points. A plain value.
#pragma once

namespace game {

struct TournamentPrizeEntry {
    int startRank = 0;
    int endRank = 0;
    int gems = 0;
    int badges = 0;
    int skillPoints = 0;

    friend bool operator==(const TournamentPrizeEntry&, const TournamentPrizeEntry&) = default;
};

}  // namespace game
