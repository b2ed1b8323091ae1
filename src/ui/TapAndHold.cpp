/*
 * Turns a press on a card tile into a long press. The pointer callback records the tile's card,
 * Update adds up frame time while the pointer stays down, and LongClick acts once the threshold is
 * reached.
 */
#include "ui/TapAndHold.h"

#include <cstddef>

#include "collection/Cards.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/IntSelect.h"

namespace game {

namespace {

bool IsCardIndex(int card) {
    return card >= 0 && static_cast<std::size_t>(card) < Cards::kCardCount;
}

}  // namespace

void TapAndHold::OnPointerDown(const engine::PointerEventData&) {
    pointerDown = true;
    // On an active slot, number indexes slotCardInt; without a manager or with a slot out of
    // range, number itself is taken as the card.
    const bool slotTile = activeCardBool && cards != nullptr && number >= 0 &&
                          static_cast<std::size_t>(number) < Cards::kSlotCount;
    IntSelect::cardInt = slotTile ? cards->slotCardInt[static_cast<std::size_t>(number)] : number;
}

void TapAndHold::Reset() {
    pointerDown = false;
    pointerDownTimer = 0.0f;
}

void TapAndHold::Update() {
    if (!pointerDown) {
        return;
    }
    pointerDownTimer += GetEngine().GetTime().DeltaTime();
    if (pointerDownTimer >= requiredHoldTime) {
        LongClick();
    }
}

void TapAndHold::LongClick() {
    if (cards != nullptr) {
        const bool ownedCard = IsCardIndex(number) &&
                               cards->cardCodeComplete[static_cast<std::size_t>(number)] &&
                               cards->cardUnlocked[static_cast<std::size_t>(number)];
        if (activeCardBool || ownedCard) {
            cards->CardDetailPanelOpen();
            cards->cardTapAndHoldTip = true;
            if (cards->tapAndHoldTextObject != nullptr) {
                cards->tapAndHoldTextObject->SetActive(false);
            }
        }
    }
    // Listeners run while pointerDown is still true; the Reset after them keeps the next Update
    // from firing again.
    onLongClick.Raise();
    Reset();
}

}  // namespace game
