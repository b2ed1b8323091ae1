/*
 * Times the long press in a routine tied to the tile's showing, while the pointer handlers only
 * set or clear the fields that the routine reads each frame.
 */
#include "ui/TapAndHoldBallDetail.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace game {

void TapAndHoldBallDetail::AddLongClickListener(std::function<void()> listener) {
    longClickListeners_.push_back(onLongClick.Subscribe(std::move(listener)));
}

void TapAndHoldBallDetail::Activate() {
    // The old check is stopped first, because two running at once would both add frame time and
    // halve the hold.
    StopRoutine(holdCheck_);
    holdCheck_ = StartRoutine(HoldCheck());
}

void TapAndHoldBallDetail::Deactivate() {
    StopRoutine(holdCheck_);
    holdCheck_ = {};
}

void TapAndHoldBallDetail::Reset() {
    pointerDown = false;
    pointerDownTimer = 0.0f;
}

engine::Routine TapAndHoldBallDetail::HoldCheck() {
    for (;;) {
        if (pointerDown) {
            pointerDownTimer += GetEngine().GetTime().DeltaTime();
            if (pointerDownTimer >= requiredHoldTime) {
                onLongClick.Raise();
                Reset();
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
