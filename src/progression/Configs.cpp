/*
 * Parses the embedded skill-tree JSON into one object that lives until program exit.
 */
#include "progression/Configs.h"

#include <cstddef>
#include <string_view>

namespace engine::embedded {
extern const unsigned char SkillsTreeConfig[];
extern const std::size_t SkillsTreeConfigSize;
}  // namespace engine::embedded

namespace game {

const SkillsTreeConfig& Configs::GetSkillsTreeConfig() {
    // The static's initializer runs once, and the explicit size means the bytes need no
    // terminating zero.
    static const SkillsTreeConfig config = SkillsTreeConfig::FromJson(
        std::string_view(reinterpret_cast<const char*>(engine::embedded::SkillsTreeConfig),
                         engine::embedded::SkillsTreeConfigSize),
        "Configs/SkillsTreeConfig");
    return config;
}

}  // namespace game
