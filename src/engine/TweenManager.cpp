/*
 * Runs tweens from a pool of records addressed by index and generation. The factory functions fill
 * a record and list it in active_; Advance then adds the frame's delta to its clock, and GoTo
 * turns that time into a progress which Apply writes to the target. Sequences are records too,
 * which drive their children themselves. Stopping a tween just sets killed; the slot is freed by
 * the sweep at the end of Advance, so callbacks may kill or create tweens during a pass.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

// Clock readings are compared with this tolerance so that frames of 1/60 s add up to whole seconds.
constexpr double kEndTolerance = 1e-6;

bool IsInterface(const GameObject& object) {
    return object.GetComponent<RectTransform>() != nullptr || object.GetComponent<Graphic>() != nullptr ||
           object.GetComponent<CanvasGroup>() != nullptr;
}

// A vibrato of 10 over 0.25 s gives 2.5, cut to 2. With fewer than two swings the first would also
// be the last, ending at rest, and the punch would not move.
int SwingCount(int vibrato, float duration) {
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Where swing i ends, as a fraction of the punch: out, back past the rest value, out again, ..., at rest.
float SwingEnd(int swing, int swings, float elasticity) {
    if (swing == swings - 1) {
        return 0.0f;
    }
    if (swing == 0) {
        return 1.0f;
    }
    // Swings shrink toward rest: with 5 swings and elasticity 1 the ends are 1, -0.8, 0.6, -0.4,
    // 0. Elasticity scales just the odd swings, so at 0 they return to rest without passing it.
    const float size = 1.0f - static_cast<float>(swing) / static_cast<float>(swings);
    return swing % 2 == 1 ? -size * elasticity : size;
}

// The punch's offset, as a fraction of the punch, at a progress of 0..1. Swing i lasts (i + 1) shares.
float PunchFraction(float progress, int swings, float elasticity) {
    // Both ends give exactly zero, so a punch ends at the value it started from. This also covers
    // eased progress outside 0..1.
    if (progress <= 0.0f || progress >= 1.0f) {
        return 0.0f;
    }
    // With 5 swings there are 15 shares, so the swings last 1/15, 2/15, 3/15, 4/15 and 5/15: the
    // first is the quickest.
    const float shares = static_cast<float>(swings * (swings + 1)) / 2.0f;
    float swingStart = 0.0f;
    float previousEnd = 0.0f;
    for (int swing = 0; swing < swings; ++swing) {
        const float length = static_cast<float>(swing + 1) / shares;
        const float end = SwingEnd(swing, swings, elasticity);
        // The second test lets the last swing take progress that rounding leaves just past the
        // summed lengths.
        if (progress <= swingStart + length || swing == swings - 1) {
            const float within = std::clamp((progress - swingStart) / length, 0.0f, 1.0f);
            return previousEnd + (end - previousEnd) * ApplyEase(Ease::InOutSine, within);
        }
        swingStart += length;
        previousEnd = end;
    }
    return 0.0f;
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() = default;

// Records.

std::uint32_t TweenManager::Allocate() {
    if (!free_.empty()) {
        const std::uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    // Records sit behind pointers so that references to them held across callbacks survive growth
    // of this vector.
    records_.push_back(std::make_unique<TweenRecord>());
    // Room for every slot now means the push_back in Free need not allocate.
    free_.reserve(records_.size());
    return static_cast<std::uint32_t>(records_.size() - 1);
}

void TweenManager::Free(std::uint32_t index) {
    TweenRecord& record = *records_[index];
    // A second call must do nothing: listing an index twice in free_ would hand one slot to two
    // tweens.
    if (!record.inUse) {
        return;
    }
    for (const SequenceElement& element : record.elements) {
        if (!element.isCallback) {
            Free(element.child);
        }
    }
    // Keep the element storage for the next sequence that uses this record.
    std::vector<SequenceElement> elements = std::move(record.elements);
    elements.clear();
    // Saved before the reset wipes it; the higher number makes Find reject handles given out for
    // the previous use.
    const std::uint32_t generation = record.generation + 1;
    record = TweenRecord{};
    record.generation = generation;
    record.elements = std::move(elements);
    free_.push_back(index);
}

TweenRecord* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= records_.size()) {
        return nullptr;
    }
    TweenRecord& record = *records_[index];
    // A killed record keeps its slot until the sweep, yet already reads as gone here.
    return record.inUse && record.generation == generation && !record.killed ? &record : nullptr;
}

Tween TweenManager::Create(TweenKind kind, GameObject* object, float duration) {
    const std::uint32_t index = Allocate();
    TweenRecord& record = *records_[index];
    record.inUse = true;
    record.kind = kind;
    // Zero or negative lengths, and NaN, become 0, which GoToTween treats as a jump to the end.
    record.duration = duration > 0.0f ? duration : 0.0f;
    if (object != nullptr) {
        record.object = object;
        record.objectToken = object->Token();
        record.unscaled = IsInterface(*object);
    }
    // Appending is allowed during Advance: the pass stops at the count it took beforehand.
    active_.push_back(index);
    return Tween(this, index, record.generation);
}

// Making tweens.

Tween TweenManager::Scale(GameObject& target, const Vector3& endScale, float duration) {
    Tween tween = Create(TweenKind::Scale, &target, duration);
    // Just the end is stored; the start is read from the object once the delay has passed.
    records_[tween.index_]->to = {endScale.x, endScale.y, endScale.z};
    return tween;
}

Tween TweenManager::Move(GameObject& target, const Vector3& endWorldPosition, float duration) {
    Tween tween = Create(TweenKind::Move, &target, duration);
    records_[tween.index_]->to = {endWorldPosition.x, endWorldPosition.y, endWorldPosition.z};
    return tween;
}

Tween TweenManager::CreatePunch(TweenKind kind, GameObject& object, const Vector3& punch, float duration,
                                int vibrato, float elasticity) {
    Tween tween = Create(kind, &object, duration);
    TweenRecord& record = *records_[tween.index_];
    // For a punch, to holds an offset from the start value, not an end value.
    record.to = {punch.x, punch.y, punch.z};
    record.vibrato = std::max(0, vibrato);
    record.elasticity = elasticity > 0.0f ? std::min(elasticity, 1.0f) : 0.0f;
    return tween;
}

Tween TweenManager::PunchScale(GameObject& target, const Vector3& punch, float duration, int vibrato,
                               float elasticity) {
    return CreatePunch(TweenKind::PunchScale, target, punch, duration, vibrato, elasticity);
}

Tween TweenManager::PunchPosition(GameObject& target, const Vector3& punch, float duration, int vibrato,
                                  float elasticity) {
    return CreatePunch(TweenKind::PunchPosition, target, punch, duration, vibrato, elasticity);
}

Tween TweenManager::PunchAnchorPosition(RectTransform& target, Vector2 punch, float duration, int vibrato,
                                        float elasticity) {
    Tween tween = CreatePunch(TweenKind::PunchAnchor, target.GetGameObject(), punch.ToVector3(), duration,
                              vibrato, elasticity);
    TweenRecord& record = *records_[tween.index_];
    record.rect = &target;
    record.componentToken = target.Token();
    return tween;
}

Tween TweenManager::AnchorMove(RectTransform& target, Vector2 endPosition, float duration) {
    Tween tween = Create(TweenKind::AnchorMove, &target.GetGameObject(), duration);
    TweenRecord& record = *records_[tween.index_];
    record.rect = &target;
    record.componentToken = target.Token();
    record.to = {endPosition.x, endPosition.y, 0.0f};
    record.axes = 0b011u;
    return tween;
}

Tween TweenManager::AnchorMoveX(RectTransform& target, float endX, float duration) {
    Tween tween = AnchorMove(target, {endX, 0.0f}, duration);
    // Bit 0 is x and bit 1 is y. The 0 passed for y is not written, so a separate y tween can run
    // alongside.
    records_[tween.index_]->axes = 0b001u;
    return tween;
}

Tween TweenManager::AnchorMoveY(RectTransform& target, float endY, float duration) {
    Tween tween = AnchorMove(target, {0.0f, endY}, duration);
    records_[tween.index_]->axes = 0b010u;
    return tween;
}

Tween TweenManager::Fade(Graphic& target, float endAlpha, float duration) {
    Tween tween = Create(TweenKind::FadeGraphic, &target.GetGameObject(), duration);
    TweenRecord& record = *records_[tween.index_];
    record.graphic = &target;
    record.componentToken = target.Token();
    record.to[0] = endAlpha;
    return tween;
}

Tween TweenManager::Fade(CanvasGroup& target, float endAlpha, float duration) {
    Tween tween = Create(TweenKind::FadeGroup, &target.GetGameObject(), duration);
    TweenRecord& record = *records_[tween.index_];
    record.group = &target;
    record.componentToken = target.Token();
    record.to[0] = endAlpha;
    return tween;
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> setter,
                          GameObject* target) {
    Tween tween = Create(TweenKind::Float, target, duration);
    TweenRecord& record = *records_[tween.index_];
    // Given here because TakeStartValues leaves Float alone.
    record.from[0] = from;
    record.to[0] = to;
    record.setter = std::move(setter);
    return tween;
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t index = Allocate();
    TweenRecord& record = *records_[index];
    // No target and no clock yet: the clock is picked from the children on the first Advance
    // unless chosen earlier.
    record.inUse = true;
    record.kind = TweenKind::Sequence;
    active_.push_back(index);
    return Sequence(this, index, record.generation);
}

// Stopping.

void TweenManager::Kill(std::uint32_t index, std::uint32_t generation, bool complete) {
    TweenRecord* record = Find(index, generation);
    if (record == nullptr) {
        return;
    }
    if (complete) {
        CompleteNow(*record);
    } else {
        KillQuietly(*record);
    }
}

void TweenManager::KillQuietly(TweenRecord& record) {
    // Marks the record and its direct children without calling back; the storage stays valid for
    // code further up the stack.
    record.killed = true;
    for (const SequenceElement& element : record.elements) {
        if (!element.isCallback) {
            records_[element.child]->killed = true;
        }
    }
}

void TweenManager::CompleteNow(TweenRecord& record) {
    // Keeps GoToSequence going through the remaining elements even if one of their callbacks kills
    // the sequence.
    record.completing = true;
    const double total = record.Total();
    record.elapsed = total;
    GoTo(record, total);
    record.completing = false;
    Finish(record);
}

void TweenManager::Finish(TweenRecord& record) {
    if (record.killed) {
        return;  // killed by one of its own callbacks, or already finished
    }
    // Marked before the callback runs, so a Kill or Complete made from inside it finds nothing and
    // cannot trigger it twice.
    KillQuietly(record);
    if (record.onComplete) {
        record.onComplete();
    }
}

int TweenManager::KillTweensOf(const GameObject& target, bool complete) {
    int killed = 0;
    // Completing may start new tweens; those are not looked at.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        TweenRecord& record = *records_[index];
        // Children of sequences are passed over, and so are sequences; a sequence moving this
        // object keeps running.
        if (record.inUse && !record.killed && record.parent == TweenRecord::kNoParent &&
            record.object == &target && record.kind != TweenKind::Sequence) {
            Kill(index, record.generation, complete);
            ++killed;
        }
    }
    return killed;
}

// Running.

bool TweenManager::Alive(const TweenRecord& record) const {
    if (!record.TargetAlive() || record.kind != TweenKind::Sequence) {
        return record.TargetAlive();
    }
    for (const SequenceElement& element : record.elements) {
        // One lost target among the unfinished children ends the whole sequence; finished children
        // no longer matter.
        if (!element.isCallback && !element.done && !records_[element.child]->TargetAlive()) {
            return false;
        }
    }
    return true;
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    assert(!advancing_ && "TweenManager::Advance is not re-entrant");
    advancing_ = true;
    const double scaled = std::max(0.0f, scaledDelta);
    const double unscaled = std::max(0.0f, unscaledDelta);

    // Tweens made by callbacks during this pass start in the next one.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& record = *records_[active_[i]];
        if (!record.inUse || record.killed || record.parent != TweenRecord::kNoParent) {
            continue;
        }
        // Checked ahead of GoTo, which writes through the raw target pointers.
        if (!Alive(record)) {
            KillQuietly(record);
            continue;
        }
        if (record.kind == TweenKind::Sequence && !record.clockChosen) {
            record.clockChosen = true;
            // One unscaled child is enough to put the whole sequence on unscaled time, and the
            // children follow the sequence's clock, not their own.
            record.unscaled =
                std::any_of(record.elements.begin(), record.elements.end(), [this](const auto& element) {
                    return !element.isCallback && records_[element.child]->unscaled;
                });
        }
        record.elapsed += record.unscaled ? unscaled : scaled;
        const double total = record.Total();
        // Sixty steps of 1/60 may sum to slightly under 1; within the tolerance that counts as the
        // end, and elapsed is set to the exact total. A negative loop count is never done.
        const bool done = record.loops >= 0 && record.elapsed + kEndTolerance >= total;
        if (done) {
            record.elapsed = total;
        }
        GoTo(record, record.elapsed);
        // The end value is written before onComplete runs; if a callback in GoTo killed the tween,
        // Finish returns at once.
        if (done) {
            Finish(record);
        }
    }

    // Free what has ended; keep the rest in creation order.
    std::size_t kept = 0;
    // Covers the full list, including tweens appended during the pass. kept never passes i, so
    // compacting in place overwrites entries already read.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        TweenRecord& record = *records_[index];
        // A child's record leaves the list here but stays in use until Free reaches it through its
        // sequence.
        if (!record.inUse || record.parent != TweenRecord::kNoParent) {
            continue;  // freed with its sequence, or run by one
        }
        if (record.killed) {
            Free(index);
            continue;
        }
        active_[kept++] = index;
    }
    active_.resize(kept);
    advancing_ = false;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [this](std::uint32_t index) {
            const TweenRecord& record = *records_[index];
            return record.inUse && !record.killed && record.parent == TweenRecord::kNoParent;
        }));
}

void TweenManager::GoTo(TweenRecord& record, double time) {
    if (record.kind == TweenKind::Sequence) {
        GoToSequence(record, time);
    } else {
        GoToTween(record, time);
    }
}

void TweenManager::GoToTween(TweenRecord& record, double time) {
    if (time < record.delay) {
        return;
    }
    if (!record.started) {
        record.started = true;
        // Read after the delay, so changes made to the target while waiting are picked up as the
        // start.
        TakeStartValues(record);
    }
    const double local = time - record.delay;
    double loop = 0.0;
    double progress = 1.0;
    if (record.duration > 0.0f) {
        loop = std::floor(local / record.duration);
        // With duration 2 and 3 loops, time 5 gives loop 2 at progress 0.5. Time 6 would give loop
        // 3 at 0; it is held at loop 2 with progress 1, the true end.
        if (record.loops >= 0 && loop >= record.loops) {
            loop = record.loops - 1;
        } else {
            progress = (local - loop * record.duration) / record.duration;
        }
    } else {
        // No length: go straight to the end of the last loop, so Yoyo below still picks the right
        // side.
        loop = std::max(0, record.loops - 1);
    }
    if (record.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) {
        // Reversed before easing, so the way back retraces the same curve; with 2 loops the tween
        // ends at progress 0.
        progress = 1.0 - progress;
    }
    Apply(record, ApplyEase(record.ease, static_cast<float>(progress)));
}

void TweenManager::GoToSequence(TweenRecord& sequence, double time) {
    if (time < sequence.delay) {
        return;
    }
    sequence.started = true;
    const double local = time - sequence.delay;
    // Elements are not added once the sequence runs, so indexes stay valid while callbacks run.
    for (std::size_t i = 0; i < sequence.elements.size(); ++i) {
        SequenceElement& element = sequence.elements[i];
        // Relies on elements sorted by start: the first one still ahead ends the scan.
        if (local + kEndTolerance < element.start) {
            break;
        }
        if (element.done) {
            continue;
        }
        if (element.isCallback) {
            // Set first, so a callback that completes the sequence does not get called again by
            // the nested run.
            element.done = true;
            element.callback();
        } else {
            TweenRecord& child = *records_[element.child];
            if (child.killed) {
                continue;
            }
            const double childTotal = child.Total();
            // A child starting at 1 with total 0.5 gets 0.2 at local time 1.2, and 0.5 at time 2,
            // when it finishes. The lower bound covers a start accepted by tolerance.
            double childTime = std::max(0.0, local - element.start);
            const bool childDone = childTime + kEndTolerance >= childTotal;
            if (childDone) {
                childTime = childTotal;
            }
            GoToTween(child, childTime);
            if (childDone) {
                element.done = true;
                Finish(child);
            }
        }
        if (sequence.killed && !sequence.completing) {
            return;  // a callback stopped the sequence
        }
    }
}

void TweenManager::TakeStartValues(TweenRecord& record) {
    switch (record.kind) {
        case TweenKind::Scale:
        case TweenKind::PunchScale: {
            const Vector3& scale = record.object->GetTransform().LocalScale();
            record.from = {scale.x, scale.y, scale.z};
            break;
        }
        case TweenKind::Move: {
            const Vector3 position = record.object->GetTransform().Position();
            record.from = {position.x, position.y, position.z};
            break;
        }
        case TweenKind::PunchPosition: {
            // Local here but world for Move, matching what Apply writes back.
            const Vector3& position = record.object->GetTransform().LocalPosition();
            record.from = {position.x, position.y, position.z};
            break;
        }
        case TweenKind::AnchorMove:
        case TweenKind::PunchAnchor:
            record.from = {record.rect->anchoredPosition.x, record.rect->anchoredPosition.y, 0.0f};
            break;
        case TweenKind::FadeGraphic:
            record.from[0] = record.graphic->color.a;
            break;
        case TweenKind::FadeGroup:
            record.from[0] = record.group->alpha;
            break;
        case TweenKind::Float:
        case TweenKind::Sequence:
            break;
    }
}

void TweenManager::Apply(TweenRecord& record, float eased) {
    // In the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    const auto snap = [&record](float value) { return record.snapping ? std::nearbyint(value) : value; };
    const auto lerp = [&](std::size_t axis) {
        // From 2 to 10 at 0.25 gives 4; an eased value outside 0..1 carries the result past the
        // ends.
        return snap(record.from[axis] + (record.to[axis] - record.from[axis]) * eased);
    };
    const auto punched = [&](std::size_t axis) {
        // The ease bends the progress through the swings, not the offset. From 1 with punch 0.2, a
        // fraction of -0.8 gives 0.84.
        const float fraction =
            PunchFraction(eased, SwingCount(record.vibrato, record.duration), record.elasticity);
        return snap(record.from[axis] + record.to[axis] * fraction);
    };
    switch (record.kind) {
        case TweenKind::Float:
            if (record.setter) {
                record.setter(lerp(0));
            }
            break;
        case TweenKind::Scale:
            record.object->GetTransform().SetLocalScale({lerp(0), lerp(1), lerp(2)});
            break;
        case TweenKind::Move:
            record.object->GetTransform().SetPosition({lerp(0), lerp(1), lerp(2)});
            break;
        case TweenKind::PunchScale:
            record.object->GetTransform().SetLocalScale({punched(0), punched(1), punched(2)});
            break;
        case TweenKind::PunchPosition:
            record.object->GetTransform().SetLocalPosition({punched(0), punched(1), punched(2)});
            break;
        case TweenKind::AnchorMove: {
            Vector2& position = record.rect->anchoredPosition;
            if ((record.axes & 0b001u) != 0) {
                position.x = lerp(0);
            }
            if ((record.axes & 0b010u) != 0) {
                position.y = lerp(1);
            }
            break;
        }
        case TweenKind::PunchAnchor:
            record.rect->anchoredPosition = {punched(0), punched(1)};
            break;
        case TweenKind::FadeGraphic:
            record.graphic->color.a = lerp(0);
            break;
        case TweenKind::FadeGroup:
            record.group->alpha = lerp(0);
            break;
        case TweenKind::Sequence:
            break;
    }
}

}  // namespace engine
