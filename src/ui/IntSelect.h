// IntSelect: tells a handler which brick, ball kind, card, badge, perk or specialised ball a control stands
// for. Each brick object carries one whose `numberSelect` is the brick's slot index; panel controls carry
// one whose `numberSelect` is the index they stand for. The static slots hold what the player (or the game
// core, before a ball operation) selected last; they keep their values across panels, prestiges and scene
// reloads for as long as the game runs. No clock.
#pragma once

#include "engine/Component.h"

namespace game {

class IntSelect : public engine::ComponentOf<IntSelect> {
public:
    // The index this control stands for (bricks: the brick slot index).
    int numberSelect = 0;

    // The ball kind the game core's ball operations act on (in the ball-choice panel the offer index 0 or 1).
    inline static int ballUpgradeSelect = 0;
    // The card the card shop and card panels act on.
    inline static int cardInt = 0;
    // The badge the badge operations act on.
    inline static int prestigeRewardSelectInt = 0;
    // The perk choice the perk pick takes.
    inline static int perkInt = 0;
    // The ball kind picked in the specialisation panel.
    inline static int ballSpecializationInt = 0;

    // Select handlers, bound to buttons in the scene: each copies numberSelect into one slot.
    void BallUpgradeSelect() const;
    void CardSelect() const;
    void PrestigeRewardSelect() const;
    void PerkSelect() const;
    void BallSpecializationSelect() const;
};

}  // namespace game
