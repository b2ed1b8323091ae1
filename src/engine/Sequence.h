// Sequence: a copyable handle to a timeline of tweens and callbacks run by the TweenManager. Tweens are
// placed at a time: Append after everything so far, Join at the same time as the element appended or joined
// last, Insert at a given time; callbacks likewise. The sequence runs its tweens itself (each tween's own
// clock setting gives way to the sequence's); each Advance visits the elements in the order of their start
// times, elements placed at the same time in the order they were added. Its clock is unscaled when SetUpdate
// says so or, by default, when any of its tweens has an interface target. A sequence is killed silently when
// any of its tweens' targets is destroyed. Build it in the call that creates it; it starts at the next
// Advance. A finished or killed sequence reads as not active and ignores further calls. Seconds.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Tween.h"

namespace engine {

class GameObject;
class TweenManager;

class Sequence {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetDelay(float seconds);
    Sequence& SetUpdate(bool unscaledTime);
    // Called once after the last element, or when the sequence is completed early; not when it is killed.
    Sequence& OnComplete(std::function<void()> callback);
    // Ties the sequence's life to an object (the one whose callbacks it runs): once that object is destroyed,
    // the sequence is killed silently.
    Sequence& SetLink(const GameObject& owner);

    // Stops the sequence and its tweens; with complete, first brings every tween to its end and runs every
    // callback not yet run, in order, then OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    bool IsActive() const;
    // Length of the timeline so far, without the delay.
    float Duration() const;

    bool operator==(const Sequence& other) const = default;

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    TweenRecord* Record() const;
    // A record of a tween that may still be placed in this sequence.
    TweenRecord* Placeable(const Tween& tween) const;
    void Place(double start, std::uint32_t child, std::function<void()> callback);

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
