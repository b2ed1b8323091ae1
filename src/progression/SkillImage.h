// SkillImage: one node icon of the skill-tree definition: the sprite id ("ball/<kind>/<skin>", "icon/skill",
// ...) shown on the node of the skill named SkillName. A plain record owned by SkillsTreeConfig. No clock.
#pragma once

#include <string>

namespace game {

struct SkillImage {
    std::string SkillName;
    std::string SkillSprite;
};

}  // namespace game
