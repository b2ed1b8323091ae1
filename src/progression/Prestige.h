// Prestige: the prestige manager. It says how many prestige points selling the current run (a galaxy)
// would pay, performs the prestige (single or double) that pays them and puts the run back to level 1
// with one Basic ball, and owns the 19 badges bought with the points: their prices, levels, benefits and
// texts. `prestigeRewardBenefit` is the shared table of each badge's current benefit that the game core,
// the playfield and the interface read by index; a badge not owned holds its neutral value there (1 for
// a factor, 0 for an addition, 3 for badge 17). One scene instance, reached through the `prestige` field
// of Main and of the other managers.
//
// It also drives the prestige panels (the badge panel, the badge choice, the badge information, the
// prestige detail panel and the two confirmations), which the scene builds and hands to it.
//
// The points, prices and benefits are single precision where the game computes them so, widened to the
// 32-bit integers below by rounding half to even. The prestige's routine waits 0.1 s of scaled game time
// between its two steps; the open detail panel refreshes every 2 s of scaled game time.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "progression/BadgeTable.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class BuyMultiplier;
class Cards;
class Challenge;
class Main;
class Missions;
class Pass;
class Perks;
class SaveLoad;
class SkillsManager;
class Sounds;
class Stages;
class TournamentManager;
class UIManager;
class Window;

class Prestige : public engine::ComponentOf<Prestige> {
public:
    static constexpr std::size_t kBadgeCount = badge_table::kBadgeCount;
    // The saved per-badge arrays carry one spare entry.
    static constexpr std::size_t kBadgeSlots = 20;
    // Prestige-point tiers 0 to 69 (tier 40 is never reached).
    static constexpr std::size_t kTierCount = 70;
    static constexpr int kTopTier = 69;
    // The world value from which a prestige pays (tier 1), and from which the prestige is offered.
    static constexpr double kFirstTierWorldValue = 9'999'000.0;
    static constexpr double kPrestigeWorldValue = 1e7;
    // The double prestige's price in gems.
    static constexpr int kDoublePrestigeGems = 50;
    static constexpr std::string_view kPrestigeRoutine = "PrestigeFunction";
    static constexpr double kPrestigeStepSeconds = 0.1;
    // The two badges offered at a time.
    static constexpr std::size_t kOffers = 2;
    // The prestige detail panel refreshes itself every 2 s of scaled game time while it is open.
    static constexpr std::string_view kDetailPanelRoutine = "PrestigeDetailPanelFunction";
    static constexpr double kDetailPanelRefreshSeconds = 2.0;
    // Shown by the badge-choice control before the first prestige.
    static constexpr std::string_view kPrestigeOnceNotice = "Prestige once!";
    // The tip arrow that points at the prestige tab.
    static constexpr std::size_t kPrestigeTipArrow = 4;

    Prestige();

    // Scene references.
    Main* main = nullptr;
    UIManager* uIManager = nullptr;
    SaveLoad* saveLoad = nullptr;
    Sounds* sounds = nullptr;
    Stages* stages = nullptr;
    Perks* perks = nullptr;
    Cards* cards = nullptr;
    BuyMultiplier* buyMultiplier = nullptr;
    Missions* missions = nullptr;
    Pass* pass = nullptr;
    SkillsManager* skillsManager = nullptr;
    Challenge* challenge = nullptr;
    TournamentManager* tournamentManager = nullptr;

    // Prestige points of the current run (recomputed by CalculateGalaxyValue)
    // ----------------------------------------------------------------------------------------------------
    int prestigePointsGalaxyCurrent = 0;  // what a prestige pays now: base + bonus
    int prestigePointsBase = 0;           // the part from the world value
    int prestigePointsFromBadge = 0;      // the bonus of the points badge, the prestige pack and the perk
    int prestigeTier = 0;                 // 0 below the first tier's value, else 1 to 69
    // Per tier (entry 0 unused): the world values the tier spans and the points at its lower value.
    std::vector<double> valueMin = std::vector<double>(kTierCount);
    std::vector<double> valueMax = std::vector<double>(kTierCount);
    std::vector<float> prestigeTierValueBase = std::vector<float>(kTierCount);
    float prestigePointsDifference = 0.0f;  // points from this tier's base to the next one's
    double partialRatio = 0.0;              // the world value's place within the tier
    // Prestige points earned over the game; only grows, stopping at the largest 32-bit integer. Saved.
    int prestigePointsEarned = 0;

    // Prestige count and reset
    // ----------------------------------------------------------------------------------------------------
    // Prestiges performed; 0 during the first world. Saved.
    int prestigeCount = 0;
    // When set, the prestige confirmation performs a double prestige instead (no operation sets it).
    bool prestigeConfirmDblBool = false;

    // Badges, indexed by badge number (BadgeNumbers.h)
    // ----------------------------------------------------------------------------------------------------
    int totalPrestigeRewards = 0;
    std::array<std::string, kBadgeCount> prestigeRewardName{};
    std::array<float, kBadgeCount> prestigeRewardBaseUpgradeCost{};
    std::array<float, kBadgeCount> prestigeRewardCostIncreaseFactor{};
    std::array<float, kBadgeCount> prestigeRewardBenefitBase{};
    std::array<int, kBadgeCount> prestigeRewardMaxLevel{};
    std::array<std::string, kBadgeCount> prestigeBadgeInfoBenefitPerLevelString{};
    // The order in which locked badges are offered.
    std::array<int, kBadgeCount> roomConstructionOrderInt{};
    // Badge owned; saved.
    std::array<bool, kBadgeSlots> prestigeRewardUnlockedBool{};
    // Level of each badge: 0 while not owned, 1 to its maximum level once owned; saved.
    std::array<int, kBadgeSlots> prestigeRewardLevel{};
    // Current benefit of each badge (single precision), neutral while the badge is not owned.
    std::array<float, kBadgeCount> prestigeRewardBenefit{};
    // Text of the current benefit (of the level-1 benefit while the badge is not owned).
    std::array<std::string, kBadgeCount> prestigeRewardBenefitString{};
    // Price of each owned badge's next level, in prestige points.
    std::array<int, kBadgeCount> prestigeRewardUpgradeCost{};
    // Badges owned; sets the price of the next badge. Saved (as 0) but recounted from the flags.
    int prestigeRewardsUnlocked = 0;
    // Badges owned, recounted from the flags.
    int badgesUnlocked = 0;
    // Levels bought beyond the first, over the owned badges.
    int prestigeRewardUpgradesPurchased = 0;
    // Price of the next badge, in prestige points.
    int prestigeNewRewardCost = 0;
    // The two badges on offer (-1: none).
    std::array<int, kOffers> prestigeConstructRoomInt{-1, -1};
    // The badge whose upgrade price RewardUpgradeCostCalc computes.
    int tempInt = 0;

    // Panels (scene)
    // ----------------------------------------------------------------------------------------------------
    // The badge panel: the balance, one tile per badge (shown while the badge is owned) with its level,
    // benefit, price and upgrade control, and each badge's icon. The shown tiles are placed in badge order
    // from prestigeTileFirstPosition, prestigeTileColumns to a row, prestigeTilePitch apart.
    Window* prestigePanel = nullptr;
    engine::Text* prestigeCurrencyText = nullptr;
    std::array<engine::GameObject*, kBadgeCount> prestigeTileObject{};
    // The badge panel's line in place of the tiles while no badge is owned (scene).
    engine::GameObject* noBadgesTextObject = nullptr;
    std::array<engine::Text*, kBadgeCount> prestigeBonusUpgradeLevelText{};
    std::array<engine::Text*, kBadgeCount> prestigeBonusBenefitText{};
    std::array<engine::Text*, kBadgeCount> prestigeBonusUpgradeCostText{};
    std::array<engine::Button*, kBadgeCount> prestigeBonusUpgradeButton{};
    std::array<std::string, kBadgeCount> badgeSprite{};
    engine::Vector2 prestigeTileFirstPosition;
    engine::Vector2 prestigeTilePitch;
    int prestigeTileColumns = 1;
    // The badge-choice panel: two offer tiles, the price of the next badge, the all-owned text.
    Window* prestigeRewardPanel = nullptr;
    std::array<engine::GameObject*, kOffers> prestigeRewardTileObject{};
    std::array<engine::Image*, kOffers> prestigeRewardImage{};
    std::array<engine::Text*, kOffers> prestigeRewardNameText{};
    std::array<engine::Text*, kOffers> prestigeRewardBenefitText{};
    std::array<engine::Button*, kOffers> prestigeRewardButtons{};
    engine::Text* prestigeRewardCostText = nullptr;
    engine::GameObject* allRoomsUnlockedTextObject = nullptr;
    // The prestige detail panel: what a prestige pays now, its two controls and the three reasons why a
    // prestige is not offered.
    Window* prestigeDetailPanel = nullptr;
    engine::Text* prestigeDetailWorldValueText = nullptr;
    engine::Text* prestigeDetailBaseRewardText = nullptr;
    engine::Text* prestigeDetailBonusText = nullptr;
    engine::Text* prestigeDetailTotalRewardText = nullptr;
    engine::Button* prestigeDetailPrestigeButton = nullptr;
    engine::Button* prestigeDetailDoublePrestigeButton = nullptr;
    engine::GameObject* prestigeDetailWorldRequirementTextObject = nullptr;
    engine::GameObject* prestigeDetailChallengeActiveTextObject = nullptr;
    engine::GameObject* prestigeDetailTournamentActiveTextObject = nullptr;
    engine::Color greenTextColor = engine::Color::White();
    engine::GameObject* prestigePackIconObject = nullptr;
    // The two confirmations.
    Window* prestigeAreYouSurePanel = nullptr;
    Window* doublePrestigePanel = nullptr;
    engine::Text* doublePrestigeBonusText = nullptr;
    engine::Button* doublePrestigePanelYesButton = nullptr;
    // The badge information panel.
    Window* prestigeBadgeInfoPanel = nullptr;
    engine::Image* prestigeBadgeInfoImage = nullptr;
    engine::Text* prestigeBadgeInfoNameText = nullptr;
    engine::Text* prestigeBadgeInfoLevelText = nullptr;
    engine::Text* prestigeBadgeInfoBenefitPerLevelText = nullptr;
    engine::Text* prestigeBadgeInfoCurrentBenefitText = nullptr;

    // Prestige points
    // ----------------------------------------------------------------------------------------------------
    // Recomputes Main's world value and from it the tier, the base points, the bonus and the total.
    void CalculateGalaxyValue();
    // Rebuilds prestigePointsEarned from the balance and the prices of the badges and levels owned.
    void CalculateTotalCreditsEarned();

    // Prestige
    // ----------------------------------------------------------------------------------------------------
    // Pays prestigePointsGalaxyCurrent, counts the prestige, reports it and resets the run.
    void PrestigeStart();
    // Pays the points once more for 50 gems, then PrestigeStart. Without 50 gems it is refused with a
    // warning and changes nothing.
    void SellGalaxyDouble();
    // The prestige confirmation: PrestigeStart, or SellGalaxyDouble while prestigeConfirmDblBool is set
    // (then cleared).
    void SellGalaxyButtonFunction();
    // The reset of the run: the field cleared, the run's state reset, one Basic ball; 0.1 s later a new
    // stage and the points of the new run.
    engine::Routine PrestigeFunction();

    // Badges
    // ----------------------------------------------------------------------------------------------------
    // After a load, a new game and a language change: stops Prestige's routines, fills the badge and tier
    // tables, takes the saved levels into their ranges (with a warning for each one that was not), then
    // recomputes the benefits, prices and counts.
    void PrestigeInitialization();
    // Every badge's benefit and text; the ball cap and the offline cap when their badges are owned; then
    // the perks' milestones.
    void CalculateRewardBenefits();
    // prestigeRewardUpgradeCost[tempInt] at the badge's level.
    void RewardUpgradeCostCalc();
    void RewardUpgradeCostCalcAll();
    // prestigeNewRewardCost for prestigeRewardsUnlocked badges owned.
    void CalculateNewRewardCost();
    // Chooses the badges to offer into prestigeConstructRoomInt: the two locked badges first in the
    // offering order (one when only one is locked, none when every badge is owned).
    void ChooseOffers();
    // Buys the next level of the badge in the selection slot prestigeRewardSelectInt of IntSelect. The
    // panel's control is enabled only when the balance covers the price and the level is below the most.
    void RewardUpgrade();
    // Buys the offered badge whose tile (0 or 1) is in the selection slot. The tile's control is enabled
    // only when the balance covers prestigeNewRewardCost.
    void NewReward();
    void PrestigeRewardUpgradesPurchasedCalc();
    void RoomsBuiltCalc();
    void RewardsUnlockedCalc();
    // The balance text of the badge panel, while it is open.
    void PrestigeCurrencyUpdate();

    // Panels
    // ----------------------------------------------------------------------------------------------------
    // Toggles the badge panel (other panels close first).
    void PrestigePanelOpen();
    void PrestigePanelClose();
    // Recomputes the badges and the points, then redraws the badge panel.
    void PrestigePanelUpdate();
    // Before the first prestige only the notice "Prestige once!"; then the two offers.
    void PrestigeRewardPanelOpen();
    void PrestigeRewardPanelClose();
    // The badge in the selection slot prestigeRewardSelectInt.
    void PrestigeBadgeInfoPanelOpen();
    void PrestigeBadgeInfoPanelClose();
    // Opens the detail panel and starts its refresh routine.
    void PrestigeDetailPanelOpen();
    void PrestigeDetailPanelClose();
    // The points of the run and the prestige gate: a world value of at least 1e7, no challenge running,
    // no tournament being played; the double prestige also needs 50 gems.
    void PrestigeDetailPanelUpdate();
    engine::Routine PrestigeDetailPanelFunction();
    void PrestigeAreYouSurePanelOpen();
    void PrestigeAreYouSurePanelClose();
    void DoublePrestigePanelOpen();
    void DoublePrestigePanelClose();

    // The benefit of a badge at a level of 1 or more, or its neutral value for level 0 or below.
    static float BadgeBenefit(std::size_t badge, int level);
    // The price of raising a badge from `level` to the next, surcharges included.
    static int UpgradeCost(std::size_t badge, int level);
    // The price of the next badge with `owned` badges owned, surcharges included.
    static int NewBadgeCost(int owned);
    // The same two prices without their surcharges (what CalculateTotalCreditsEarned counts).
    static int BaseUpgradeCost(std::size_t badge, int level);
    static int BaseNewBadgeCost(int owned);
    // The badge's benefit text for the benefit it holds (its level-1 benefit while not owned).
    std::string BenefitText(std::size_t badge) const;

private:
    void FillTierTables();
    void FillBadgeTable();
    // Saved levels outside their ranges are taken into them, each with a warning.
    void ClampSavedLevels();
    // The one path that adds to prestigePointsEarned.
    void AddPointsEarned(double points);
    void PlayClick();
    // Whether a running challenge or a tournament being played holds the prestige back.
    bool PrestigeBlocked() const;
};

}  // namespace game
