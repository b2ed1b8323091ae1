/*
 * Answers what the purchased skills are worth to the game: single values by name, and multipliers,
 * sums or counts gathered over a ball kind. Definitions come from SkillsList, while ownership and
 * levels come from the PurchasedSkills record. Load must run first, because it fills the list,
 * sets the record and ties its entries to the current definitions. Before that, name lookups find
 * nothing and the gathered results are their neutral or base values.
 */
#include "progression/SkillsManager.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "core/Main.h"
#include "engine/Log.h"
#include "progression/Configs.h"
#include "progression/SkillNames.h"

namespace game {

namespace {

// Indexed by the owned 0-based level, so level 0 gives 2 and level 4 gives 10.
constexpr std::array<double, 5> kPoisonDecayByLevel = {2.0, 4.0, 6.0, 8.0, 10.0};
constexpr int kMinimumScatterBalls = 2;
constexpr int kBaseLightningChain = 3;

// The entry of a per-level list at the owned level, clamped into the list; the list is not empty.
template <class T>
T ClampedEntry(const std::vector<T>& list, int level) {
    // An empty list would wrap this to a huge index, so callers test for empty first. With 3
    // entries, level 7 reads entry 2 and level -1 reads entry 0.
    const std::size_t last = list.size() - 1;
    const std::size_t index = level < 0 ? 0 : std::min(static_cast<std::size_t>(level), last);
    return list[index];
}

// The wildcard works one way: asking for Any matches every skill kind, but a skill of kind Any
// does not match a particular kind asked for.
bool KindMatches(BallTypes skillKind, BallTypes asked, bool anyMatchesAll) {
    return skillKind == asked || (anyMatchesAll && asked == BallTypes::Any);
}

// Walks the defined purchased skills with their owned levels.
template <class Visit>
void ForEachPurchased(const PurchasedSkills* purchased, Visit visit) {
    if (purchased == nullptr) {
        return;
    }
    // Stops at the shorter list, so a record whose lists differ in length is not read past its
    // end.
    const std::size_t count = std::min(purchased->List.size(), purchased->LevelsList.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (const SkillData* skill = purchased->List[i].get()) {
            visit(*skill, purchased->LevelsList[i]);
        }
    }
}

}  // namespace

bool SkillsManager::SkillIsPurchased(std::string_view skillName) const {
    return GetSkillLevel(skillName) >= 0;
}

int SkillsManager::GetSkillLevel(std::string_view name) const {
    return PurchasedSkills ? PurchasedSkills->GetSkillLevel(name) : -1;
}

// The level is the caller's choice and may differ from the owned one; being purchased only opens
// the lookup. The value comes from the current tree, so an owned skill missing there gives 0.
double SkillsManager::GetSkillValue(std::string_view name, int level) const {
    if (!SkillIsPurchased(name)) {
        return 0.0;
    }
    const std::shared_ptr<SkillData> skill = GetSkillByName(name);
    return skill ? skill->GetSkillValue(level) : 0.0;
}

double SkillsManager::GetOwnedSkillValue(std::string_view name) const {
    return GetSkillValue(name, GetSkillLevel(name));
}

bool SkillsManager::IsMaxLevelReached(std::string_view name) const {
    return PurchasedSkills && PurchasedSkills->IsMaxLevelReached(name);
}

bool SkillsManager::IsSkillAvailable(std::string_view skillName) const {
    const std::shared_ptr<SkillData> skill = GetSkillByName(skillName);
    if (!skill) {
        return false;
    }
    if (skill->NameOfPreviousSkill.empty()) {
        return true;
    }
    // Both levels count from 0, so a required 2 is met by an owned 2. Raising a negative
    // requirement to 0 matters: an unpurchased skill reports -1 and would otherwise satisfy a
    // requirement of -1.
    return GetSkillLevel(skill->NameOfPreviousSkill) >= std::max(skill->LevelOfPrevSkill, 0);
}

std::shared_ptr<SkillData> SkillsManager::GetSkillByName(std::string_view name) const {
    for (const auto& skill : SkillsList) {
        if (skill && skill->Name == name) {
            return skill;
        }
    }
    return nullptr;
}

std::string SkillsManager::GetSkillSprite(std::string_view name) const {
    for (const SkillImage& image : Configs::GetSkillsTreeConfig().SkillsImages) {
        if (image.SkillName == name) {
            return image.SkillSprite;
        }
    }
    return {};
}

// Overwrites the level of a skill that is already held, without a range check; an unknown name
// changes nothing.
void SkillsManager::SetSkillLevel(std::string_view skillName, int newLevel) {
    if (!PurchasedSkills) {
        return;
    }
    for (std::size_t i = 0; i < PurchasedSkills->List.size(); ++i) {
        if (PurchasedSkills->List[i] && PurchasedSkills->List[i]->Name == skillName) {
            PurchasedSkills->LevelsList[i] = newLevel;
            return;
        }
    }
}

// Entries without a definition do not count, so this can be false although the purchased list is
// not empty.
bool SkillsManager::FirstSkillAlreadyPurchased() const {
    bool any = false;
    ForEachPurchased(PurchasedSkills.get(), [&](const SkillData&, int) { any = true; });
    return any;
}

// The factors multiply: owned entries of 1.5 and 2 give 3. Without a matching skill the result is
// 1, which leaves the speed as it is.
double SkillsManager::GetBallSpeedMultiplier(BallTypes type) const {
    double product = 1.0;
    ForEachPurchased(PurchasedSkills.get(), [&](const SkillData& skill, int level) {
        if (skill.Type == type && !skill.SpeedMultiplier.empty()) {
            product *= ClampedEntry(skill.SpeedMultiplier, level);
        }
    });
    return product;
}

// The brick type must be equal. BrickType::All is no wildcard here: a skill for All is left out
// when another type is asked for, so a caller wanting both has to ask twice.
double SkillsManager::GetBallDamageMultiplier(BallTypes ballType, game::BrickType brickType) const {
    double product = 1.0;
    ForEachPurchased(PurchasedSkills.get(), [&](const SkillData& skill, int level) {
        if (skill.Type == ballType && skill.BrickType == brickType && !skill.DamageMultiplier.empty()) {
            product *= ClampedEntry(skill.DamageMultiplier, level);
        }
    });
    return product;
}

double SkillsManager::GetBallSplashSizeMultiplier(BallTypes type) const {
    double product = 1.0;
    ForEachPurchased(PurchasedSkills.get(), [&](const SkillData& skill, int level) {
        if (skill.Type == type && !skill.SplashSizeMultiplier.empty()) {
            product *= ClampedEntry(skill.SplashSizeMultiplier, level);
        }
    });
    return product;
}

double SkillsManager::GetBallEnrageMultiplier(BallTypes type) const {
    double product = 1.0;
    ForEachPurchased(PurchasedSkills.get(), [&](const SkillData& skill, int level) {
        if (skill.Type == type && !skill.EnrageMultiplier.empty()) {
            product *= ClampedEntry(skill.EnrageMultiplier, level);
        }
    });
    return product;
}

// Stacks are added, not multiplied, so the neutral result is 0 and not 1.
double SkillsManager::GetBallEnrageStack(BallTypes type) const {
    double sum = 0.0;
    ForEachPurchased(PurchasedSkills.get(), [&](const SkillData& skill, int level) {
        if (skill.Type == type && !skill.EnrageStack.empty()) {
            sum += ClampedEntry(skill.EnrageStack, level);
        }
    });
    return sum;
}

int SkillsManager::GetScatterBallCount() const {
    int count = kMinimumScatterBalls;
    ForEachPurchased(PurchasedSkills.get(), [&](const SkillData& skill, int level) {
        if (skill.Type == BallTypes::Scatter && !skill.BallCountOnSplit.empty()) {
            // The largest count wins and they are not added: owned entries of 3 and 5 give 5, and
            // an entry of 1 still leaves the minimum of 2.
            count = std::max(count, ClampedEntry(skill.BallCountOnSplit, level));
        }
    });
    return count;
}

// Each matching skill lengthens the base chain: entries of 1 and 2 give 3 + 1 + 2 = 6.
// BallTypes::Any gathers from all kinds.
int SkillsManager::GetLightningChainSize(BallTypes type) const {
    int size = kBaseLightningChain;
    ForEachPurchased(PurchasedSkills.get(), [&](const SkillData& skill, int level) {
        if (KindMatches(skill.Type, type, true) && !skill.LightningChainSize.empty()) {
            size += ClampedEntry(skill.LightningChainSize, level);
        }
    });
    return size;
}

// Added up as whole numbers and converted once at the end; 0 when no purchased skill has a delay.
float SkillsManager::GetDelay(BallTypes type) const {
    int sum = 0;
    ForEachPurchased(PurchasedSkills.get(), [&](const SkillData& skill, int level) {
        if (KindMatches(skill.Type, type, true) && !skill.Delay.empty()) {
            sum += ClampedEntry(skill.Delay, level);
        }
    });
    return static_cast<float>(sum);
}

double SkillsManager::GetBallPoisonDecay() const {
    if (!GetSkillByName(kPoisonDecaySkill)) {
        return 0.0;
    }
    const int level = GetSkillLevel(kPoisonDecaySkill);
    // Unlike ClampedEntry, a level past the table gives 0 here and not the last entry. The same
    // test catches -1 for an unpurchased skill before it is used as an index.
    if (level < 0 || static_cast<std::size_t>(level) >= kPoisonDecayByLevel.size()) {
        return 0.0;
    }
    return kPoisonDecayByLevel[static_cast<std::size_t>(level)];
}

double SkillsManager::GetBallCashMultiplier(BallTypes type) const {
    if (type != BallTypes::Sniper || !SkillIsPurchased(kSniperCashSkill)) {
        return 1.0;
    }
    // A level the skill's lists do not reach has no value: the cash stays as it is instead of becoming 0.
    const double value = GetOwnedSkillValue(kSniperCashSkill);
    return value > 0.0 ? value : 1.0;
}

// The parameter type is written with game:: because the member PurchasedSkills hides the class of
// that name inside this class. A given record is not copied but repaired in place, so its other
// holders see the changes.
void SkillsManager::Load(std::shared_ptr<game::PurchasedSkills> purchasedSkills) {
    if (Main* main = Main::Instance(); main != nullptr && main->SkillPointsDouble == 0.0) {
        main->SkillPointsDouble = 0.0;
    }
    // Has to be filled before the loop below, whose GetSkillByName searches this list; with an
    // empty list every saved entry would lose its definition.
    SkillsList = Configs::GetSkillsTreeConfig().SkillsList;
    PurchasedSkills =
        purchasedSkills ? std::move(purchasedSkills) : std::make_shared<game::PurchasedSkills>();
    // Keep the two lists parallel whatever the record held.
    PurchasedSkills->LevelsList.resize(PurchasedSkills->List.size(), 0);
    for (std::size_t i = 0; i < PurchasedSkills->List.size(); ++i) {
        std::shared_ptr<SkillData>& entry = PurchasedSkills->List[i];
        if (!entry) {
            continue;
        }
        int& level = PurchasedSkills->LevelsList[i];
        if (level < 0) {
            // A purchase would raise it and pay a price the skill does not have.
            engine::Log::Warning("Saved skill \"" + entry->Name + "\" had the level " +
                                 std::to_string(level) + "; it is level 0 now");
            level = 0;
        }
        // Replaces the saved definition with the one of the current tree, so an owned skill
        // follows the present values while its level is kept.
        entry = GetSkillByName(entry->Name);
    }
}

}  // namespace game
