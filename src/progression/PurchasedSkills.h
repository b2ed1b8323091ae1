// PurchasedSkills: the player's purchased skills, saved whole with the game. `List` holds the skill
// definitions in the order of their first purchase and `LevelsList` the owned 0-based level of each, at
// the same index; the two lists always have the same length and a name occurs at most once. A saved entry
// whose name the current tree definition lacks becomes an empty entry (null) that keeps its level; every
// lookup skips it. Owned by SkillsManager. No clock.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "progression/SkillData.h"

namespace game {

class PurchasedSkills {
public:
    std::vector<std::shared_ptr<SkillData>> List;
    std::vector<int> LevelsList;

    // The owned level of the first entry with exactly this name, -1 when none has it.
    int GetSkillLevel(std::string_view skillName) const;
};

}  // namespace game
