// SkillsManager: the one owner of the purchased skills and the one place where the game asks about them:
// lookups by exact skill name (case-sensitive) and aggregates by ball kind, used wherever a ball's damage,
// speed, splash size, cash, poison decay, lightning chain or delay is computed. Levels are 0-based; -1
// means not purchased. The aggregates read each skill's own list at the owned level clamped into the list
// (below 0 reads the first entry, past the end the last); an empty list counts as its neutral value.
// Empty entries (saved skills the tree no longer defines) are skipped everywhere. The tree definition comes
// from Configs (the shipped asset) at Load. Reached through Instance() (a scene singleton) or the
// `skillManager` field of Main. No clock; main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BallTypes.h"
#include "core/BrickType.h"
#include "core/SceneSingleton.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"

namespace game {

class SkillsManager : public SceneSingleton<SkillsManager> {
public:
    static constexpr std::string_view kTypeName = "SkillsManager";

    // The tree definition: every skill of every ball kind.
    std::vector<std::shared_ptr<SkillData>> SkillsList;
    // The purchased skills; the save record refers to this object itself.
    std::shared_ptr<game::PurchasedSkills> PurchasedSkills = std::make_shared<game::PurchasedSkills>();

    // Lookups by name.
    bool SkillIsPurchased(std::string_view skillName) const;
    int GetSkillLevel(std::string_view name) const;
    // 0 when the skill is not purchased or not defined; else the definition's value at `level`.
    double GetSkillValue(std::string_view name, int level) const;
    // The value at the owned level (GetSkillValue at GetSkillLevel): 0 when the skill is not purchased.
    double GetOwnedSkillValue(std::string_view name) const;
    // Whether the owned level is the skill's last (false when absent).
    bool IsMaxLevelReached(std::string_view name) const;
    // Whether the skill's prerequisite is owned at least at its required level (true without one); false
    // for a name the tree does not define.
    bool IsSkillAvailable(std::string_view skillName) const;
    // The first skill of the tree with this name, or null.
    std::shared_ptr<SkillData> GetSkillByName(std::string_view name) const;
    // The node icon of the skill in the shipped definition; empty when it has none.
    std::string GetSkillSprite(std::string_view name) const;
    // Sets the stored level of the purchased skill with this name; nothing when none has it.
    void SetSkillLevel(std::string_view skillName, int newLevel);
    // True when at least one purchased entry refers to a defined skill.
    bool FirstSkillAlreadyPurchased() const;

    // Aggregates by ball kind.
    double GetBallSpeedMultiplier(BallTypes type) const;
    double GetBallDamageMultiplier(BallTypes ballType, game::BrickType brickType) const;
    double GetBallSplashSizeMultiplier(BallTypes type) const;
    double GetBallEnrageMultiplier(BallTypes type) const;
    // Sum of the enrage-stack entries of the kind's skills.
    double GetBallEnrageStack(BallTypes type) const;
    // The largest split count of the purchased Scatter skills, never below 2.
    int GetScatterBallCount() const;
    // 3 plus the chain-size entries of the kind's skills (every kind for Any).
    int GetLightningChainSize(BallTypes type) const;
    // Sum of the delay entries of the kind's skills (every kind for Any).
    float GetDelay(BallTypes type) const;
    // 2, 4, 6, 8 or 10 for the owned levels 0-4 of "Poison decay skill", else 0.
    double GetBallPoisonDecay() const;
    // The value of "Sniper cash skill" for the Sniper kind when it is purchased, else 1.
    double GetBallCashMultiplier(BallTypes type) const;

    // Takes the tree from the shipped definition, installs the saved record (a new empty one for null) and
    // binds each entry to the tree's skill of the same name; an entry whose name the tree lacks becomes
    // empty and keeps its level. A negative saved level (never written by the game) reads as level 0. A
    // negative zero skill-point balance of Main becomes a positive zero.
    void Load(std::shared_ptr<game::PurchasedSkills> purchasedSkills);
};

}  // namespace game
