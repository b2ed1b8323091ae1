// The card shop and the active slots of Cards: copies, mastery levels and slots bought with gems, and
// the taps that move owned cards into and out of the slots.
#include <string>
#include <vector>

#include "collection/Cards.h"
#include "collection/cardtable.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::IsOpen;

// The first purchase of a game is card 0 or card 1.
constexpr int kFirstPurchaseCards = 2;

}  // namespace

// Every card starts as available and only those in the gate table can be turned off again. The
// comparison is strict: with a gate above 99, a highest level of 99 keeps the card locked and 100
// frees it. Without a Main the highest level counts as 0.
void Cards::CheckAvailableCards() {
    cardAvailable.fill(true);
    const double highest = main != nullptr ? main->highestLevelEver : 0.0;
    for (const card_table::LevelGate& gate : card_table::kLevelGates) {
        cardAvailable[static_cast<std::size_t>(gate.card)] = highest > gate.above;
    }
}

// The flags start as maxed and a single qualifying card clears both the overall flag and that of
// its rarity. Each card is tested against its own rarity, so the rarity argument excludes none
// here. A rarity with no qualifying card, for whatever reason, therefore counts as maxed.
void Cards::CalculateMaxedFlags() {
    allCardsMaxedBool = true;
    allCommonCardsMaxedBool = true;
    allRareCardsMaxedBool = true;
    allEpicCardsMaxedBool = true;
    for (std::size_t card = 0; card < kCardCount; ++card) {
        if (!Qualifies(card, cardRarity[card])) {
            continue;
        }
        allCardsMaxedBool = false;
        switch (cardRarity[card]) {
            case card_table::kCommon:
                allCommonCardsMaxedBool = false;
                break;
            case card_table::kRare:
                allRareCardsMaxedBool = false;
                break;
            default:
                allEpicCardsMaxedBool = false;
                break;
        }
    }
    if (buyCardButton != nullptr) {
        // The button follows the overall flag, so it goes dead exactly when no card of any rarity
        // qualifies, and its price is replaced by a notice.
        buyCardButton->interactable = !allCardsMaxedBool;
    }
    if (buyCardButtonText != nullptr) {
        buyCardButtonText->text =
            allCardsMaxedBool ? "ALL CARDS MAXED" : std::to_string(card_table::kCardCost);
    }
}

// Relies on the three rarity flags, so CalculateMaxedFlags must have run on the present state. The
// branches go through the combinations of exhausted rarities, each with its own threshold where
// two are left.
int Cards::DrawRarity(engine::Random& random) {
    const bool c = allCommonCardsMaxedBool;
    const bool r = allRareCardsMaxedBool;
    const bool e = allEpicCardsMaxedBool;
    // The roll is made only in branches that need it: with a single rarity left no random number
    // is consumed and randomInt keeps its last value.
    const auto roll = [this, &random] {
        randomInt = random.Range(0, card_table::kRollRange);
        return randomInt;
    };
    int rarity = card_table::kCommon;
    if (!c && !r && e) {
        rarity = roll() < card_table::kCommonBelowWithoutEpic ? card_table::kCommon : card_table::kRare;
    } else if (!c && r && !e) {
        rarity = roll() < card_table::kCommonBelowWithoutRare ? card_table::kCommon : card_table::kEpic;
    } else if (!c && r && e) {
        rarity = card_table::kCommon;
    } else if (c && !r && !e) {
        rarity = roll() < card_table::kRareBelowWithoutCommon ? card_table::kRare : card_table::kEpic;
    } else if (c && !r && e) {
        rarity = card_table::kRare;
    } else if (c && r && !e) {
        rarity = card_table::kEpic;
    } else {
        // Reached when no rarity is maxed and also when all three are. In the second case the
        // steps below pass the result along until it ends at rare, and BuyCard then finds no
        // candidate and refuses.
        const int drawn = roll();
        rarity = drawn < card_table::kCommonBelowRare ? card_table::kCommon
                 : drawn < card_table::kEpicFrom      ? card_table::kRare
                                                      : card_table::kEpic;
    }
    // A rarity whose cards are all maxed gives way.
    if (rarity == card_table::kCommon && c) {
        rarity = card_table::kRare;
    }
    if (rarity == card_table::kRare && r) {
        rarity = card_table::kEpic;
    }
    if (rarity == card_table::kEpic && e) {
        rarity = card_table::kRare;
    }
    return rarity;
}

void Cards::BuyCard() {
    if (main->gems < card_table::kCardCost) {
        if (uiManager != nullptr) {
            uiManager->NotEnoughGemsPanelOpen();
        }
        return;
    }
    // The draw is settled before anything is charged: only cards that can take a copy and are sold now
    // count, and a rarity with none of them left refuses the purchase.
    engine::Random& random = GetEngine().GetRandom();
    CheckAvailableCards();
    CalculateMaxedFlags();
    newCardRarity = DrawRarity(random);
    // Read before the counter is raised below, since both the candidate list and the pick depend
    // on it.
    const bool firstPurchase = cardsBoughtTotal == 0;
    std::vector<std::size_t> candidates;
    if (firstPurchase) {
        // The first purchase ignores the rarity just drawn. The number of entries must match
        // kFirstPurchaseCards, which bounds the pick.
        candidates = {kCardBallSpeed, kCardBallPower};
    } else {
        for (std::size_t card = 0; card < kCardCount; ++card) {
            if (Qualifies(card, newCardRarity)) {
                candidates.push_back(card);
            }
        }
    }
    if (candidates.empty()) {
        engine::Log::Warning("No card can be drawn: the purchase is refused and no gems are taken");
        return;
    }

    main->gems -= card_table::kCardCost;
    ++cardsBoughtTotal;
    if (main->achievements != nullptr) {
        main->achievements->UpdateAchievement(1.0, kAchievementCardsBought);
    }
    if (main->missions != nullptr) {
        main->missions->AddMissionProgress(kMissionCardBought, 1.0);
    }
    const int pick = firstPurchase ? random.Range(0, kFirstPurchaseCards)
                                   : random.Range(0, static_cast<int>(candidates.size()));
    const std::size_t card = candidates[static_cast<std::size_t>(pick)];

    // Must be decided before the copy is added. The level test is needed because a level gained
    // resets the copies to 0: a card at level 2 with no copies is not new.
    cardIsNewBool = cardLevel[card] <= 1 && cardCount[card] == 0;
    ++cardCount[card];
    cardUnlocked[card] = true;
    // The first copy lifts a card from level 0 to 1. This comes before the level-up test, which
    // looks up the copies needed by level.
    if (cardLevel[card] < 1) {
        cardLevel[card] = 1;
    }
    // CardDetailPanelOpen reads its card from the shared selection, so the drawn card is stored
    // there first.
    IntSelect::cardInt = static_cast<int>(card);
    // With 5 copies needed and 4 held, this purchase makes 5: the level rises by one and the count
    // starts again at 0. A card that can take no more copies does not rise.
    cardIsLevelingUpBool =
        cardCount[card] >= cardCountMax[static_cast<std::size_t>(cardLevel[card])] && CanTakeCopy(card);
    if (cardIsLevelingUpBool) {
        ++cardLevel[card];
        cardCount[card] = 0;
    }
    if (uiManager != nullptr) {
        uiManager->GemUpdate();
    }
    // Opened only after level and copies are final, because it shows them and consumes the two
    // alert flags set above.
    CardDetailPanelOpen();
    if (IsOpen(cardPanel)) {
        CardPanelUpdate();
    }
}

void Cards::BuyMastery() {
    const int selected = IntSelect::cardInt;
    if (selected < 0 || static_cast<std::size_t>(selected) >= kCardCount) {
        return;
    }
    const auto card = static_cast<std::size_t>(selected);
    // Too few gems or a mastery at its limit end the call silently, with no click and without the
    // panel that BuyCard opens when gems are short.
    if (main->gems < card_table::kMasteryCost || cardMasteryLevel[card] >= card_table::kMaxMastery) {
        return;
    }
    main->gems -= card_table::kMasteryCost;
    if (uiManager != nullptr) {
        uiManager->GemUpdate();
    }
    ++cardMasteryLevel[card];
    if (detail.secondListObject != nullptr) {
        detail.secondListObject->SetActive(true);
    }
    if (detail.copyCountText != nullptr) {
        detail.copyCountText->text = std::to_string(cardCount[card]) + "/" +
                                     std::to_string(cardCountMax[static_cast<std::size_t>(cardLevel[card])]);
    }
    // The mastery is already raised, so the refreshes below pick it up. The description has to be
    // rebuilt before it is copied into the detail, as its text contains the mastery value.
    CardPanelUpdate();
    MasterySubPanelUpdate();
    CardDescriptionLoad();
    if (detail.descriptionText != nullptr) {
        detail.descriptionText->text = cardDescriptionString[card];
    }
    PlayClick();
}

// The table is indexed by the number of slots already owned: with 3 unlocked, entry 3 is the price
// of the fourth. Outside the range the previous cost stays as it is.
void Cards::CalculateNewSlotCost() {
    if (slotsUnlocked >= 1 && slotsUnlocked < card_table::kSlotCount) {
        slotUnlockCost = card_table::kSlotUnlockCost[static_cast<std::size_t>(slotsUnlocked)];
    }
}

void Cards::SlotUnlock() {
    // The last slot is the fifteenth: there is nothing further to buy.
    if (slotsUnlocked < card_table::kSlotCount) {
        // The price is taken afresh for the present slot count before it is compared and charged.
        // Too few gems change nothing, but the click below still sounds.
        CalculateNewSlotCost();
        if (main->gems >= slotUnlockCost) {
            main->gems -= slotUnlockCost;
            ++slotsUnlocked;
            if (uiManager != nullptr) {
                uiManager->GemUpdate();
            }
            CardPanelUpdate();
        }
    }
    PlayClick();
}

// Answers through two fields. When no slot is free, slotEarliestAvailableInt keeps its old value,
// so a caller must test slotsFull before using it. With no slots unlocked the result is full.
void Cards::DetectEarliestSlot() {
    slotsFull = true;
    for (int slot = 0; slot < slotsUnlocked && slot < static_cast<int>(kSlotCount); ++slot) {
        if (!slotCardAssignedBool[static_cast<std::size_t>(slot)]) {
            slotEarliestAvailableInt = slot;
            slotsFull = false;
            return;
        }
    }
}

void Cards::CardPickInventory() {
    PlayClick();
    if (cardDetailPanelOpenBool) {
        return;
    }
    const int selected = IntSelect::cardInt;
    if (selected < 0 || static_cast<std::size_t>(selected) >= kCardCount) {
        return;
    }
    const auto card = static_cast<std::size_t>(selected);
    DetectEarliestSlot();
    // A tap toggles the card: an inactive one goes into the first free slot, an active one leaves
    // its slot. An inactive card with all slots taken matches neither branch, so only the redraw
    // follows.
    if (!slotsFull && !cardActive[card]) {
        const auto slot = static_cast<std::size_t>(slotEarliestAvailableInt);
        slotCardInt[slot] = selected;
        slotCardAssignedBool[slot] = true;
        cardActive[card] = true;
    } else if (cardActive[card]) {
        for (int slot = 0; slot < slotsUnlocked && slot < static_cast<int>(kSlotCount); ++slot) {
            const auto index = static_cast<std::size_t>(slot);
            // Slots left of the removed card do not close up: the gap stays and DetectEarliestSlot
            // offers it to the next card.
            if (slotCardInt[index] == selected) {
                slotCardAssignedBool[index] = false;
            }
        }
        cardActive[card] = false;
    }
    CardPanelUpdate();
}

void Cards::CardPickActive() {
    // The tap that ends a long press arrives while the detail it opened is showing: the selection then
    // names a card, not a slot.
    if (cardDetailPanelOpenBool) {
        return;
    }
    // Here the shared selection holds the number of a slot, not of a card. The card is looked up
    // through slotCardInt, after checking that the slot is unlocked and filled.
    const int slot = IntSelect::cardInt;
    if (slot < 0 || slot >= slotsUnlocked || static_cast<std::size_t>(slot) >= kSlotCount ||
        !slotCardAssignedBool[static_cast<std::size_t>(slot)]) {
        return;
    }
    const auto index = static_cast<std::size_t>(slot);
    const int card = slotCardInt[index];
    // The card and its slot each record the assignment, so both are cleared together. Otherwise
    // the inventory would still mark the card active with no slot holding it.
    if (card >= 0 && static_cast<std::size_t>(card) < kCardCount) {
        cardActive[static_cast<std::size_t>(card)] = false;
    }
    slotCardAssignedBool[index] = false;
    CalculateBenefits();
    CardPanelUpdate();
    PlayClick();
}

// Adds the gems and sets the flag that stops CardPanelOpen from showing the introduction again.
void Cards::CardClaimIntroBonus() {
    main->gems += card_table::kIntroBonusGems;
    if (uiManager != nullptr) {
        uiManager->GemUpdate();
    }
    if (cardIntroPanel != nullptr && cardIntroPanel->IsOpen()) {
        cardIntroPanel->Close();
    }
    cardFirstOpenBool = true;
}

}  // namespace game
