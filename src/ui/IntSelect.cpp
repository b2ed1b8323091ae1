/*
 * Copies a control's own index into static slots shared by all IntSelect objects, so the latest
 * selection in a slot replaces the one before.
 */
#include "ui/IntSelect.h"

namespace game {

void IntSelect::BallUpgradeSelect() const {
    ballUpgradeSelect = numberSelect;
}

void IntSelect::CardSelect() const {
    cardInt = numberSelect;
}

void IntSelect::PrestigeRewardSelect() const {
    prestigeRewardSelectInt = numberSelect;
}

void IntSelect::PerkSelect() const {
    perkInt = numberSelect;
}

void IntSelect::BallSpecializationSelect() const {
    ballSpecializationInt = numberSelect;
}

}  // namespace game
