// PurchasedSkills: the player's purchased skills, saved whole with the game. `List` holds the skill
// definitions in the order of their first purchase and `LevelsList` the owned 0-based level of each, at
// the same index; the two lists always have the same length and a name occurs at most once. A saved entry
// whose name the current tree definition lacks becomes an empty entry (null) that keeps its level; every
// operation skips it. Owned by SkillsManager; the save record refers to the live object. No clock.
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

    // The first entry with exactly this name, or null.
    std::shared_ptr<SkillData> GetSkillByName(std::string_view name) const;
    // The owned level of the first entry with exactly this name, -1 when none has it.
    int GetSkillLevel(std::string_view skillName) const;
    // False for an absent skill and for a skill without levels; else whether the owned level is the
    // skill's last level (or, in a record that was never repaired, beyond it).
    bool IsMaxLevelReached(std::string_view skillName) const;
    // Appends the skill at level 0. The caller checked that the name is not held yet.
    void AddNewSkill(std::shared_ptr<SkillData> skill);
    // Raises the level of the entry with the skill's name by 1; for "Cash burying many treasures" it also
    // re-arms the buried-treasure cooldown of every live Cash ball of the active scene.
    void UpdatePurchaseSkill(const SkillData& skill);
};

}  // namespace game
