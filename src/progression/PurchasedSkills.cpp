/*
 * Keeps a purchased skill and its level at the same index of two parallel lists and finds entries
 * by exact name. A first purchase appends to both lists, and a later one raises the stored level
 * in place. Prices and availability are not checked here, so a caller has to settle them first.
 */
#include "progression/PurchasedSkills.h"

#include <cassert>
#include <string>

#include "core/ActiveScene.h"
#include "core/BallTypes.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "playfield/Ball.h"
#include "progression/SkillNames.h"

namespace game {

namespace {

constexpr std::string_view kBallTag = "ball";

// Sets the cooldown anew on balls already in play, since they were spawned before the purchase.
void RearmTreasureCooldowns() {
    engine::Scene* scene = ActiveScene::Get();
    if (scene == nullptr) {  // no scene, no balls
        return;
    }
    for (engine::GameObject* object : scene->FindGameObjectsWithTag(kBallTag)) {
        Ball* ball = object->GetComponent<Ball>();
        if (ball != nullptr && ball->ballType == static_cast<int>(BallTypes::Cash)) {
            ball->SetBuryingTreasuresCooldown();
        }
    }
}

}  // namespace

std::shared_ptr<SkillData> PurchasedSkills::GetSkillByName(std::string_view name) const {
    for (const std::shared_ptr<SkillData>& skill : List) {
        if (skill && skill->Name == name) {
            return skill;
        }
    }
    return nullptr;
}

// Level 0 means owned at the first level, so callers must test for >= 0 and not for > 0.
int PurchasedSkills::GetSkillLevel(std::string_view skillName) const {
    assert(List.size() == LevelsList.size());
    for (std::size_t i = 0; i < List.size(); ++i) {
        if (List[i] && List[i]->Name == skillName) {
            return LevelsList[i];
        }
    }
    return -1;
}

bool PurchasedSkills::IsMaxLevelReached(std::string_view skillName) const {
    const std::shared_ptr<SkillData> skill = GetSkillByName(skillName);
    if (!skill) {
        return false;
    }
    // Levels count from 0: with 5 levels, an owned 4 gives 4 + 1 >= 5 and is the last, while 3 is
    // not.
    const int maxLevel = skill->GetMaxLevel();
    // At or past the last level: a level beyond the lists must not offer a further purchase.
    return maxLevel > 0 && GetSkillLevel(skillName) + 1 >= maxLevel;
}

void PurchasedSkills::AddNewSkill(std::shared_ptr<SkillData> skill) {
    assert(skill != nullptr && "a purchase appends a defined skill");
    assert(!GetSkillByName(skill->Name) && "a skill is appended only when absent");
    List.push_back(std::move(skill));
    LevelsList.push_back(0);
}

void PurchasedSkills::UpdatePurchaseSkill(const SkillData& skill) {
    assert(List.size() == LevelsList.size());
    for (std::size_t i = 0; i < List.size(); ++i) {
        // The loop does not stop at a match, so the level rises once only because names are
        // unique.
        if (List[i] && List[i]->Name == skill.Name) {
            ++LevelsList[i];
        }
    }
    if (skill.Name == kCashBuryingManyTreasures) {
        RearmTreasureCooldowns();
    }
}

}  // namespace game
