/*
 * Turns the JSON text of a skill tree into a SkillsTreeConfig, one entry at a time. The typed
 * readers throw BadEntry with a reason, and FromJson catches it per entry, logs it and goes on, so
 * one bad entry costs only itself. Skills come first, in document order, and each accepted one is
 * recorded in Accepted, which later entries are checked against for duplicate names, rows and
 * prerequisites. Icons are read last because they may name only accepted skills.
 */
#include "progression/SkillsTreeConfig.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "art/SpriteArt.h"
#include "core/BallTypes.h"
#include "core/BrickType.h"
#include "engine/Log.h"

namespace game {

namespace {

using Json = nlohmann::json;

// A reason why an entry is left out; thrown by the readers below and caught per entry.
struct BadEntry {
    // Text for the log line only; FromJson puts the source, index and, for a skill, its name in
    // front of it.
    std::string reason;
};

// Names are matched exactly, including case. The array size is written out, so a new kind needs a
// new row here and a larger count.
constexpr std::array<std::pair<std::string_view, BallTypes>, 12> kBallTypeNames = {{
    {"Basic", BallTypes::Basic},
    {"Splash", BallTypes::Splash},
    {"Sniper", BallTypes::Sniper},
    {"Poison", BallTypes::Poison},
    {"Demo", BallTypes::Demo},
    {"Scatter", BallTypes::Scatter},
    {"Cash", BallTypes::Cash},
    {"Pierce", BallTypes::Pierce},
    {"Sword", BallTypes::Sword},
    {"Fire", BallTypes::Fire},
    {"Lightning", BallTypes::Lightning},
    {"Proportional", BallTypes::Proportional},
}};

constexpr std::array<std::pair<std::string_view, BrickType>, 3> kBrickTypeNames = {{
    {"All", BrickType::All},
    {"Cash", BrickType::Cash},
    {"Shield", BrickType::Shield},
}};

// A key outside this list rejects the whole entry, so a new field must be added here as well as in
// ReadSkill.
constexpr std::array<std::string_view, 25> kSkillFields = {
    "Name",
    "Type",
    "BrickType",
    "Row",
    "Col",
    "LineHeight",
    "LineRotation",
    "Title",
    "Description",
    "NameOfPreviousSkill",
    "LevelOfPrevSkill",
    "TranslateID",
    "CostInPoints",
    "DamageMultiplier",
    "SpeedMultiplier",
    "SplashSizeMultiplier",
    "BallCountOnSplit",
    "CashMultiplier",
    "EnrageMultiplier",
    "PoisonDecay",
    "LightningChainSize",
    "EnrageStack",
    "Delay",
    "Others",
    "Show",
};

// Looks the text up in the given name table. The fallback covers an absent key only: a key that
// holds null, a number or an unlisted name throws even when a fallback exists.
template <class Enum, std::size_t N>
Enum ReadEnum(const Json& entry, const char* key,
              const std::array<std::pair<std::string_view, Enum>, N>& names, std::optional<Enum> fallback) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        if (fallback) {
            return *fallback;
        }
        throw BadEntry{std::string("\"") + key + "\" is missing"};
    }
    if (found->is_string()) {
        const std::string& text = found->get_ref<const std::string&>();
        for (const auto& [name, value] : names) {
            if (name == text) {
                return value;
            }
        }
    }
    throw BadEntry{std::string("\"") + key + "\" is not a known name"};
}

// The unsigned test must come first. The JSON library stores non-negative literals as unsigned and
// also reports them as integers, so 18446744073709551615 read as int64 would turn into -1 and
// pass. A number written as 2.0 is a float and fails both tests.
bool IsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (value.is_number_integer()) {
        const std::int64_t number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    return false;
}

// An absent key gives the fallback, but an explicit null throws, unlike in ReadString and
// ReadList.
int ReadInt(const Json& entry, const char* key, int fallback) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return fallback;
    }
    if (!IsInt32(*found)) {
        throw BadEntry{std::string("\"") + key + "\" is not a 32-bit integer"};
    }
    return found->get<int>();
}

// Takes integers as well as fractions, so 90 and 90.0 both work; null throws.
float ReadFloat(const Json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return 0.0f;
    }
    if (!found->is_number()) {
        throw BadEntry{std::string("\"") + key + "\" is not a number"};
    }
    return found->get<float>();
}

// Absent and null both read as empty, so a caller that requires text has to test for empty itself,
// as ReadSkill does for Name.
std::string ReadString(const Json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw BadEntry{std::string("\"") + key + "\" is not a string"};
    }
    return found->get<std::string>();
}

// Only true and false are accepted; 0 and 1 throw.
bool ReadBool(const Json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return false;
    }
    if (!found->is_boolean()) {
        throw BadEntry{std::string("\"") + key + "\" is not true or false"};
    }
    return found->get<bool>();
}

// Absent and null both read as an empty list. One bad item throws for the whole list, since
// dropping it would shift later values to the wrong level.
template <class T>
std::vector<T> ReadList(const Json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) {
        return {};
    }
    if (!found->is_array()) {
        throw BadEntry{std::string("\"") + key + "\" is not a list"};
    }
    std::vector<T> list;
    list.reserve(found->size());
    for (const Json& item : *found) {
        // Int lists refuse fractions and out-of-range numbers instead of letting the conversion
        // cut them; double lists take any number, so 2 is read as 2.0.
        if constexpr (std::is_same_v<T, int>) {
            if (!IsInt32(item)) {
                throw BadEntry{std::string("\"") + key + "\" holds an entry that is not a 32-bit integer"};
            }
        } else if (!item.is_number()) {
            throw BadEntry{std::string("\"") + key + "\" holds an entry that is not a number"};
        }
        list.push_back(item.get<T>());
    }
    return list;
}

// What the entries accepted so far define, for the checks that look back.
struct Accepted {
    // The pointers are borrowed from the skills that config.SkillsList owns through shared_ptr, so
    // they stay valid while that vector grows.
    std::map<std::string, const SkillData*, std::less<>> byName;
    std::map<BallTypes, int> rowsByKind;  // rows laid out so far in each kind's tree
};

// Reads and checks one entry without changing `accepted`, and throws at the first problem. The
// caller records the skill only after this returns, so a rejected entry leaves no trace for later
// checks.
SkillData ReadSkill(const Json& entry, const Accepted& accepted) {
    if (!entry.is_object()) {
        throw BadEntry{"not an object"};
    }
    // Catches misspelt keys, which the readers would otherwise take as absent and replace by a
    // default.
    for (const auto& [key, value] : entry.items()) {
        if (std::find(kSkillFields.begin(), kSkillFields.end(), key) == kSkillFields.end()) {
            throw BadEntry{"unknown field \"" + key + "\""};
        }
    }
    SkillData skill;
    skill.Name = ReadString(entry, "Name");
    if (skill.Name.empty()) {
        throw BadEntry{"\"Name\" is missing or empty"};
    }
    // The first accepted definition wins. A rejected entry does not reserve its name, so a later
    // valid one may use it.
    if (accepted.byName.contains(skill.Name)) {
        throw BadEntry{"the name is defined twice"};
    }
    // The empty optional makes Type mandatory, while BrickType falls back to All.
    skill.Type = ReadEnum(entry, "Type", kBallTypeNames, std::optional<BallTypes>());
    skill.BrickType = ReadEnum(entry, "BrickType", kBrickTypeNames, std::optional(BrickType::All));
    skill.Row = ReadInt(entry, "Row", 0);
    skill.Col = ReadInt(entry, "Col", 0);
    skill.LineHeight = ReadFloat(entry, "LineHeight");
    skill.LineRotation = ReadFloat(entry, "LineRotation");
    skill.Title = ReadString(entry, "Title");
    skill.Description = ReadString(entry, "Description");
    skill.NameOfPreviousSkill = ReadString(entry, "NameOfPreviousSkill");
    skill.LevelOfPrevSkill = ReadInt(entry, "LevelOfPrevSkill", 0);
    skill.TranslateID = ReadInt(entry, "TranslateID", 0);
    skill.CostInPoints = ReadList<int>(entry, "CostInPoints");
    skill.DamageMultiplier = ReadList<double>(entry, "DamageMultiplier");
    skill.SpeedMultiplier = ReadList<double>(entry, "SpeedMultiplier");
    skill.SplashSizeMultiplier = ReadList<double>(entry, "SplashSizeMultiplier");
    skill.BallCountOnSplit = ReadList<int>(entry, "BallCountOnSplit");
    skill.CashMultiplier = ReadList<double>(entry, "CashMultiplier");
    skill.EnrageMultiplier = ReadList<double>(entry, "EnrageMultiplier");
    skill.PoisonDecay = ReadList<double>(entry, "PoisonDecay");
    skill.LightningChainSize = ReadList<int>(entry, "LightningChainSize");
    skill.EnrageStack = ReadList<int>(entry, "EnrageStack");
    skill.Delay = ReadList<int>(entry, "Delay");
    skill.Others = ReadList<double>(entry, "Others");
    skill.Show = ReadBool(entry, "Show");

    const int levels = skill.GetMaxLevel();
    if (levels == 0) {
        throw BadEntry{"no per-level list has an entry"};
    }
    // Prices are indexed by level, so a skill with 3 levels needs exactly 3 prices; fewer would
    // leave a level without one.
    if (skill.CostInPoints.size() != static_cast<std::size_t>(levels)) {
        throw BadEntry{"\"CostInPoints\" needs one price for each of its " + std::to_string(levels) +
                       " levels"};
    }
    for (const int cost : skill.CostInPoints) {
        if (cost < 0) {
            throw BadEntry{"\"CostInPoints\" holds a negative price"};
        }
    }
    // Rows may repeat or grow by one at a time within a kind. With rows 0 and 1 laid out,
    // rowsSoFar is 2, so 0 to 2 pass and 3 is rejected. The first skill of a kind must therefore
    // be in row 0.
    const auto rows = accepted.rowsByKind.find(skill.Type);
    const int rowsSoFar = rows != accepted.rowsByKind.end() ? rows->second : 0;
    if (skill.Row < 0 || skill.Row > rowsSoFar) {
        throw BadEntry{"\"Row\" " + std::to_string(skill.Row) + " is not one of the rows 0 to " +
                       std::to_string(rowsSoFar) + " of its tree"};
    }
    // Only skills accepted earlier can be found, which rules out cycles and self-references. It
    // also means that rejecting a skill rejects those that depend on it.
    if (!skill.NameOfPreviousSkill.empty()) {
        const auto previous = accepted.byName.find(skill.NameOfPreviousSkill);
        if (previous == accepted.byName.end()) {
            throw BadEntry{"the prerequisite \"" + skill.NameOfPreviousSkill +
                           "\" is not a skill defined before it"};
        }
        // Levels are 0-based: a prerequisite with 3 levels allows 0 to 2. Without a prerequisite
        // this field is not checked.
        if (skill.LevelOfPrevSkill < 0 || skill.LevelOfPrevSkill >= previous->second->GetMaxLevel()) {
            throw BadEntry{"\"LevelOfPrevSkill\" is not a level of its prerequisite"};
        }
    }
    return skill;
}

}  // namespace

SkillsTreeConfig SkillsTreeConfig::FromJson(std::string_view json, std::string_view source) {
    const std::string where = "Skill tree " + std::string(source) + ": ";
    SkillsTreeConfig config;
    // The last argument turns parse exceptions off, so malformed text gives a discarded value that
    // the next test catches.
    const Json document = Json::parse(json.begin(), json.end(), nullptr, false);
    // The order matters: `document` is const, and its operator[] must not be used with a key that
    // is absent, so contains() comes first.
    if (document.is_discarded() || !document.is_object() || !document.contains("SkillsList") ||
        !document["SkillsList"].is_array()) {
        engine::Log::Error(where + "could not be read; no skills are defined");
        return config;
    }

    Accepted accepted;
    const Json& skills = document["SkillsList"];
    for (std::size_t index = 0; index < skills.size(); ++index) {
        const Json& entry = skills[index];
        try {
            // ReadSkill runs before anything is stored, so a throw leaves both `accepted` and
            // `config` as they were.
            auto skill = std::make_shared<SkillData>(ReadSkill(entry, accepted));
            accepted.byName.emplace(skill->Name, skill.get());
            int& rows = accepted.rowsByKind[skill->Type];
            // Keeps the highest row seen plus one: rows 0, 1, 0 give 1, 2, 2. Going back to an
            // earlier row does not shrink the count.
            rows = std::max(rows, skill->Row + 1);
            config.SkillsList.push_back(std::move(skill));
        } catch (const BadEntry& bad) {
            // The entry may be bad in any way, even not an object, so each step is tested before
            // its name is read for the log.
            const std::string name = entry.is_object() && entry.contains("Name") && entry["Name"].is_string()
                                         ? " \"" + entry["Name"].get<std::string>() + "\""
                                         : std::string();
            engine::Log::Warning(where + "skipped skill " + std::to_string(index) + name + ": " + bad.reason);
        }
    }

    // Icons are optional: an absent list is accepted silently, and a wrong one costs the icons but
    // keeps the skills.
    const auto images = document.find("SkillsImages");
    if (images == document.end()) {
        return config;
    }
    if (!images->is_array()) {
        engine::Log::Warning(where + "\"SkillsImages\" is not a list; no skill shows an icon");
        return config;
    }
    std::set<std::string, std::less<>> withImage;
    for (std::size_t index = 0; index < images->size(); ++index) {
        const Json& entry = (*images)[index];
        try {
            if (!entry.is_object()) {
                throw BadEntry{"not an object"};
            }
            // An absent SkillName reads as empty and fails the next test, because no skill with an
            // empty name is accepted.
            SkillImage image{ReadString(entry, "SkillName"), ReadString(entry, "SkillSprite")};
            if (!accepted.byName.contains(image.SkillName)) {
                throw BadEntry{"\"" + image.SkillName + "\" is not a defined skill"};
            }
            if (withImage.contains(image.SkillName)) {
                throw BadEntry{"\"" + image.SkillName + "\" already has an icon"};
            }
            if (!SpriteArt::IsKnown(image.SkillSprite)) {
                throw BadEntry{"\"" + image.SkillSprite + "\" is not a known sprite"};
            }
            // Recorded only after every check, so an icon with an unknown sprite does not block a
            // later good one for the same skill. It must also precede the move, which takes the
            // name out of `image`.
            withImage.insert(image.SkillName);
            config.SkillsImages.push_back(std::move(image));
        } catch (const BadEntry& bad) {
            engine::Log::Warning(where + "skipped icon " + std::to_string(index) + ": " + bad.reason);
        }
    }
    return config;
}

}  // namespace game
