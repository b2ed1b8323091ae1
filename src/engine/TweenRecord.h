// TweenRecord: the state of one tween or sequence inside the TweenManager, which owns every record and reuses
// them (Tween and Sequence handles name a record by index and generation). Internal to the tween classes;
// game code uses the handles. Seconds of the tween's own clock (scaled or unscaled).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Ease.h"
#include "engine/LifeToken.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;

enum class LoopType { Restart, Yoyo };

enum class TweenKind {
    Float,          // setter(value)
    Scale,          // Transform local scale
    Move,           // Transform world position
    PunchScale,     // Transform local scale, out and back
    PunchPosition,  // Transform local position, out and back
    AnchorMove,     // RectTransform anchoredPosition (axes masked)
    PunchAnchor,    // RectTransform anchoredPosition, out and back
    FadeGraphic,    // Graphic colour alpha
    FadeGroup,      // CanvasGroup alpha
    Sequence,
};

struct SequenceElement {
    double start = 0.0;
    bool isCallback = false;
    std::uint32_t child = 0;         // record index of the tween (tween elements)
    std::function<void()> callback;  // callback elements
    bool done = false;               // the tween reached its end, or the callback ran
};

struct TweenRecord {
    static constexpr std::uint32_t kNoParent = 0xffffffffu;

    // Identity and life.
    std::uint32_t generation = 0;
    bool inUse = false;
    bool killed = false;      // finished, completed or killed; freed at the end of the next Advance
    bool completing = false;  // inside Complete: jumping to the end
    bool started = false;     // start values were taken (after the delay)
    TweenKind kind = TweenKind::Float;
    std::uint32_t parent = kNoParent;  // the sequence that runs this tween

    // Target, and an object the tween was linked to; it is killed silently once any token reads dead.
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    LifeTokenPtr objectToken;
    LifeTokenPtr componentToken;
    LifeTokenPtr linkToken;

    // Values: start and end (for punches: the rest value and the punch).
    std::array<float, 3> from{};
    std::array<float, 3> to{};
    unsigned axes = 0b111u;  // which of x, y, z are written
    int vibrato = 10;
    float elasticity = 1.0f;
    bool snapping = false;
    std::function<void(float)> setter;

    // Timing.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool clockChosen = false;  // SetUpdate was called, or a sequence picked its clock
    double elapsed = 0.0;
    std::function<void()> onComplete;

    // Sequences: elements by start time (stable), total length, where the last added element starts.
    std::vector<SequenceElement> elements;
    double sequenceDuration = 0.0;
    double lastStart = 0.0;

    bool TargetAlive() const {
        return (!objectToken || objectToken->alive) && (!componentToken || componentToken->alive) &&
               (!linkToken || linkToken->alive);
    }
    // Delay plus all loops; a tween that loops forever has no end.
    double Total() const {
        const double body = kind == TweenKind::Sequence ? sequenceDuration : duration;
        return delay + body * (loops < 0 ? 1 : loops);
    }
};

}  // namespace engine
