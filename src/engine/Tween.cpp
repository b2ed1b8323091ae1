/*
 * Forwards handle calls to the manager's record: each setter looks the record up by index and
 * generation, changes it if found, and returns the handle for chaining. The record pointer is not
 * kept, so a slot reused under a new generation is not altered through an old handle.
 */
#include "engine/Tween.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/TweenManager.h"

namespace engine {

TweenRecord* Tween::Record() const {
    return manager_ != nullptr ? manager_->Find(index_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* record = Record()) {
        record->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* record = Record()) {
        record->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenRecord* record = Record()) {
        // -5 becomes -1, 0 becomes 1 and 3 stays 3, so the manager can read a negative count as
        // endless.
        record->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        record->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenRecord* record = Record()) {
        record->unscaled = unscaledTime;
        // Stops Advance from choosing a sequence's clock by looking at its children.
        record->clockChosen = true;
    }
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenRecord* record = Record()) {
        record->snapping = snapping;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* record = Record()) {
        record->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetLink(const GameObject& owner) {
    if (TweenRecord* record = Record()) {
        // Stores the token, not the address; the link may name an object other than the target.
        record->linkToken = owner.Token();
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (manager_ != nullptr) {
        manager_->Kill(index_, generation_, complete);
    }
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

float Tween::Duration() const {
    const TweenRecord* record = Record();
    return record != nullptr ? record->duration : 0.0f;
}

}  // namespace engine
