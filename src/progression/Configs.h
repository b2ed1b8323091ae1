// Configs: the access point of the game's data assets. GetSkillsTreeConfig returns the skill-tree
// definition shipped inside the binary (data/SkillsTreeConfig.json), parsed at the first call and shared
// afterwards, as a resource system hands out one loaded asset; callers treat it as read-only. No state of
// its own beyond that loaded asset; no clock; main thread only.
#pragma once

#include "progression/SkillsTreeConfig.h"

namespace game {

class Configs {
public:
    Configs() = delete;

    static const SkillsTreeConfig& GetSkillsTreeConfig();
};

}  // namespace game
