// Tween: a small copyable handle to one running tween of the TweenManager (made by its Scale, Move, Fade, ...
// functions). The manager owns the tween; a handle whose tween has finished or was killed reads as not
// active, and its setters and Kill do nothing, so a stored handle is always safe to use. Set a tween up
// (ease, delay, loops, clock, callback) in the call that creates it, before the next Advance; a tween that is
// added to a Sequence must be set up before it is added. Times in seconds of the tween's clock.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Ease.h"
#include "engine/TweenRecord.h"

namespace engine {

class GameObject;
class TweenManager;

class Tween {
public:
    Tween() = default;

    // Setup. The default ease is OutQuad; the default clock is unscaled time for interface targets (objects
    // with a RectTransform, Graphic or CanvasGroup) and scaled game time for everything else.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count -1 loops forever (and never completes); Yoyo plays every other loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: unscaled time (runs while the time scale is 0); false: scaled game time.
    Tween& SetUpdate(bool unscaledTime);
    // Written values are rounded to whole units.
    Tween& SetSnapping(bool snapping);
    // Called once when the tween reaches its end, or when it is completed early; not when it is killed.
    Tween& OnComplete(std::function<void()> callback);
    // Ties the tween's life to an object: once it is destroyed, the tween is killed silently.
    Tween& SetLink(const GameObject& owner);

    // Stops the tween; with complete, first jumps to the end values and calls OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // Running (not yet finished, completed or killed).
    bool IsActive() const;
    // Length of one loop, without the delay.
    float Duration() const;

    bool operator==(const Tween& other) const = default;

private:
    friend class Sequence;
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    TweenRecord* Record() const;

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
