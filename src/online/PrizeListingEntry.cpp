/*
 * Finds a prize row's four labels when the row wakes and then writes one bracket into them, so
 * Awake has to run before Init, which skips labels that are still null.
 */
#include "online/PrizeListingEntry.h"

#include <string>

#include "engine/Text.h"
#include "online/rowlabels.h"

namespace game {

void PrizeListingEntry::Awake() {
    const engine::GameObject& row = GetGameObject();
    rankText = row_labels::ChildPart<engine::Text>(row, kRankChild);
    tournamentPointsText = row_labels::ChildPart<engine::Text>(row, kBadgesChild);
    gemsText = row_labels::ChildPart<engine::Text>(row, kGemsChild);
    skillPointsText = row_labels::ChildPart<engine::Text>(row, kSkillPointsChild);
}

void PrizeListingEntry::Init(const TournamentPrizeEntry& entry) {
    if (rankText != nullptr) {
        // A range is shown only when the end rank lies above the start; start 4 with end 4, or
        // with end 0, gives "4".
        rankText->text = entry.startRank < entry.endRank
                             ? std::to_string(entry.startRank) + " - " + std::to_string(entry.endRank)
                             : std::to_string(entry.startRank);
    }
    if (tournamentPointsText != nullptr) {
        tournamentPointsText->text = std::to_string(entry.badges) + " Challenge Badges";
    }
    if (gemsText != nullptr) {
        gemsText->text = std::to_string(entry.gems) + " Gems";
    }
    if (skillPointsText != nullptr) {
        skillPointsText->text = std::to_string(entry.skillPoints) + " Skill Points";
    }
}

}  // namespace game
