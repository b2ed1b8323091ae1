// TweenManager: runs every tween and sequence of the game. Owned by the Engine, which calls Advance once per
// frame after the routines; tween callbacks (OnComplete, sequence callbacks, float setters) run inside it, on
// the main thread. Each tween runs on its own clock: unscaled time for interface targets (objects with a
// RectTransform, Graphic or CanvasGroup; a panel that stops the game still animates), scaled game time for
// the rest, unless SetUpdate says otherwise. A tween starts in the first Advance after it was made: it takes
// its start values then (after its delay), so tweens made in the same frame on the same value chain up
// cleanly. A tween whose target was destroyed (Ref alive check), or the object it was linked to (SetLink), is
// killed silently, without OnComplete.
// Callbacks may create, kill or complete any tween, themselves included. Records are reused: once as many
// tweens have run at the same time as ever will, no frame allocates. Seconds; values in the units of what
// they drive (local scale, world units, canvas units, alpha 0..1).
//
// Punches move a value out by the punch amount and back to where it was in `vibrato` swings per second
// (at least two): the first swing reaches the full amount, each later one is smaller (shrinking linearly to
// nothing), swings to the far side reach `elasticity` (0..1) times that, and each swing takes longer than the
// one before, all within the duration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenRecord.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;

class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Transform tweens.
    Tween Scale(GameObject& target, const Vector3& endScale, float duration);
    Tween Move(GameObject& target, const Vector3& endWorldPosition, float duration);
    Tween PunchScale(GameObject& target, const Vector3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    Tween PunchPosition(GameObject& target, const Vector3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);  // local position

    // Interface tweens.
    Tween AnchorMove(RectTransform& target, Vector2 endPosition, float duration);
    Tween AnchorMoveX(RectTransform& target, float endX, float duration);
    Tween AnchorMoveY(RectTransform& target, float endY, float duration);
    Tween PunchAnchorPosition(RectTransform& target, Vector2 punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f);
    Tween Fade(Graphic& target, float endAlpha, float duration);
    Tween Fade(CanvasGroup& target, float endAlpha, float duration);

    // A number from `from` to `to`, handed to the setter each frame. With a target object the tween dies with
    // it and takes its clock from it; without, it runs on scaled time.
    Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                GameObject* target = nullptr);

    Sequence CreateSequence();

    // Kills (or completes) every running tween made on this object or one of its components; sequences
    // holding such tweens are left alone. Returns how many.
    int KillTweensOf(const GameObject& target, bool complete = false);

    // Called by the Engine once per frame.
    void Advance(float scaledDelta, float unscaledDelta);

    // Running tweens and sequences (the tweens inside a sequence not counted).
    std::size_t ActiveCount() const;

private:
    friend class Sequence;
    friend class Tween;

    TweenRecord* Find(std::uint32_t index, std::uint32_t generation) const;
    void Kill(std::uint32_t index, std::uint32_t generation, bool complete);

    std::uint32_t Allocate();
    void Free(std::uint32_t index);
    Tween Create(TweenKind kind, GameObject* object, float duration);
    Tween CreatePunch(TweenKind kind, GameObject& object, const Vector3& punch, float duration, int vibrato,
                      float elasticity);

    bool Alive(const TweenRecord& record) const;
    void KillQuietly(TweenRecord& record);
    void CompleteNow(TweenRecord& record);
    void Finish(TweenRecord& record);
    void GoTo(TweenRecord& record, double time);
    void GoToTween(TweenRecord& record, double time);
    void GoToSequence(TweenRecord& sequence, double time);
    void TakeStartValues(TweenRecord& record);
    void Apply(TweenRecord& record, float eased);

    std::vector<std::unique_ptr<TweenRecord>> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // top-level tweens and sequences, in creation order
    bool advancing_ = false;
};

}  // namespace engine
