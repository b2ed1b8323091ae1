/*
 * Sends pointer events straight to a card tile and steps frames of 0.1 s to see when a press
 * counts as long and what it then does. Hold presses without releasing, so a test decides itself
 * whether OnPointerUp follows. A long press stores a card number in IntSelect::cardInt and runs
 * the onLongClick listeners; whether the detail opens depends on the state held in Cards.
 */
#include "ui/TapAndHold.h"

#include <gtest/gtest.h>

#include "collection/Cards.h"
#include "engine/GameObject.h"
#include "engine/PointerEventData.h"
#include "support/EngineFixture.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

class TapAndHoldTest : public testsupport::EngineFixture {
protected:
    TapAndHoldTest() {
        LoadScene([this](engine::Scene& scene) {
            cards = &scene.CreateObject("Cards").AddComponent<Cards>();
            hint = &scene.CreateObject("Hint");
            cards->tapAndHoldTextObject = hint;
            tile = &scene.CreateObject("Tile").AddComponent<TapAndHold>();
            tile->cards = cards;
            tile->requiredHoldTime = 0.5f;
            connection = tile->onLongClick.Subscribe([this] { ++longClicks; });
        });
        RunFrames(1);
    }
    // cardInt is static and would carry the last card number into other tests.
    ~TapAndHoldTest() override { IntSelect::cardInt = 0; }

    void Hold(float seconds) {
        tile->OnPointerDown(engine::PointerEventData{});
        // 0.3 s becomes 3 frames; adding 0.5 guards against a quotient just under a whole number.
        RunFrames(static_cast<int>(seconds / 0.1f + 0.5f), 0.1f);
    }

    Cards* cards = nullptr;
    engine::GameObject* hint = nullptr;
    TapAndHold* tile = nullptr;
    engine::Connection connection;
    int longClicks = 0;
};

// The detail opens for an active slot (its assigned card) or a coded, owned card; a locked or uncoded card
// only runs the long-click actions. Each press fires once.
TEST_F(TapAndHoldTest, LongPressOpensTheDetailOnlyForSlotsAndOwnedCards) {
    struct Case {
        bool slotTile;
        bool coded;
        bool unlocked;
        bool opens;
    };
    // Slot 2 holds card 9, so a slot tile with number 2 must select 9 and not 2.
    cards->slotCardInt[2] = 9;
    for (const Case& c : {Case{true, false, false, true}, Case{false, true, true, true},
                          Case{false, true, false, false}, Case{false, false, true, false}}) {
        cards->cardDetailPanelOpenBool = false;
        cards->cardTapAndHoldTip = false;
        hint->SetActive(true);
        longClicks = 0;
        tile->activeCardBool = c.slotTile;
        tile->number = c.slotTile ? 2 : 4;
        cards->cardCodeComplete[4] = c.coded;
        cards->cardUnlocked[4] = c.unlocked;

        // Ten frames are twice the hold time of 0.5 s, so a press that fired again would raise the
        // count to 2.
        Hold(1.0f);
        EXPECT_EQ(IntSelect::cardInt, c.slotTile ? 9 : 4);
        EXPECT_EQ(cards->cardDetailPanelOpenBool, c.opens);
        EXPECT_EQ(cards->cardTapAndHoldTip, c.opens);
        EXPECT_EQ(hint->ActiveSelf(), !c.opens);
        EXPECT_EQ(longClicks, 1);
        EXPECT_FALSE(tile->pointerDown);
    }
}

// Releasing before the hold time fires nothing and starts the next press from zero.
TEST_F(TapAndHoldTest, ReleaseBeforeTheHoldTimeFiresNothing) {
    Hold(0.3f);
    tile->OnPointerUp(engine::PointerEventData{});
    EXPECT_EQ(tile->pointerDownTimer, 0.0f);
    // The two presses add up to 0.6 s, above the 0.5 s limit, so a timer that was not reset would
    // fire here.
    Hold(0.3f);
    EXPECT_EQ(longClicks, 0);
    // Two more frames bring the second press to 0.5 s.
    RunFrames(2, 0.1f);
    EXPECT_EQ(longClicks, 1);
}

}  // namespace
}  // namespace game
