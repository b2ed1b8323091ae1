// replaced by the standings work
// Also stands in for the level write, the name window's opener and the withdrawal handlers, which the
// window calls and which land with the joining and name work. Minimal on purpose: the prize tables, a
// bracket lookup, a collection that pays the gems, and no standings fetch.
#include <cstddef>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/GameObject.h"
#include "online/TournamentManager.h"

namespace game {
namespace {

// Four tables, in the order of the `built` array in GetTournamentPrizeByLeagueID, so both must be
// reordered together. Each row opens with its first and last rank, both inclusive. The ranges
// follow one another without gap or overlap, so a rank fits one row at most. The first two tables
// reach rank 100, the third rank 40 and the fourth rank 20.
const std::vector<TournamentPrizeEntry> kPrizes[] = {
    {{1, 1, 200, 20, 5},
     {2, 2, 150, 17, 4},
     {3, 5, 100, 15, 3},
     {6, 10, 75, 12, 2},
     {11, 20, 50, 9, 1},
     {21, 30, 40, 7, 0},
     {31, 40, 30, 5, 0},
     {41, 50, 20, 3, 0},
     {51, 75, 10, 1, 0},
     {76, 100, 0, 0, 0}},
    {{1, 1, 300, 30, 10},
     {2, 2, 250, 25, 9},
     {3, 5, 200, 20, 8},
     {6, 10, 150, 16, 7},
     {11, 20, 100, 12, 6},
     {21, 30, 75, 10, 5},
     {31, 40, 50, 8, 4},
     {41, 50, 30, 6, 3},
     {51, 75, 20, 3, 2},
     {76, 100, 10, 1, 1}},
    {{1, 1, 400, 40, 20},
     {2, 2, 350, 35, 18},
     {3, 4, 300, 30, 15},
     {5, 7, 225, 25, 12},
     {8, 10, 175, 20, 10},
     {11, 13, 125, 15, 8},
     {14, 16, 80, 10, 6},
     {17, 20, 60, 8, 5},
     {21, 30, 40, 5, 3},
     {31, 40, 20, 2, 2}},
    {{1, 1, 500, 50, 30},
     {2, 2, 450, 45, 25},
     {3, 3, 400, 40, 20},
     {4, 5, 300, 30, 18},
     {6, 7, 200, 25, 15},
     {8, 9, 150, 20, 12},
     {10, 11, 100, 15, 10},
     {12, 13, 75, 10, 8},
     {14, 15, 50, 7, 5},
     {16, 20, 30, 3, 3}},
};

}  // namespace

const std::vector<TournamentPrizeEntry>& TournamentManager::GetTournamentPrizeByLeagueID(int league) const {
    // Leagues 1 to 3 select their own table; any other number, such as 4 or -1, falls back to
    // entry 0.
    const int index = league >= 1 && league <= 3 ? league : 0;
    const std::vector<TournamentPrizeEntry>* built[] = {&copperTournamentPrizes, &silverTournamentPrizes,
                                                        &goldTournamentPrizes, &platinumTournamentPrizes};
    // A list filled on the manager wins over the constant table. The result is a reference, not a
    // copy, so it must not be held while that member list is changed.
    return built[index]->empty() ? kPrizes[index] : *built[index];
}

// Returns a row index, not a rank: with the first table, rank 4 lies in 3 to 5 and gives 2. Rank
// 0, a negative rank, or one past the last row, such as 101, gives -1.
int TournamentManager::GetCurrentPrizeIndex(int rank) const {
    const std::vector<TournamentPrizeEntry>& prizes = GetTournamentPrizeByLeagueID(leagueID);
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        if (rank >= 1 && prizes[i].startRank <= rank && rank <= prizes[i].endRank) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TournamentManager::CollectTournamentPrize(bool /*updateGemUI*/) {
    const std::vector<TournamentPrizeEntry>& prizes = GetTournamentPrizeByLeagueID(leagueID);
    // The index may be -1 for no prize, or too large for the table now selected; neither may reach
    // the lookup below.
    if (myPrizeIndex < 0 || static_cast<std::size_t>(myPrizeIndex) >= prizes.size()) {
        return;
    }
    if (main != nullptr) {
        main->gems += prizes[static_cast<std::size_t>(myPrizeIndex)].gems;
    }
    prizeAvailableNotClaimed = false;
    // With the index back at -1, a second call stops at the range check, so the same prize is not
    // paid twice.
    myPrizeIndex = -1;
}

void TournamentManager::GetTournamentLeaderboard(bool /*forResult*/) {}

std::string TournamentManager::GetTimeLeft() const {
    return "00:00";
}

void TournamentManager::UpdateLevel(double /*level*/) {}

void TournamentManager::NameChangePanelOpen() {}

// Only opens the question; the tournament is left through RetireConfirmed, while RetireCancelled
// just hides the panel.
void TournamentManager::OnRetireClicked() {
    if (retireConfirmPanel != nullptr) {
        retireConfirmPanel->SetActive(true);
    }
}

void TournamentManager::RetireConfirmed() {
    Retire();
}

void TournamentManager::RetireCancelled() {
    if (retireConfirmPanel != nullptr) {
        retireConfirmPanel->SetActive(false);
    }
}

}  // namespace game
