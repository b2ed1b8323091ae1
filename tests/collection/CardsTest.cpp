// The cards on the real scene: the catalogue's values, texts and copies by level and mastery, the repair
// and level-up at Initialization, the copies-bought count, the pack draw (seeded) with its level gates and
// the refusal of a purchase that has nothing to draw, mastery and slot purchases, moving cards between
// the inventory and the slots (also with the mouse, through the card window), and the cards through a
// save and a restart.
#include "collection/Cards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "collection/cardtable.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "persistence/SavedGameFixture.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

class CardsTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game
        cards = GetMain().cards;
        ASSERT_NE(cards, nullptr);
    }

    // Every coded card of the rarity that can take a copy is brought to level 12 (or level 6 without
    // mastery when `sixWithoutMastery`).
    void MaxOut(int rarity, bool sixWithoutMastery = false) {
        for (const card_table::CardDef& def : card_table::kCards) {
            if (def.rarity != rarity) {
                continue;
            }
            const auto card = static_cast<std::size_t>(def.index);
            cards->cardUnlocked[card] = true;
            cards->cardLevel[card] = sixWithoutMastery ? 6 : 12;
            cards->cardMasteryLevel[card] = 0;
        }
    }

    std::string Term(int term) { return GetEngine().GetLocalization().Get(term); }

    Cards* cards = nullptr;
};

TEST_F(CardsTest, TheCatalogueHoldsEachCardsValuesTextsAndCopies) {
    struct Row {
        int card;
        int rarity;
        float level1;
        float level12;
        float mastery0;
        float mastery6;
        const char* text1;
        const char* text12;
    };
    const Row rows[] = {
        {kCardBallPower, 0, 1.5f, 7.0f, 1.0f, 2.5f, "x 1.50", "x 7.00"},
        {kCardQualityControl, 0, 3.0f, 7.4f, 1.0f, 2.5f, "x 3.0", "x 7.4"},
        {kCardMaxBalls, 0, 10.0f, 54.0f, 0.0f, 30.0f, "10", "54"},
        {kCardCashBrickChance, 0, 5.0f, 27.0f, 1.0f, 4.0f, "5%", "27%"},
        {kCardCashBrickBonus, 0, 2.0f, 7.5f, 1.0f, 7.0f, "x 2.00", "x 7.50"},
        {kCardStageSkip, 0, 8.0f, 19.0f, 1.0f, 2.5f, "+ 8%", "+ 19%"},
        {kCardShieldPenetration, 0, 0.02f, 0.064f, 1.0f, 2.2f, "x 10", "x 32"},
        {kCardPassiveIncome, 0, 0.1f, 0.54f, 1.0f, 2.2f, "10%", "54%"},
        {kCardAssassinBall, 1, 4.0f, 9.5f, 0.0f, 12.0f, "4.00", "9.50"},
        {kCardPoisonedBricks, 1, 12.0f, 56.0f, 1.0f, 2.5f, "12.0%", "56.0%"},
        {kCardBallSpecialization, 1, 2.0f, 6.4f, 1.0f, 2.5f, "x 2.0", "x 6.4"},
        {kCardCriticalHit, 1, 0.05f, 0.38f, 1.5f, 2.1f, "5%", "38%"},
        {kCardBombBricks, 2, 10.0f, 43.0f, 0.6f, 0.9f, "10%", "43%"},
        {kCardRageBattery, 2, 1.3f, 4.6f, 30.0f, 60.0f, "1.3", "4.6"},
        {kCardChallengeBadgePower, 2, 0.27f, 1.04f, 1.0f, 2.2f, "27%", "104%"},
    };
    for (const Row& row : rows) {
        const auto card = static_cast<std::size_t>(row.card);
        SCOPED_TRACE("card " + std::to_string(row.card));
        EXPECT_TRUE(cards->cardCodeComplete[card]);
        EXPECT_EQ(cards->cardRarity[card], row.rarity);
        EXPECT_EQ(cards->cardBenefit[card][1], row.level1);
        EXPECT_EQ(cards->cardBenefit[card][12], row.level12);
        EXPECT_EQ(cards->masteryBenefitValue[card][0], row.mastery0);
        EXPECT_EQ(cards->masteryBenefitValue[card][6], row.mastery6);
        EXPECT_EQ(cards->cardBenefitString[card][1], row.text1);
        EXPECT_EQ(cards->cardBenefitString[card][12], row.text12);
    }
    int coded = 0;
    for (std::size_t card = 0; card < Cards::kCardCount; ++card) {
        coded += cards->cardCodeComplete[card] ? 1 : 0;
    }
    EXPECT_EQ(coded, 23);
    for (const int uncoded : {14, 20, 21, 22, 23, 24, 29}) {
        EXPECT_FALSE(cards->cardCodeComplete[static_cast<std::size_t>(uncoded)]) << uncoded;
    }

    // Above level 6 the four second-tier cards show the level-6 text and their second-tier factor.
    EXPECT_EQ(cards->cardBenefitString[kCardBallSpeed][7], "x 2.00 + " + Term(688) + " x 1.25");
    EXPECT_EQ(cards->cardBenefitString[kCardSplashSize][12], "x 2.40 " + Term(689) + " x 2.50");
    EXPECT_EQ(cards->cardBenefitString[kCardInterest][1], "0.10%");
    EXPECT_EQ(cards->cardBenefitString[kCardInterest][9], "0.35% " + Term(691) + " x 1.75");
    EXPECT_EQ(cards->cardBenefitString[kCardLaser][1], "1.5s");
    EXPECT_EQ(cards->cardBenefitString[kCardLaser][8], "0.5s + " + Term(692) + " x 1.50");
    EXPECT_EQ(cards->cardSpeedBenefitPower[6], 2.5f);
    EXPECT_EQ(cards->MasteryDetailTitle[kCardBallPower], Term(685) + " " + Term(695) + " x");
    EXPECT_EQ(cards->MasteryDetailTitle[kCardMaxBalls], Term(685) + " " + Term(697) + " ");

    // Copies each level needs: 48 in all (the first included) to reach level 6, 168 to reach 12.
    const int needed[] = {3, 5, 8, 12, 20, 20, 20, 20, 20, 20, 20};
    int total = 1;
    for (std::size_t level = 1; level <= 11; ++level) {
        EXPECT_EQ(cards->cardCountMax[level], needed[level - 1]) << "level " << level;
        total += cards->cardCountMax[level];
        if (level == 5) {
            EXPECT_EQ(total, 49);
        }
    }
    EXPECT_EQ(total, 169);
    EXPECT_EQ(cards->ShieldPenetrationValues[1], 10);
    EXPECT_EQ(cards->ShieldPenetrationValues[12], 32);
}

TEST_F(CardsTest, InitializationRepairsLevelsRaisesFullCardsAndCountsTheCopiesBought) {
    cards->cardLevel[1] = 9;  // no mastery: back to 6
    cards->cardLevel[2] = 14;
    cards->cardMasteryLevel[2] = 2;  // mastered: at most 12
    cards->cardLevel[3] = 4;
    cards->cardCount[3] = 12;  // enough for level 5
    cards->cardLevel[5] = 6;
    cards->cardCount[5] = 20;  // level 6 without mastery stays
    cards->cardLevel[6] = 12;
    cards->cardCount[6] = 0;
    cards->cardMasteryLevel[6] = 1;
    cards->cardLevel[7] = 1;
    cards->cardCount[7] = 2;
    cards->slotsUnlocked = 0;
    cards->Initialization();

    EXPECT_EQ(cards->cardLevel[1], 6);
    EXPECT_EQ(cards->cardLevel[2], 12);
    EXPECT_EQ(cards->cardLevel[3], 5);
    EXPECT_EQ(cards->cardCount[3], 0);
    EXPECT_EQ(cards->cardLevel[5], 6);
    EXPECT_EQ(cards->cardCount[5], 20);
    EXPECT_EQ(cards->slotsUnlocked, 1);
    // 48 (card 1) + 168 (card 2) + 28 (card 3) + 48 + 20 (card 5) + 168 (card 6) + 2 (card 7).
    EXPECT_EQ(cards->cardsBoughtTotal, 48 + 168 + 28 + 68 + 168 + 2);

    const int absorbed[] = {0, 3, 8, 16, 28, 48, 68, 88, 108, 128, 148, 168};
    for (int level = 1; level <= 12; ++level) {
        cards->cardLevel.fill(0);
        cards->cardCount.fill(0);
        cards->cardLevel[0] = level;
        cards->CalculateCardsBought();
        EXPECT_EQ(cards->cardsBoughtTotal, absorbed[level - 1]) << "level " << level;
    }
}

TEST_F(CardsTest, TheFirstPurchaseIsCardZeroOrOneAtLevelOne) {
    std::set<int> drawn;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        GetEngine().GetRandom().Seed(seed);
        cards->cardLevel.fill(0);
        cards->cardCount.fill(0);
        cards->cardUnlocked.fill(false);
        cards->cardsBoughtTotal = 0;
        GetMain().gems = 25;
        cards->BuyCard();
        const int card = IntSelect::cardInt;
        drawn.insert(card);
        ASSERT_TRUE(card == kCardBallSpeed || card == kCardBallPower) << "seed " << seed;
        EXPECT_EQ(cards->cardLevel[static_cast<std::size_t>(card)], 1);
        EXPECT_EQ(cards->cardCount[static_cast<std::size_t>(card)], 1);
        EXPECT_TRUE(cards->cardUnlocked[static_cast<std::size_t>(card)]);
        EXPECT_EQ(GetMain().gems, 5);
        EXPECT_EQ(cards->cardsBoughtTotal, 1);
        EXPECT_TRUE(cards->cardDetailPanel->IsOpen());
        cards->CardDetailPanelClose();
    }
    EXPECT_EQ(drawn, (std::set<int>{kCardBallSpeed, kCardBallPower}));
}

TEST_F(CardsTest, TheDrawFollowsTheMaxedRarities) {
    cards->cardsBoughtTotal = 5;
    GetMain().highestLevelEver = 20000.0;  // every gate open
    MaxOut(card_table::kCommon);
    int rare = 0;
    int epic = 0;
    constexpr int kPurchases = 400;
    for (int purchase = 0; purchase < kPurchases; ++purchase) {
        GetMain().gems = 20;
        cards->BuyCard();
        cards->CardDetailPanelClose();
        const auto card = static_cast<std::size_t>(IntSelect::cardInt);
        ASSERT_NE(cards->cardRarity[card], card_table::kCommon);
        (cards->cardRarity[card] == card_table::kRare ? rare : epic) += 1;
        // Keep every card open for more copies.
        cards->cardLevel[card] = 1;
        cards->cardCount[card] = 0;
    }
    EXPECT_GT(rare, 350);  // 95 in 100
    EXPECT_GT(epic, 5);

    // A level-6 card without mastery is never drawn; with one mastery level it is drawn again and rises
    // to level 7 at 20 copies.
    MaxOut(card_table::kRare);
    MaxOut(card_table::kEpic);
    cards->cardLevel[kCardLaser] = 6;
    cards->cardCount[kCardLaser] = 19;
    cards->CardPanelUpdate();
    EXPECT_TRUE(cards->allCardsMaxedBool);
    EXPECT_EQ(cards->buyCardButtonText->text, "ALL CARDS MAXED");
    EXPECT_FALSE(cards->buyCardButton->interactable);
    cards->cardMasteryLevel[kCardLaser] = 1;
    cards->CardPanelUpdate();
    EXPECT_EQ(cards->buyCardButtonText->text, "20");
    GetMain().gems = 20;
    cards->BuyCard();
    EXPECT_EQ(IntSelect::cardInt, kCardLaser);
    EXPECT_EQ(cards->cardLevel[kCardLaser], 7);
    EXPECT_EQ(cards->cardCount[kCardLaser], 0);
    EXPECT_TRUE(cards->detail.alertObject->ActiveSelf());
    EXPECT_EQ(cards->detail.alertText->text, Term(111));
}

TEST_F(CardsTest, LevelGatesOpenAboveTheirLevel) {
    struct Gate {
        double highest;
        bool card11;
        bool card13;
        bool card28;
        bool card27;
    };
    for (const Gate gate : {Gate{449.0, false, false, false, false}, Gate{450.0, true, false, false, false},
                            Gate{1000.0, true, true, false, false}, Gate{3000.0, true, true, true, false},
                            Gate{10000.0, true, true, true, true}}) {
        GetMain().highestLevelEver = gate.highest;
        cards->CheckAvailableCards();
        SCOPED_TRACE(gate.highest);
        EXPECT_EQ(cards->cardAvailable[kCardShieldPenetration], gate.card11);
        EXPECT_EQ(cards->cardAvailable[kCardSplashDamage], gate.card13);
        EXPECT_EQ(cards->cardAvailable[kCardChallengeBadgePower], gate.card28);
        EXPECT_EQ(cards->cardAvailable[kCardRageBattery], gate.card27);
        EXPECT_TRUE(cards->cardAvailable[kCardBallSpeed]);
    }
}

// Only gated cards are left to draw: the maxed flags count only the cards that may be sold now, so the
// draw never asks for a rarity it cannot give, and with nothing left at all the purchase is refused
// without taking gems.
TEST_F(CardsTest, APurchaseWithNothingToDrawIsRefusedWithoutCharging) {
    cards->cardsBoughtTotal = 5;
    GetMain().highestLevelEver = 100.0;
    MaxOut(card_table::kCommon);
    MaxOut(card_table::kRare);
    MaxOut(card_table::kEpic);
    for (const int gated : {kCardShieldPenetration, kCardSplashDamage}) {
        cards->cardLevel[static_cast<std::size_t>(gated)] = 0;
        cards->cardUnlocked[static_cast<std::size_t>(gated)] = false;
    }
    cards->cardLevel[kCardLaser] = 2;  // one epic card still takes copies
    for (int purchase = 0; purchase < 20; ++purchase) {
        GetMain().gems = 20;
        cards->BuyCard();
        cards->CardDetailPanelClose();
        EXPECT_EQ(IntSelect::cardInt, kCardLaser);
        cards->cardLevel[kCardLaser] = 2;
        cards->cardCount[kCardLaser] = 0;
    }

    cards->cardLevel[kCardLaser] = 12;
    GetMain().gems = 100;
    cards->BuyCard();
    EXPECT_EQ(GetMain().gems, 100);
    EXPECT_EQ(cards->cardsBoughtTotal, 25);
    EXPECT_FALSE(cards->cardDetailPanel->IsOpen());
    EXPECT_FALSE(cards->cardUnlocked[kCardShieldPenetration]);
}

TEST_F(CardsTest, WithoutTwentyGemsTheNotEnoughGemsWindowOpens) {
    GetMain().gems = 19;
    cards->BuyCard();
    EXPECT_EQ(GetMain().gems, 19);
    EXPECT_EQ(cards->cardsBoughtTotal, 0);
    UIManager& ui = *GetMain().uiManager;
    ASSERT_NE(ui.notEnoughGemsPanel, nullptr);
    EXPECT_TRUE(ui.notEnoughGemsPanel->IsOpen());
    ui.NotEnoughGemsPanelClose();
    EXPECT_FALSE(ui.notEnoughGemsPanel->IsOpen());
}

TEST_F(CardsTest, MasteryCostsThreeHundredGemsUpToSix) {
    IntSelect::cardInt = kCardBallPower;
    cards->cardUnlocked[kCardBallPower] = true;
    cards->cardLevel[kCardBallPower] = 6;
    GetMain().gems = 299;
    cards->BuyMastery();
    EXPECT_EQ(cards->cardMasteryLevel[kCardBallPower], 0);
    GetMain().gems = 300 * 7;
    for (int i = 0; i < 7; ++i) {
        cards->BuyMastery();
    }
    EXPECT_EQ(cards->cardMasteryLevel[kCardBallPower], 6);
    EXPECT_EQ(GetMain().gems, 300);
    // The mastery bought shows in the description at once (Ball Power: level value times mastery).
    EXPECT_NE(cards->cardDescriptionString[kCardBallPower].find("10.00"), std::string::npos);
    EXPECT_FALSE(cards->detail.buyMasteryButton->interactable);
}

TEST_F(CardsTest, SlotsCostTheirPriceAndStopAtFifteen) {
    struct Case {
        int unlocked;
        int gems;
        int unlockedAfter;
        int gemsAfter;
    };
    for (const Case c : {Case{1, 50, 2, 0}, Case{3, 199, 3, 199}, Case{3, 200, 4, 0}, Case{9, 1000, 10, 0},
                         Case{14, 2000, 15, 0}, Case{15, 5000, 15, 5000}}) {
        cards->slotsUnlocked = c.unlocked;
        GetMain().gems = c.gems;
        cards->SlotUnlock();
        EXPECT_EQ(cards->slotsUnlocked, c.unlockedAfter) << "from " << c.unlocked;
        EXPECT_EQ(GetMain().gems, c.gemsAfter) << "from " << c.unlocked;
    }
}

TEST_F(CardsTest, CardsMoveBetweenTheInventoryAndTheSlots) {
    for (const int card : {kCardBallSpeed, kCardBallPower, kCardBrickCash}) {
        cards->cardUnlocked[static_cast<std::size_t>(card)] = true;
        cards->cardLevel[static_cast<std::size_t>(card)] = 1;
    }
    cards->slotsUnlocked = 2;
    const auto pick = [this](int card) {
        IntSelect::cardInt = card;
        cards->CardPickInventory();
    };
    pick(kCardBallPower);
    pick(kCardBallSpeed);
    EXPECT_EQ(cards->slotCardInt[0], kCardBallPower);
    EXPECT_EQ(cards->slotCardInt[1], kCardBallSpeed);
    EXPECT_TRUE(cards->cardActive[kCardBallPower]);
    pick(kCardBrickCash);  // every slot taken
    EXPECT_FALSE(cards->cardActive[kCardBrickCash]);

    pick(kCardBallPower);  // out again
    EXPECT_FALSE(cards->cardActive[kCardBallPower]);
    EXPECT_FALSE(cards->slotCardAssignedBool[0]);
    EXPECT_TRUE(cards->slotViews[0].selectCover->ActiveSelf());

    // Ball Speed leaves slot 1 and comes back into slot 0; slot 1 is empty but still names it. A tap on
    // the empty slot 1 changes nothing.
    pick(kCardBallSpeed);
    pick(kCardBallSpeed);
    EXPECT_EQ(cards->slotCardInt[0], kCardBallSpeed);
    EXPECT_EQ(cards->slotCardInt[1], kCardBallSpeed);
    EXPECT_FALSE(cards->slotCardAssignedBool[1]);
    IntSelect::cardInt = 1;
    cards->CardPickActive();
    EXPECT_TRUE(cards->cardActive[kCardBallSpeed]);
    EXPECT_TRUE(cards->slotCardAssignedBool[0]);

    // While the detail panel is open the selection names a card: taps change no slot.
    IntSelect::cardInt = kCardBallSpeed;
    cards->CardDetailPanelOpen();
    IntSelect::cardInt = 0;
    cards->CardPickActive();
    IntSelect::cardInt = kCardBrickCash;
    cards->CardPickInventory();
    EXPECT_TRUE(cards->cardActive[kCardBallSpeed]);
    EXPECT_FALSE(cards->cardActive[kCardBrickCash]);
    cards->CardDetailPanelClose();

    IntSelect::cardInt = 0;
    cards->CardPickActive();
    EXPECT_FALSE(cards->cardActive[kCardBallSpeed]);
    EXPECT_FALSE(cards->slotCardAssignedBool[0]);
}

// The card window with the mouse: the tab opens it with the intro bonus, the buy button buys, a click
// puts the card into a slot, and a long press on the slot opens the card's detail without taking it out.
TEST_F(CardsTest, TheCardWindowWorksWithTheMouse) {
    engine::Input& input = GetEngine().GetInput();
    const auto centre = [](const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    };
    const auto click = [&](const engine::GameObject& object) {
        input.QueuePointerDown(centre(object));
        input.QueuePointerUp(centre(object));
        RunFrames(1);
    };
    UIManager& ui = *GetMain().uiManager;
    GetMain().gems = 0;
    click(ui.bottomButtonImage[1]->GetGameObject());
    ASSERT_TRUE(cards->cardPanel->IsOpen());
    ASSERT_TRUE(cards->cardIntroPanel->IsOpen());
    const auto* claim = cards->cardIntroPanel->GetGameObject().GetComponentInChildren<engine::Button>();
    ASSERT_NE(claim, nullptr);
    click(claim->GetGameObject());
    EXPECT_TRUE(cards->cardFirstOpenBool);
    EXPECT_EQ(GetMain().gems, 40);

    click(cards->buyCardButton->GetGameObject());
    ASSERT_TRUE(cards->cardDetailPanel->IsOpen());
    const int card = IntSelect::cardInt;
    EXPECT_EQ(GetMain().gems, 20);
    cards->CardDetailPanelClose();
    RunFrames(1);

    click(*cards->inventoryViews[static_cast<std::size_t>(card)].cardObject);
    ASSERT_TRUE(cards->cardActive[static_cast<std::size_t>(card)]);
    ASSERT_TRUE(cards->slotViews[0].cardObject->ActiveSelf());

    const engine::Vector2 slot = centre(*cards->slotViews[0].cardObject);
    input.QueuePointerDown(slot);
    RunFrames(45);
    input.QueuePointerUp(slot);
    RunFrames(1);
    EXPECT_TRUE(cards->cardDetailPanel->IsOpen());
    EXPECT_TRUE(cards->cardActive[static_cast<std::size_t>(card)]);
    EXPECT_EQ(IntSelect::cardInt, card);
    EXPECT_TRUE(cards->cardTapAndHoldTip);
}

class CardsSaveTest : public testsupport::SavedGameFixture {};

TEST_F(CardsSaveTest, CardsComeBackAfterASaveAndARestart) {
    StartGame();
    Cards& cards = *GetMain().cards;
    cards.cardUnlocked[kCardBallPower] = true;
    cards.cardLevel[kCardBallPower] = 8;
    cards.cardMasteryLevel[kCardBallPower] = 2;
    cards.cardCount[kCardBallPower] = 7;
    cards.cardUnlocked[kCardLaser] = true;
    cards.cardLevel[kCardLaser] = 3;
    cards.cardCount[kCardLaser] = 4;
    cards.slotsUnlocked = 3;
    cards.slotCardAssignedBool[2] = true;
    cards.slotCardInt[2] = kCardLaser;
    cards.cardActive[kCardLaser] = true;
    cards.cardFirstOpenBool = true;
    cards.CalculateCardsBought();
    const int bought = cards.cardsBoughtTotal;
    Manager().Save(false);
    ASSERT_FALSE(Manager().LastSaveFailed());

    Restart();
    const Cards& loaded = *GetMain().cards;
    EXPECT_EQ(loaded.cardLevel[kCardBallPower], 8);
    EXPECT_EQ(loaded.cardMasteryLevel[kCardBallPower], 2);
    EXPECT_EQ(loaded.cardCount[kCardBallPower], 7);
    EXPECT_EQ(loaded.cardLevel[kCardLaser], 3);
    EXPECT_EQ(loaded.cardCount[kCardLaser], 4);
    EXPECT_TRUE(loaded.cardUnlocked[kCardLaser]);
    EXPECT_EQ(loaded.slotsUnlocked, 3);
    EXPECT_TRUE(loaded.slotCardAssignedBool[2]);
    EXPECT_EQ(loaded.slotCardInt[2], kCardLaser);
    EXPECT_TRUE(loaded.cardActive[kCardLaser]);
    EXPECT_TRUE(loaded.cardFirstOpenBool);
    EXPECT_EQ(loaded.cardsBoughtTotal, bought);
    // The catalogue is rebuilt at the load: the laser's effect is in place.
    EXPECT_EQ(loaded.Benefit(kCardLaser), 1.1f);
}

}  // namespace
}  // namespace game
