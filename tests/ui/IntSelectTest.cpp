/*
 * Runs each selection handler through a table that pairs it with the static slot it should write,
 * so a handler that wrote a different slot would show up as two mismatches.
 */
#include "ui/IntSelect.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Each handler copies the control's index into its own slot and leaves the other slots alone.
TEST(IntSelectTest, EachHandlerFillsItsOwnSlot) {
    struct Case {
        void (IntSelect::*handler)() const;
        int* slot;
    };
    const Case cases[] = {
        {&IntSelect::BallUpgradeSelect, &IntSelect::ballUpgradeSelect},
        {&IntSelect::CardSelect, &IntSelect::cardInt},
        {&IntSelect::PrestigeRewardSelect, &IntSelect::prestigeRewardSelectInt},
        {&IntSelect::PerkSelect, &IntSelect::perkInt},
        {&IntSelect::BallSpecializationSelect, &IntSelect::ballSpecializationInt},
    };
    IntSelect control;
    int number = 3;
    for (const Case& c : cases) {
        // number counts up from 3 and is never -1, so a stray write cannot pass for a cleared
        // slot.
        for (const Case& other : cases) {
            *other.slot = -1;
        }
        control.numberSelect = number;
        (control.*c.handler)();
        for (const Case& other : cases) {
            EXPECT_EQ(*other.slot, other.slot == c.slot ? number : -1);
        }
        ++number;
    }
    // The slots are static and outlive control, so later tests find 0 here.
    for (const Case& c : cases) {
        *c.slot = 0;
    }
}

}  // namespace
}  // namespace game
