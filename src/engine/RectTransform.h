// RectTransform: the rectangle of an interface element, a component next to the object's Transform. The
// element is laid out inside its parent's rectangle (the nearest ancestor with a RectTransform, or the
// canvas): anchorMin/anchorMax are fractions of the parent rect that the element's corners are pinned to,
// sizeDelta is how much larger than the anchor span the element is, pivot (fractions of the element's own
// size) is the point that anchoredPosition places, relative to the anchors' point at the pivot's fractions.
// All in canvas units (see Canvas); y up. Owned by its GameObject.
//
// The Transform's local scale (and that of every ancestor) scales the element about its pivot when it is
// shown and hit-tested, so scale tweens show; the Transform's local position and rotation play no part for
// an interface element: move it through anchoredPosition, SetLocalPosition or SetScreenPosition.
#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

class Canvas;

class RectTransform : public ComponentOf<RectTransform> {
public:
    enum class Axis { Horizontal, Vertical };

    // Where an element is: its laid-out rect and how the scales of it and its ancestors map that rect to
    // where it shows (shown = laid out * scale + offset, in canvas units), and the canvas's scale factor from
    // canvas units to screen pixels.
    struct Placement {
        Rect rect;
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset;
        float canvasScale = 1.0f;

        Vector2 ToShown(Vector2 canvasPoint) const;
        Rect Shown() const;   // canvas units
        Rect Screen() const;  // screen pixels, bottom-left origin
        Vector2 ToScreen(Vector2 canvasPoint) const { return ToShown(canvasPoint) * canvasScale; }
    };

    // Layout values, canvas units (anchors and pivot as fractions).
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretches over the whole parent rect, inset by nothing.
    void Stretch();

    // Placement of this element, from the parent chain and the canvas.
    Placement ComputePlacement() const;
    // Placement of the rect this element is laid out in (parent element, canvas, or the screen).
    Placement ParentPlacement() const;
    // The placement of this element inside a given parent placement (one step of the chain).
    Placement PlaceIn(const Placement& parent) const;
    // The placement of a root canvas: the whole screen.
    static Placement CanvasPlacement(const Canvas& canvas);

    // Laid-out rect in canvas units, before any scale.
    Rect CanvasRect() const { return ComputePlacement().rect; }
    // Shown rect in screen pixels (scales applied).
    Rect ScreenRect() const { return ComputePlacement().Screen(); }
    Vector2 Size() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

    // Sets sizeDelta so that the element is this wide (or tall) with its current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The pivot point relative to the parent's pivot, in the parent's canvas units.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 localPosition);
    // The pivot point where it shows on screen, in pixels; setting it moves anchoredPosition.
    Vector2 ScreenPosition() const;
    void SetScreenPosition(Vector2 screenPoint);

    // The nearest canvas on this object or an ancestor; nullptr outside any canvas.
    Canvas* GetCanvas() const;
};

}  // namespace engine
