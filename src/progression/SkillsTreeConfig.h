// SkillsTreeConfig: the skill-tree definition, "Configs/SkillsTreeConfig": every skill of every ball kind in
// authoring order (the window lays the nodes out in this order) and the node icons by skill name. Read from
// a JSON document; FromJson validates each entry, logs every bad one with its reason and leaves it out, so
// what remains is safe to use: unique names, known kinds and brick classes, at least one level, a price for
// every level, rows without gaps, and prerequisites that name an earlier skill of the same kind at a level
// that skill has. Built by Configs (the shipped asset) or by tests; read-only afterwards. No clock.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "progression/SkillData.h"
#include "progression/SkillImage.h"

namespace game {

class SkillsTreeConfig {
public:
    std::vector<std::shared_ptr<SkillData>> SkillsList;
    std::vector<SkillImage> SkillsImages;

    // Parses a definition; `source` names it in the log lines. A document that is not a JSON object with
    // the list "SkillsList" gives an empty definition and an error line.
    static SkillsTreeConfig FromJson(std::string_view json, std::string_view source);
};

}  // namespace game
