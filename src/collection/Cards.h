// Cards: the collectible cards, their shop and their windows. A card counts only while it sits in an
// active slot (`cardActive`); its benefit is cardBenefit[n][cardLevel[n]] and its mastery value
// masteryBenefitValue[n][cardMasteryLevel[n]], both single precision. The level-above-6 tables are read
// at levels 7-12 with index level - 6. The catalogue itself is data (cardtable.h), copied into the
// per-card arrays at every Initialization. Copies cost gems: a card 20, a mastery level 300, a slot 50 to
// 2000. Card 27's rage battery gains one charge per destroyed brick. One scene instance, reached through
// the `cards` field of Main; the scene builds its windows (scene/cardpanels) and hands them over. No
// clock of its own.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "collection/CardNumbers.h"
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Random;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Main;
class Sounds;
class UIManager;
class Window;

class Cards : public engine::ComponentOf<Cards> {
public:
    static constexpr std::size_t kCardCount = 30;
    static constexpr std::size_t kLevelColumns = 13;      // levels 1-12; column 0 is never read
    static constexpr std::size_t kMasteryColumns = 7;     // mastery levels 0-6
    static constexpr std::size_t kSecondTierColumns = 7;  // index = card level - 6
    static constexpr std::size_t kStars = 6;
    static constexpr std::size_t kLevelRows = 6;  // the detail panel's two lists: levels 1-6 and 7-12
    static constexpr int kRageChargeFull = 5000;

    // Scene references.
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    Sounds* sounds = nullptr;

    // Per card: in an active slot, level (0-12), mastery level (0-6), copies owned toward the next level,
    // unlocked (owned); saved.
    std::array<bool, kCardCount> cardActive{};
    std::array<int, kCardCount> cardLevel{};
    std::array<int, kCardCount> cardMasteryLevel{};
    std::array<int, kCardCount> cardCount{};
    std::array<bool, kCardCount> cardUnlocked{};

    // The catalogue, rebuilt by Initialization (not saved): a coded card, sold now (level gates), rarity
    // (0 common, 1 rare, 2 epic), name, background colour index, value and text by level, mastery value
    // by mastery level, the mastery list's title and the description (CardDescriptionLoad).
    std::array<bool, kCardCount> cardCodeComplete{};
    std::array<bool, kCardCount> cardAvailable{};
    std::array<int, kCardCount> cardRarity{};
    std::array<std::string, kCardCount> cardName{};
    std::array<int, kCardCount> cardBGColorInt{};
    std::array<std::array<float, kLevelColumns>, kCardCount> cardBenefit{};
    std::array<std::array<std::string, kLevelColumns>, kCardCount> cardBenefitString{};
    std::array<std::array<float, kMasteryColumns>, kCardCount> masteryBenefitValue{};
    std::array<std::string, kCardCount> MasteryDetailTitle{};
    std::array<std::string, kCardCount> cardDescriptionString{};
    // Copies a card must hold to leave level L (entry L).
    std::array<int, kLevelColumns> cardCountMax{};
    // Card 11's level value as a multiple of the shield modifier without it (10, 12, ..., 32).
    std::array<int, kLevelColumns> ShieldPenetrationValues{};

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
    // The top bar's icon of that kind (scene), shown while card 17 is active.
    engine::Image* topIconBallSpecializationImage = nullptr;

    // Card copies bought in the whole game; saved.
    int cardsBoughtTotal = 0;

    // Active card slots: how many are open (at least 1), which hold a card and which card; saved. The
    // last slot scan's first free slot and whether none was free, and the price of the next slot.
    static constexpr std::size_t kSlotCount = 15;
    int slotsUnlocked = 1;
    std::array<bool, kSlotCount> slotCardAssignedBool{};
    std::array<int, kSlotCount> slotCardInt{};
    int slotEarliestAvailableInt = 0;
    bool slotsFull = true;
    int slotUnlockCost = 0;

    // The last purchase: the rarity and the roll drawn, whether the copy was the card's first and whether
    // it raised the card's level.
    int newCardRarity = 0;
    int randomInt = 0;
    bool cardIsNewBool = false;
    bool cardIsLevelingUpBool = false;
    // No coded card (of that rarity) can take another copy; computed by every card panel refresh.
    bool allCardsMaxedBool = true;
    bool allCommonCardsMaxedBool = true;
    bool allRareCardsMaxedBool = true;
    bool allEpicCardsMaxedBool = true;

    // The introduction bonus was claimed, how often the card panel was opened, and whether the long-press
    // tip was used; saved. The card panel and the detail panel are open.
    bool cardFirstOpenBool = false;
    int cardPanelOpenCount = 0;
    bool cardTapAndHoldTip = false;
    bool cardPanelOpenBool = false;
    bool cardDetailPanelOpenBool = false;

    // The windows (scene).
    Window* cardPanel = nullptr;
    Window* cardIntroPanel = nullptr;
    Window* cardDetailPanel = nullptr;
    Window* masteryDetailPanel = nullptr;
    Window* availableCardDetailPanel = nullptr;

    // The card panel (scene): the buy button, the hint that a long press opens a card's detail, and the
    // not-available buttons over the gated cards 11, 13, 27 and 28.
    engine::Button* buyCardButton = nullptr;
    engine::Text* buyCardButtonText = nullptr;
    engine::GameObject* tapAndHoldTextObject = nullptr;
    std::array<engine::GameObject*, kCardCount> notAvailableButtonObject{};

    // Stars of a card in a slot, the inventory or the detail panel.
    struct StarRow {
        std::array<engine::GameObject*, kStars> objects{};
        std::array<engine::Image*, kStars> images{};
    };
    // One active slot (scene).
    struct SlotView {
        engine::GameObject* slotObject = nullptr;
        engine::GameObject* lockCover = nullptr;
        engine::GameObject* selectCover = nullptr;
        engine::GameObject* cardObject = nullptr;
        engine::Text* name = nullptr;
        engine::Image* cardImage = nullptr;
        engine::Image* artworkImage = nullptr;
        engine::Image* bgColorImage = nullptr;
        StarRow stars;
    };
    // One inventory card (scene).
    struct InventoryView {
        engine::GameObject* cardObject = nullptr;
        engine::Text* name = nullptr;
        engine::Image* cardImage = nullptr;
        engine::Image* artworkImage = nullptr;
        engine::Text* countText = nullptr;
        engine::GameObject* cover = nullptr;
        engine::GameObject* activeMarker = nullptr;
        engine::Button* button = nullptr;
        engine::Image* bgColorImage = nullptr;
        StarRow stars;
    };
    std::array<SlotView, kSlotCount> slotViews{};
    std::array<InventoryView, kCardCount> inventoryViews{};

    // The detail panel's layout (scene values): the general panel's height and y, the levels 7-12 list's
    // width, where both lists stand and the description's height and place.
    struct DetailLayout {
        float panelHeight = 0.0f;
        float panelY = 0.0f;
        float secondListWidth = 0.0f;
        float firstListX = 0.0f;
        float firstListY = 0.0f;
        float secondListX = 0.0f;
        float secondListY = 0.0f;
        float descriptionHeight = 0.0f;
        float descriptionX = 0.0f;
        float descriptionY = 0.0f;
    };
    // Below level 6; from level 6 for the cards with a second tier (0, 4, 19, 26); from level 6 for the
    // other cards.
    std::array<DetailLayout, 3> detailLayouts{};

    // The detail panel (scene).
    struct DetailView {
        engine::Text* name = nullptr;
        engine::Image* artworkImage = nullptr;
        StarRow stars;
        engine::Text* rarityText = nullptr;
        engine::Text* descriptionText = nullptr;
        engine::RectTransform* descriptionRect = nullptr;
        engine::RectTransform* generalPanel = nullptr;
        engine::RectTransform* firstList = nullptr;
        engine::RectTransform* secondList = nullptr;
        engine::GameObject* secondListObject = nullptr;
        std::array<engine::Text*, 2 * kLevelRows> levelLabels{};
        std::array<engine::Text*, 2 * kLevelRows> levelValues{};
        engine::Text* copyCountText = nullptr;
        engine::Image* backgroundImage = nullptr;
        engine::Image* bgColorImage = nullptr;
        engine::GameObject* alertObject = nullptr;
        engine::Text* alertText = nullptr;
        engine::Text* moreInfoText = nullptr;
        // The mastery sub-panel: its title, value rows (mastery levels 1-6), buy button with its cost,
        // gem picture and the text shown at the top mastery.
        engine::GameObject* masterySubPanel = nullptr;
        engine::Text* masteryTitle = nullptr;
        std::array<engine::GameObject*, kLevelRows> masteryRows{};
        std::array<engine::Text*, kLevelRows> masteryLabels{};
        std::array<engine::Text*, kLevelRows> masteryValues{};
        engine::Button* buyMasteryButton = nullptr;
        engine::GameObject* buyMasteryCostObject = nullptr;
        engine::GameObject* buyMasteryGemObject = nullptr;
        engine::GameObject* masteryMaxReachedObject = nullptr;
    };
    DetailView detail;

    // The available-card detail panel (scene): the level needed and its three sub-panels by rarity.
    engine::Text* availableCardRequirementText = nullptr;
    std::array<engine::GameObject*, 3> availableCardSubPanels{};

    // Sprites and colours (scene): the normal and the mastery star, the background colours by colour
    // index, the rarity colours and the detail lists' text colours.
    std::array<std::string, 2> StarsSprite{};
    std::array<engine::Color, 2> StarsColor{};
    std::array<engine::Color, 4> cardBGColors{};
    engine::Color commonColor;
    engine::Color rareColor;
    engine::Color epicColor;
    engine::Color textGreyColor;
    engine::Color textWhiteColor;
    engine::Color textBlueColor;

    // The catalogue and the card state: after a load, after the new-game reset and when the language
    // changes. Repairs the slots and the levels, rebuilds the tables, re-applies the effects, lets cards
    // that hold enough copies rise a level and recounts the copies bought.
    void Initialization();
    // Re-applies every card effect: ball statistics, splash size, ball cap, cash bricks, stage bonus and
    // shield damage, and the specialisation icon.
    void CalculateBenefits();
    // cardsBoughtTotal from the levels and the copies held.
    void CalculateCardsBought();

    // The shop. The card or slot acted on is IntSelect::cardInt.
    // A copy for 20 gems, drawn by rarity from the cards that can still take one; without 20 gems the
    // not-enough-gems window opens. A rarity with no card to draw refuses the purchase without charging.
    void BuyCard();
    void BuyMastery();
    void SlotUnlock();
    // A tap on inventory card cardInt: into the first free slot, or out of its slot.
    void CardPickInventory();
    // A tap on active slot cardInt: its card leaves the slot.
    void CardPickActive();
    void DetectEarliestSlot();
    void CalculateNewSlotCost();
    void CheckAvailableCards();
    void CardClaimIntroBonus();
    // Whether card n can take another copy (below level 6, or 6-11 with a mastery level) and whether it
    // may be drawn for rarity r now.
    bool CanTakeCopy(std::size_t card) const;
    bool Qualifies(std::size_t card, int rarity) const;
    // The four maxed flags and the buy button's state and text.
    void CalculateMaxedFlags();

    // The windows.
    void CardPanelOpen();
    void CardPanelClose();
    void CardPanelUpdate();
    // Opens the detail of card IntSelect::cardInt.
    void CardDetailPanelOpen();
    void CardDetailPanelClose();
    void MasterySubPanelUpdate();
    void OpenMasteryDetailPanel();
    void CloseMasteryDetailPanel();
    void CardDescriptionLoad();
    void OpenAvailableCardDetail_Card11();
    void OpenAvailableCardDetail_Card13();
    void OpenAvailableCardDetail_Card27();
    void OpenAvailableCardDetail_Card28();
    void OpenAvailableCardDetailPanel(int cardIndex);
    void CloseAvailableCardDetailPanel();

    // Once per destroyed brick: while rage mode is off and card 27 is active, adds one charge and shows
    // charge / 5000 on the red bar.
    void RageBatteryAddCharge();

    // Card n's benefit at its level and its mastery value at its mastery level, as every rule reads them.
    // A level outside the table (a damaged save) is logged and read at the nearest level the table has.
    float Benefit(std::size_t card) const;
    float Mastery(std::size_t card) const;

    // The copy-count text of card n: "copies/needed" while it can take a copy, else `maxed`.
    std::string CountText(std::size_t card, const std::string& maxed) const;

private:
    void PlayClick();
    void BuildTable();
    void LevelUpPass();
    void ShowStars(const StarRow& row, int level) const;
    engine::Color RarityColor(int rarity) const;
    // The rarity of a purchase from the maxed flags and, where they leave a choice, a roll 0..99.
    int DrawRarity(engine::Random& random);
};

}  // namespace game
