/*
 * Computes where an interface element lies by walking up its ancestors. ComputePlacement asks
 * FrameAbove for the enclosing frame, which calls ComputePlacement on the nearest ancestor rect,
 * until a root canvas or the bare screen ends the recursion; PlaceIn then applies one level on the
 * way back. Nothing is cached, so each query sees the current layout values and costs a walk up
 * the chain. The setters work backwards from the same results and change only sizeDelta or
 * anchoredPosition.
 */
#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {

Vector2 PivotPoint(const Rect& rect, Vector2 pivot) {
    return {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
}

Vector2 OwnPivot(const GameObject& object) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        return rect->pivot;
    }
    return {0.5f, 0.5f};
}

// The placement of the rect an object's children are laid out in, and the pivot of that rect.
struct ParentFrame {
    RectTransform::Placement placement;
    Vector2 pivot{0.5f, 0.5f};
};

// Ancestors with neither a RectTransform nor a root canvas are passed over. The RectTransform is
// tested first, since ComputePlacement itself handles an object that also carries a root canvas.
ParentFrame FrameAbove(const GameObject& object) {
    for (const Transform* parent = object.GetTransform().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        const GameObject& parentObject = parent->GetGameObject();
        if (const RectTransform* rect = parentObject.GetComponent<RectTransform>()) {
            return {rect->ComputePlacement(), rect->pivot};
        }
        if (const Canvas* canvas = parentObject.GetComponent<Canvas>();
            canvas != nullptr && canvas->IsRootCanvas()) {
            return {RectTransform::CanvasPlacement(*canvas), OwnPivot(parentObject)};
        }
    }
    // With no frame above, the screen serves as parent at scale 1, so canvas units equal pixels.
    const Camera& camera = object.GetScene().GetEngine().GetCamera();
    RectTransform::Placement screen;
    screen.rect = {0.0f, 0.0f, static_cast<float>(camera.PixelWidth()),
                   static_cast<float>(camera.PixelHeight())};
    return {screen, {0.5f, 0.5f}};
}

}  // namespace

Vector2 RectTransform::Placement::ToShown(Vector2 canvasPoint) const {
    return {canvasPoint.x * scale.x + offset.x, canvasPoint.y * scale.y + offset.y};
}

// A negative scale swaps the corners, so they are sorted again: x from 10 to 30 with scale -1 and
// offset 40 maps to 30 and 10, giving left 10 and width 20.
Rect RectTransform::Placement::Shown() const {
    const Vector2 a = ToShown({rect.x, rect.y});
    const Vector2 b = ToShown({rect.XMax(), rect.YMax()});
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom};
}

Rect RectTransform::Placement::Screen() const {
    const Rect shown = Shown();
    return {shown.x * canvasScale, shown.y * canvasScale, shown.width * canvasScale,
            shown.height * canvasScale};
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

RectTransform::Placement RectTransform::CanvasPlacement(const Canvas& canvas) {
    Placement placement;
    const Vector2 size = canvas.CanvasSize();
    placement.rect = {0.0f, 0.0f, size.x, size.y};
    placement.canvasScale = canvas.ScaleFactor();
    return placement;
}

// A root canvas takes its rect from the canvas alone; its own anchors, sizeDelta, anchoredPosition
// and local scale have no effect here.
RectTransform::Placement RectTransform::ComputePlacement() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        return CanvasPlacement(*canvas);
    }
    return PlaceIn(ParentPlacement());
}

RectTransform::Placement RectTransform::ParentPlacement() const {
    return FrameAbove(GetGameObject()).placement;
}

// Example on one axis: in a parent 800 wide at x 0, with anchors and pivot at 0.5, sizeDelta 100
// and anchoredPosition 10, both anchors fall at 400, the pivot at 410 and the left edge at 360.
RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    const Rect& area = parent.rect;
    const float anchorLeft = area.x + area.width * anchorMin.x;
    const float anchorRight = area.x + area.width * anchorMax.x;
    const float anchorBottom = area.y + area.height * anchorMin.y;
    const float anchorTop = area.y + area.height * anchorMax.y;
    const float width = anchorRight - anchorLeft + sizeDelta.x;
    const float height = anchorTop - anchorBottom + sizeDelta.y;
    const float pivotX = anchorLeft + (anchorRight - anchorLeft) * pivot.x + anchoredPosition.x;
    const float pivotY = anchorBottom + (anchorTop - anchorBottom) * pivot.y + anchoredPosition.y;

    Placement placement;
    placement.rect = {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
    placement.canvasScale = parent.canvasScale;
    // Own scale about the pivot, then the parent's mapping.
    const Vector3& localScale = GetTransform().LocalScale();
    // The offset keeps the pivot fixed under the element's own scale. With pivot 410, local scale
    // 2 and an unscaled parent it is -410: the pivot stays at 820 - 410 = 410, while a left edge
    // at 360 shows at 310.
    placement.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    placement.offset = {parent.offset.x + pivotX * (1.0f - localScale.x) * parent.scale.x,
                        parent.offset.y + pivotY * (1.0f - localScale.y) * parent.scale.y};
    return placement;
}

Vector2 RectTransform::Size() const {
    const Rect rect = CanvasRect();
    return {rect.width, rect.height};
}

// Solves PlaceIn's width formula for sizeDelta: size 600 in a parent 800 wide with anchors 0 and 1
// gives -200. With such spread anchors, the size still follows later changes of the parent.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentPlacement().rect;
    if (axis == Axis::Horizontal) {
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
}

// Both points come from laid-out rects, so scales play no part.
Vector2 RectTransform::LocalPosition() const {
    const ParentFrame frame = FrameAbove(GetGameObject());
    return PivotPoint(PlaceIn(frame.placement).rect, pivot) - PivotPoint(frame.placement.rect, frame.pivot);
}

// PlaceIn adds anchoredPosition straight to the pivot point, so adding the difference is enough
// whatever the anchors: going from 30 to 50 adds 20.
void RectTransform::SetLocalPosition(Vector2 localPosition) {
    anchoredPosition += localPosition - LocalPosition();
}

Vector2 RectTransform::ScreenPosition() const {
    const Placement placement = ComputePlacement();
    return placement.ToScreen(PivotPoint(placement.rect, pivot));
}

// Undoes the canvas scale, then the parent's offset and scale: screen x 300 at canvas scale 2 is
// 150 shown, and with parent offset 50 and scale 0.5 the pivot belongs at 200. The element's own
// scale needs no undoing, because it leaves the pivot in place.
void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    const Placement parent = ParentPlacement();
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f || parent.canvasScale == 0.0f) {
        return;  // a parent scaled to nothing shows every position at the same point
    }
    const Vector2 shown = screenPoint / parent.canvasScale;
    const Vector2 wanted{(shown.x - parent.offset.x) / parent.scale.x,
                         (shown.y - parent.offset.y) / parent.scale.y};
    anchoredPosition += wanted - PivotPoint(PlaceIn(parent).rect, pivot);
}

// Starts at this object and, unlike FrameAbove, accepts a canvas that is not a root.
Canvas* RectTransform::GetCanvas() const {
    for (const Transform* node = &GetTransform(); node != nullptr; node = node->Parent()) {
        if (Canvas* canvas = node->GetGameObject().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace engine
