#include "progression/PurchasedSkills.h"

#include <cassert>

namespace game {

int PurchasedSkills::GetSkillLevel(std::string_view skillName) const {
    assert(List.size() == LevelsList.size());
    for (std::size_t i = 0; i < List.size(); ++i) {
        if (List[i] && List[i]->Name == skillName) {
            return LevelsList[i];
        }
    }
    return -1;
}

}  // namespace game
