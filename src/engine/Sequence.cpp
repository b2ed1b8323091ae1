/*
 * Builds a timeline of tweens and callbacks inside a record held by the tween manager. A Sequence
 * is only a handle: its methods look the record up again, and the building calls do nothing once
 * it is gone. Elements stay sorted by start time, while sequenceDuration marks the end where the
 * next append goes and lastStart the point where a join goes. Building must finish before the
 * sequence starts to run.
 */
#include "engine/Sequence.h"

#include <algorithm>
#include <cassert>

#include "engine/GameObject.h"
#include "engine/TweenManager.h"

namespace engine {

TweenRecord* Sequence::Record() const {
    return manager_ != nullptr ? manager_->Find(index_, generation_) : nullptr;
}

// Returns the tween's record if it may be placed, or null when it no longer exists, which callers
// treat as nothing to do. The other rules are asserts, so they are checked only in builds without
// NDEBUG.
TweenRecord* Sequence::Placeable(const Tween& tween) const {
    TweenRecord* child = tween.Record();
    if (child == nullptr) {
        return nullptr;  // finished or killed: nothing to place
    }
    assert(tween.manager_ == manager_ && "a tween belongs to the manager that made it");
    assert(child->parent == TweenRecord::kNoParent && "a tween can be in one sequence only");
    assert(!child->started && child->elapsed == 0.0 &&
           "add a tween to a sequence in the call that creates it");
    // The sequence's length is worked out from the child's Total(), which needs an end.
    assert(child->loops >= 0 && "a tween that loops forever cannot be placed in a sequence");
    return child;
}

// Inserts one element in start order. The caller must have checked that the record exists.
void Sequence::Place(double start, std::uint32_t child, std::function<void()> callback) {
    TweenRecord* sequence = Record();
    assert(!sequence->started && "a sequence cannot change once it runs");
    const auto at =
        std::upper_bound(sequence->elements.begin(), sequence->elements.end(), start,
                         [](double time, const SequenceElement& element) { return time < element.start; });
    SequenceElement element;
    element.start = start;
    // Read before the callback is moved from; for callbacks the child index is a mere placeholder.
    element.isCallback = static_cast<bool>(callback);
    element.child = child;
    element.callback = std::move(callback);
    sequence->elements.insert(at, std::move(element));
}

// Starts the tween at the current end. With a duration of 2, a tween of 1.5 starts at 2 and moves
// the end to 3.5.
Sequence& Sequence::Append(Tween tween) {
    TweenRecord* sequence = Record();
    TweenRecord* child = sequence != nullptr ? Placeable(tween) : nullptr;
    if (child == nullptr) {
        return *this;
    }
    const double start = sequence->sequenceDuration;
    child->parent = index_;
    Place(start, tween.index_, {});
    sequence->lastStart = start;
    sequence->sequenceDuration = std::max(sequence->sequenceDuration, start + child->Total());
    return *this;
}

// Starts together with the last appended tween, and lengthens the sequence only if it outlasts it.
// lastStart stays put, so several joins line up.
Sequence& Sequence::Join(Tween tween) {
    TweenRecord* sequence = Record();
    TweenRecord* child = sequence != nullptr ? Placeable(tween) : nullptr;
    if (child == nullptr) {
        return *this;
    }
    const double start = sequence->lastStart;
    child->parent = index_;
    Place(start, tween.index_, {});
    sequence->sequenceDuration = std::max(sequence->sequenceDuration, start + child->Total());
    return *this;
}

// Negative times count as 0. A later Join still goes by the last appended tween, not this one.
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    TweenRecord* sequence = Record();
    TweenRecord* child = sequence != nullptr ? Placeable(tween) : nullptr;
    if (child == nullptr) {
        return *this;
    }
    const double start = std::max(0.0f, atSeconds);
    child->parent = index_;
    Place(start, tween.index_, {});
    sequence->sequenceDuration = std::max(sequence->sequenceDuration, start + child->Total());
    return *this;
}

// Moves only the end, so a Join after an interval still starts with the tween before it.
Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* sequence = Record()) {
        sequence->sequenceDuration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // An empty callback is dropped here, since Place would otherwise record it as a child tween.
    if (TweenRecord* sequence = Record(); sequence != nullptr && callback) {
        Place(sequence->sequenceDuration, 0, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenRecord* sequence = Record(); sequence != nullptr && callback) {
        const double start = std::max(0.0f, atSeconds);
        Place(start, 0, std::move(callback));
        // A callback beyond the end stretches the sequence to reach it: at 3 in a sequence of 2,
        // the duration becomes 3.
        sequence->sequenceDuration = std::max(sequence->sequenceDuration, start);
    }
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (TweenRecord* sequence = Record()) {
        sequence->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaledTime) {
    if (TweenRecord* sequence = Record()) {
        sequence->unscaled = unscaledTime;
        // Records that the clock was set explicitly, even when the value equals the one already
        // there.
        sequence->clockChosen = true;
    }
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    if (TweenRecord* sequence = Record()) {
        sequence->onComplete = std::move(callback);
    }
    return *this;
}

Sequence& Sequence::SetLink(const GameObject& owner) {
    if (TweenRecord* sequence = Record()) {
        sequence->linkToken = owner.Token();
    }
    return *this;
}

void Sequence::Kill(bool complete) {
    if (manager_ != nullptr) {
        manager_->Kill(index_, generation_, complete);
    }
}

bool Sequence::IsActive() const {
    return Record() != nullptr;
}

// Leaves out the delay, which is stored separately; 0 when the record is gone.
float Sequence::Duration() const {
    const TweenRecord* sequence = Record();
    return sequence != nullptr ? static_cast<float>(sequence->sequenceDuration) : 0.0f;
}

}  // namespace engine
