// TournamentPrizeTables: the tournament prizes and league moves as data: the ten brackets of each
// league's prize table (ranks, gems, challenge badges, skill points) and the ranks that move a player up
// or down a league. Constant tables, no state; the tournament manager copies the brackets into its own
// tables after every load. League 0 is Copper, 1 Silver, 2 Gold, 3 Platinum.
#pragma once

#include <array>
#include <cstddef>

#include "online/TournamentPrizeEntry.h"

namespace game {

struct TournamentPrizeTables {
    static constexpr std::size_t kBrackets = 10;
    static constexpr int kLeagues = 4;
    using Table = std::array<TournamentPrizeEntry, kBrackets>;

    // {startRank, endRank, gems, badges, skillPoints}
    static constexpr Table kCopper{{{1, 1, 200, 20, 5},
                                    {2, 2, 150, 17, 4},
                                    {3, 5, 100, 15, 3},
                                    {6, 10, 75, 12, 2},
                                    {11, 20, 50, 9, 1},
                                    {21, 30, 40, 7, 0},
                                    {31, 40, 30, 5, 0},
                                    {41, 50, 20, 3, 0},
                                    {51, 75, 10, 1, 0},
                                    {76, 100, 0, 0, 0}}};
    static constexpr Table kSilver{{{1, 1, 300, 30, 10},
                                    {2, 2, 250, 25, 9},
                                    {3, 5, 200, 20, 8},
                                    {6, 10, 150, 16, 7},
                                    {11, 20, 100, 12, 6},
                                    {21, 30, 75, 10, 5},
                                    {31, 40, 50, 8, 4},
                                    {41, 50, 30, 6, 3},
                                    {51, 75, 20, 3, 2},
                                    {76, 100, 10, 1, 1}}};
    static constexpr Table kGold{{{1, 1, 400, 40, 20},
                                  {2, 2, 350, 35, 18},
                                  {3, 4, 300, 30, 15},
                                  {5, 7, 225, 25, 12},
                                  {8, 10, 175, 20, 10},
                                  {11, 13, 125, 15, 8},
                                  {14, 16, 80, 10, 6},
                                  {17, 20, 60, 8, 5},
                                  {21, 30, 40, 5, 3},
                                  {31, 40, 20, 2, 2}}};
    static constexpr Table kPlatinum{{{1, 1, 500, 50, 30},
                                      {2, 2, 450, 45, 25},
                                      {3, 3, 400, 40, 20},
                                      {4, 5, 300, 30, 18},
                                      {6, 7, 200, 25, 15},
                                      {8, 9, 150, 20, 12},
                                      {10, 11, 100, 15, 10},
                                      {12, 13, 75, 10, 8},
                                      {14, 15, 50, 7, 5},
                                      {16, 20, 30, 3, 3}}};

    // Ranks 1 to `promotion` move up a league; ranks above `demotion` move down one.
    struct LeagueMoves {
        int promotion = 0;
        int demotion = 0;
    };
    static constexpr std::array<LeagueMoves, kLeagues> kLeagueMoves{{{25, 75}, {25, 75}, {10, 30}, {5, 15}}};
};

}  // namespace game
