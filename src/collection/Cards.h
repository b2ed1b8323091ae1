// Cards: the collectible cards. A card counts only while it sits in an active slot (`cardActive`); its
// benefit is cardBenefit[n][cardLevel[n]] and its mastery value masteryBenefitValue[n][cardMasteryLevel[n]],
// both single precision. The level-above-6 tables are read at levels 7-12 with index level - 6. Card 27's
// rage battery gains one charge per destroyed brick. One scene instance, reached through the `cards` field
// of Main. No clock of its own.
#pragma once

#include <array>
#include <cstddef>

#include "collection/CardNumbers.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Cards : public engine::ComponentOf<Cards> {
public:
    static constexpr std::size_t kCardCount = 30;
    static constexpr std::size_t kLevelColumns = 13;      // levels 1-12; column 0 is never read
    static constexpr std::size_t kMasteryColumns = 7;     // mastery levels 0-6
    static constexpr std::size_t kSecondTierColumns = 7;  // index = card level - 6
    static constexpr int kRageChargeFull = 5000;

    // Per card: in an active slot, level (1-12), mastery level (0-6), copies owned, unlocked.
    std::array<bool, kCardCount> cardActive{};
    std::array<int, kCardCount> cardLevel{};
    std::array<int, kCardCount> cardMasteryLevel{};
    std::array<int, kCardCount> cardCount{};
    std::array<bool, kCardCount> cardUnlocked{};

    // Value of each card by level, and its mastery value by mastery level.
    std::array<std::array<float, kLevelColumns>, kCardCount> cardBenefit{};
    std::array<std::array<float, kMasteryColumns>, kCardCount> masteryBenefitValue{};

    // Second-tier values above level 6: card 0 power factor, card 4 splash damage factor, card 19
    // stage-bonus factor, card 26 laser power factor.
    std::array<float, kSecondTierColumns> cardSpeedBenefitPower{};
    std::array<float, kSecondTierColumns> cardSplashRadiusBenefitSplashDamage{};
    std::array<float, kSecondTierColumns> cardInterestBenefitStageBonus{};
    std::array<float, kSecondTierColumns> cardLaserBenefitPower{};

    // Rage battery (card 27): charges collected and rage mode running.
    int RageCharge = 0;
    bool RageModeActive = false;
    // The battery's red bar, whose fill shows the charge (scene).
    engine::Image* rageBatteryRedBarImage = nullptr;

    // The ball kind that card 17 strengthens; saved.
    int ballSpecializationInt = 0;
    // The card panel's icon of that kind (scene).
    engine::Image* topIconBallSpecializationImage = nullptr;

    // Card copies bought in the whole game; saved.
    int cardsBoughtTotal = 0;

    // Active card slots: how many are open (at least 1), which hold a card and which card; saved.
    static constexpr std::size_t kSlotCount = 15;
    int slotsUnlocked = 1;
    std::array<bool, kSlotCount> slotCardAssignedBool{};
    std::array<int, kSlotCount> slotCardInt{};
    // The card panel's introduction bonus was claimed, how often the panel was opened, and whether the
    // tap-and-hold tip was shown; saved.
    bool cardFirstOpenBool = false;
    int cardPanelOpenCount = 0;
    bool cardTapAndHoldTip = false;

    // Per card: the catalogue holds its definition (set by the card catalogue; not saved).
    std::array<bool, kCardCount> cardCodeComplete{};
    // The card detail panel is open.
    bool cardDetailPanelOpenBool = false;
    // The card panel's hint that a long press opens a card's detail (scene).
    engine::GameObject* tapAndHoldTextObject = nullptr;

    // Opens the detail of card IntSelect::cardInt. The detail window itself comes with the card panels.
    void CardDetailPanelOpen();

    // Once per destroyed brick: while rage mode is off and card 27 is active, adds one charge and shows
    // charge / 5000 on the red bar.
    void RageBatteryAddCharge();

    // Card n's benefit at its level and its mastery value at its mastery level, as every rule reads them.
    // A level outside the table (a damaged save) is logged and read at the nearest level the table has.
    float Benefit(std::size_t card) const;
    float Mastery(std::size_t card) const;
};

}  // namespace game
