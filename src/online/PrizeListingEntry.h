// PrizeListingEntry: one row of a prize table: the ranks of a bracket and its badges, gems and skill
// points. Each row finds its labels among its children by name when it wakes, so a copy made from the
// row template fills its own labels. Owned by its GameObject.
#pragma once

#include "engine/Component.h"
#include "online/TournamentPrizeEntry.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class PrizeListingEntry : public engine::ComponentOf<PrizeListingEntry> {
public:
    static constexpr const char* kRankChild = "Rank";
    static constexpr const char* kBadgesChild = "Badges";
    static constexpr const char* kGemsChild = "Gems";
    static constexpr const char* kSkillPointsChild = "SkillPoints";

    void Awake() override;
    // "3 - 5" for a bracket of several ranks, "1" for one; then "{n} Challenge Badges", "{n} Gems" and
    // "{n} Skill Points".
    void Init(const TournamentPrizeEntry& entry);

    engine::Text* rankText = nullptr;
    engine::Text* tournamentPointsText = nullptr;  // the challenge badges
    engine::Text* gemsText = nullptr;
    engine::Text* skillPointsText = nullptr;
};

}  // namespace game
