/*
 * Scrolls by measuring two shown rects, the content's and the view's, and turning the wanted shift
 * into a change of the content's anchoredPosition. Drags and the wheel both end in ScrollBy, which
 * moves first and clamps after; Update clamps again each frame, which also catches content that
 * changed size or place by other means. No scroll position is stored: normalized positions are
 * worked out from the rects on each call.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

namespace {

// Axis 0 means x and any other value means y, here and in the two helpers below.
float Min(const Rect& rect, int axis) {
    return axis == 0 ? rect.x : rect.y;
}
float Size(const Rect& rect, int axis) {
    return axis == 0 ? rect.width : rect.height;
}
float& AxisOf(Vector2& vector, int axis) {
    return axis == 0 ? vector.x : vector.y;
}

// How far the content must move along an axis to sit inside the view again.
float ClampOffset(const Rect& contentRect, const Rect& viewRect, float pivot, int axis) {
    float contentMin = Min(contentRect, axis);
    float contentMax = contentMin + Size(contentRect, axis);
    const float viewMin = Min(viewRect, axis);
    const float viewMax = viewMin + Size(viewRect, axis);
    const float spare = Size(viewRect, axis) - Size(contentRect, axis);
    if (spare > 0.0f) {
        // Smaller content counts as if it filled the view around its pivot.
        contentMin -= spare * pivot;
        // For a view of 0..100 and content at 10..50 with pivot 1, spare is 60 and the padded
        // range is -50..50; the result is 50, which rests the content at 60..100.
        contentMax += spare * (1.0f - pivot);
    }
    // The range is now at least as long as the view, so at most one edge can show a gap. With a
    // view of 0..100, content at 20..220 gives -20 and content at -150..50 gives 50.
    if (contentMin > viewMin) {
        return viewMin - contentMin;
    }
    if (contentMax < viewMax) {
        return viewMax - contentMax;
    }
    return 0.0f;
}

}  // namespace

const RectTransform* ScrollRect::ViewRect() const {
    if (const RectTransform* view = viewport.Get()) {
        return view;
    }
    return GetComponent<RectTransform>();
}

void ScrollRect::MoveContent(Vector2 shownDelta) {
    RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    // The shift is in shown units but anchoredPosition is in the parent's own, so a shift of 30
    // under a parent scale of 2 adds 15. An axis with zero scale is left alone, as no local move
    // could shift it.
    const RectTransform::Placement parent = moved->ParentPlacement();
    if (parent.scale.x != 0.0f) {
        moved->anchoredPosition.x += shownDelta.x / parent.scale.x;
    }
    if (parent.scale.y != 0.0f) {
        moved->anchoredPosition.y += shownDelta.y / parent.scale.y;
    }
}

void ScrollRect::Clamp() {
    const RectTransform* moved = content.Get();
    const RectTransform* view = ViewRect();
    if (moved == nullptr || view == nullptr) {
        return;
    }
    const Rect contentRect = moved->ComputePlacement().Shown();
    const Rect viewRect = view->ComputePlacement().Shown();
    Vector2 offset;
    if (horizontal) {
        offset.x = ClampOffset(contentRect, viewRect, moved->pivot.x, 0);
    }
    if (vertical) {
        offset.y = ClampOffset(contentRect, viewRect, moved->pivot.y, 1);
    }
    // Content already in place is not written to, although this runs every frame.
    if (offset.x != 0.0f || offset.y != 0.0f) {
        MoveContent(offset);
    }
}

void ScrollRect::ScrollBy(Vector2 screenDelta) {
    const RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    // Screen pixels per canvas unit: a drag of 60 pixels at scale 2 moves the content by 30 units.
    const float canvasScale = moved->ComputePlacement().canvasScale;
    if (canvasScale <= 0.0f) {
        return;
    }
    Vector2 shown = screenDelta / canvasScale;
    if (!horizontal) {
        shown.x = 0.0f;
    }
    if (!vertical) {
        shown.y = 0.0f;
    }
    MoveContent(shown);
    Clamp();
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    Vector2 notches = data.scrollDelta;
    // A plain vertical list also scrolls with a sideways wheel, and the other way round.
    if (vertical && !horizontal && std::abs(notches.x) > std::abs(notches.y)) {
        notches = {0.0f, notches.x};
    } else if (horizontal && !vertical && std::abs(notches.y) > std::abs(notches.x)) {
        notches = {notches.y, 0.0f};
    }
    const RectTransform* moved = content.Get();
    if (moved == nullptr) {
        return;
    }
    // ScrollBy divides by this scale again, so the wheel step does not depend on screen size: at
    // sensitivity 60 and scale 2, one notch up becomes -120 pixels and then -60 canvas units.
    const float canvasScale = moved->ComputePlacement().canvasScale;
    // Wheel up moves the content down, bringing its upper part into view; wheel right brings in its right
    // part.
    ScrollBy(Vector2{-notches.x, -notches.y} * (scrollSensitivity * canvasScale));
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    const RectTransform* moved = content.Get();
    const RectTransform* view = ViewRect();
    if (moved == nullptr || view == nullptr) {
        return 0.0f;
    }
    const Rect contentRect = moved->ComputePlacement().Shown();
    const Rect viewRect = view->ComputePlacement().Shown();
    const float travel = Size(contentRect, axis) - Size(viewRect, axis);
    if (travel <= 0.0f) {
        // Content that fits has no travel to divide by, so the answer is one of the two ends.
        return Min(viewRect, axis) > Min(contentRect, axis) ? 1.0f : 0.0f;
    }
    // With a view of 0..100 and content at -50..250, travel is 200 and the result is 50 / 200 =
    // 0.25.
    return (Min(viewRect, axis) - Min(contentRect, axis)) / travel;
}

// Works on the given axis even if scrolling along it is disabled; content that fits the view is
// not moved.
void ScrollRect::SetNormalizedOnAxis(int axis, float position) {
    const RectTransform* moved = content.Get();
    const RectTransform* view = ViewRect();
    if (moved == nullptr || view == nullptr) {
        return;
    }
    const Rect contentRect = moved->ComputePlacement().Shown();
    const Rect viewRect = view->ComputePlacement().Shown();
    const float travel = Size(contentRect, axis) - Size(viewRect, axis);
    if (travel <= 0.0f) {
        return;
    }
    // The inverse of NormalizedOnAxis: 0.25 with a travel of 200 puts the content's low edge 50
    // below the view's. Limiting the position to 0..1 keeps both edges covered, so no Clamp is
    // needed afterwards.
    const float wantedMin = Min(viewRect, axis) - std::clamp(position, 0.0f, 1.0f) * travel;
    Vector2 delta;
    AxisOf(delta, axis) = wantedMin - Min(contentRect, axis);
    MoveContent(delta);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
float ScrollRect::VerticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedOnAxis(0, position);
}
void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedOnAxis(1, position);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedOnAxis(0, position.x);
    SetNormalizedOnAxis(1, position.y);
}

}  // namespace engine
