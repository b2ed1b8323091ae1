// SkillData: the definition of one skill of a ball kind's skill tree: its name (the key the whole game asks
// for), the ball kind and brick class it counts for, its place in the tree window (interface units and
// degrees), its prices in skill points and its per-level value lists (entry i is the value at 0-based level
// i). A plain record read from the tree definition (SkillsTreeConfig); the definition owns the objects and
// the purchased-skills record refers to the same ones. Copying it gives an independent deep copy. No clock.
#pragma once

#include <string>
#include <vector>

#include "core/BallTypes.h"
#include "core/BrickType.h"

namespace game {

class SkillData {
public:
    // Identity and tree place.
    std::string Name;
    BallTypes Type = BallTypes::Basic;
    game::BrickType BrickType = game::BrickType::All;
    int Row = 0;
    int Col = 0;
    float LineHeight = 0.0f;
    float LineRotation = 0.0f;
    std::string Title;
    std::string Description;
    std::string NameOfPreviousSkill;
    int LevelOfPrevSkill = 0;
    int TranslateID = 0;

    // Price in skill points of each level.
    std::vector<int> CostInPoints;

    // The per-level value lists; an empty list means the skill has no such value.
    std::vector<double> DamageMultiplier;
    std::vector<double> SpeedMultiplier;
    std::vector<double> SplashSizeMultiplier;
    std::vector<int> BallCountOnSplit;
    std::vector<double> CashMultiplier;
    std::vector<double> EnrageMultiplier;
    std::vector<double> PoisonDecay;
    std::vector<int> LightningChainSize;
    std::vector<int> EnrageStack;
    std::vector<int> Delay;
    std::vector<double> Others;

    bool Show = false;

    // The number of levels: the size of the first non-empty per-level list.
    int GetMaxLevel() const;
    // The value at a 0-based level: the entry at that level of the first list (in the game's fixed order)
    // whose entry there is positive; 0 when none is, and for a level outside every list.
    double GetSkillValue(int level) const;
    // The translated title (term TranslateID), followed by " " and the owned level counted from 1 while the
    // skill is purchased (asked of SkillsManager::Instance()).
    std::string FormatedTitle() const;
};

}  // namespace game
