// Perks: the per-run bonuses chosen at level milestones. Reaching a milestone earns one perk reward;
// spending it picks one of three offered perks, which raises that perk's pick count and its benefit.
// `perkBenefit` holds each perk's current multiplier (or addition for perks 5 and 7), neutral while a perk
// is not picked; the game core reads it in its speed, power, price, ball-cap, cash-brick and stage-bonus
// formulas and the prestige in its points. Perk 9 and badge 12 bring the 50 milestones of a run closer.
// The perk window offers the choices and lists the owned perks; the perk bar of the heads-up display
// shows the progress toward the next milestone and lights up while a reward waits. One scene instance,
// reached through the `perks` field of Main and of the other managers. Levels are Main's levels; the
// window's refresh routine waits in game time; random draws come from the engine's random source.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Main;
class Prestige;
class Sounds;
class UIManager;
class Window;

class Perks : public engine::ComponentOf<Perks> {
public:
    static constexpr std::size_t kPerkCount = 11;
    static constexpr std::size_t kChoiceCount = 3;
    static constexpr std::size_t kMilestoneCount = 50;
    // A choice slot that holds no perk (every perk is at its most picks).
    static constexpr int kNoPerk = -1;
    // The perk that brings the milestones closer.
    static constexpr std::size_t kMilestonePerk = 9;
    static constexpr std::string_view kPerkPanelRoutine = "PerkPanelUpdateFunction";
    static constexpr float kPerkPanelRefreshSeconds = 2.0f;

    // Scene references.
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    Prestige* prestige = nullptr;
    Sounds* sounds = nullptr;

    // The perk table, set by Initialization: the number of perks, the most picks of each and the text of
    // one pick.
    int perksCoded = static_cast<int>(kPerkCount);
    std::array<int, kPerkCount> perkMaxPickCount{100, 15, 3, 3, 3, 10, 100, 10, 100, 3, 100};
    std::array<std::string, kPerkCount> perkBenefitBaseString;

    // Picks of each perk in this run; saved.
    std::array<int, kPerkCount> perkCount{};
    // Current benefit of each perk (single precision) and its text.
    std::array<float, kPerkCount> perkBenefit{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f,
                                              1.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    std::array<std::string, kPerkCount> perkBenefitString;
    // Name and one-pick text (the offered choices), name and current text (the owned perks).
    std::array<std::string, kPerkCount> perkDescription;
    std::array<std::string, kPerkCount> perkActiveDescription;
    // Each perk's icon (sprite ids, scene).
    std::array<std::string, kPerkCount> perkSprite;

    // Milestones reached in this run (0-50) and rewards earned and not yet spent; saved.
    int perkTier = 0;
    int perkRewardsAvailable = 0;
    // The three perks on offer; saved.
    std::array<int, kChoiceCount> perksAvailableInt{};
    // The last perk drawn.
    int perkAvailableTempInt = 0;

    // The level of each milestone and of the one before it (0 before the first), scaled by perk 9 and
    // badge 12; the progress toward the next milestone (0..1); the copy of badge 12's benefit.
    std::array<double, kMilestoneCount> currentPerkRequirement{};
    std::array<double, kMilestoneCount> previousPerkRequirement{};
    double currentPerkProgressPercent = 0.0;
    float prestigeBenefit = 1.0f;

    // The perk window (scene) and its controls: the cover shown while no reward waits, with the next
    // milestone's level and the count of milestones claimed; the three choices; a row per owned perk.
    Window* perkPanel = nullptr;
    engine::GameObject* perkNotReadyObject = nullptr;
    engine::Text* perkRequirementText = nullptr;
    engine::GameObject* perkRequirementTextObject = nullptr;
    engine::GameObject* noMorePerksTextObject = nullptr;
    engine::Text* perksClaimedText = nullptr;
    std::array<engine::Text*, kChoiceCount> perkChoiceText{};
    std::array<engine::Image*, kChoiceCount> perkChoiceImage{};
    std::array<engine::GameObject*, kChoiceCount> perkChoiceObject{};
    std::array<engine::GameObject*, kPerkCount> perkOwnedObject{};
    std::array<engine::Text*, kPerkCount> perkOwnedText{};
    std::array<engine::Image*, kPerkCount> perkOwnedImage{};
    // The shown owned-perk rows are laid out in perk order from the first place on, one pitch apart.
    engine::Vector2 perkOwnedFirstPosition;
    engine::Vector2 perkOwnedPitch;
    // The perk bar (scene): its progress slider and the perk button with its icon, in the active colour
    // while a reward waits.
    engine::Image* perkProgressSlider = nullptr;
    engine::Image* perkButtonImage = nullptr;
    engine::Image* perkButtonIconImage = nullptr;
    engine::Color perkButtonActiveColor = engine::Color::White();
    engine::Color perkButtonInactiveColor = engine::Color::White();

    // After a load, after the new-game reset and within every prestige reset: the perk table, the
    // benefits and milestones, the milestone check, and new choices when none are stored (all three 0).
    void Initialization();
    // Rebuilds the milestones from the base levels, perk 9 (once picked) and badge 12 (when above 0).
    void PerkRequirements();
    // Sets every benefit and its text from the pick counts, rebuilds the milestones, then lets the game
    // core recompute the cash bricks, the ball cap, the ball statistics, the world value and the stage
    // bonus.
    void CalculatePerkBenefits();
    // After every level advance, at the start of play, after a prestige and after a pick: recomputes the
    // world value, awards every milestone the level has reached (a level less than 0.49 below a
    // milestone reaches it) and shows the progress on the perk bar.
    void PerkTierCheck();
    // Draws three different perks whose pick count is below their most picks as the offered choices, each
    // uniformly among all perks until an eligible one not yet offered comes up. When fewer than three are
    // eligible, the eligible ones are offered and the other slots hold kNoPerk.
    void GeneratePerkChoices();
    // The pick (choice buttons): spends one reward on the choice in perkInt of IntSelect (0-2). Nothing
    // happens without a reward, or for a slot out of range or without a perk.
    void NewPerkPick();
    // Rebuilds the descriptions of every perk from its name term and texts.
    void PerkDescriptionsLoad();

    // The perk window: opening closes every other panel, starts the refresh (at once, then every 2 s while
    // the window is open), plays the click sound and hides the perk bar's tip arrow. Closing plays the
    // click sound.
    void PerkPanelOpen();
    void PerkPanelClose();
    // The window's refresh: the cover or the choices, the next milestone and the owned perks.
    void PerkPanelUpdate();

private:
    bool IsEligible(int perk) const;
    engine::Routine PerkPanelUpdateFunction();
};

}  // namespace game
