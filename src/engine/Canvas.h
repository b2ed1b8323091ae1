// Canvas: the root of an interface tree. The object that carries it (and every object below it with a
// RectTransform) is laid out in canvas units; the canvas covers the whole screen. Its enabled flag (the
// component's own) shows or hides the whole tree, as a window's canvas does. Owned by its GameObject.
//
// Scaling, as the scene sets it: the canvas is laid out for a portrait reference resolution (default
// 1080 x 1920 canvas units) and scaled to the screen by a factor blended between matching the width and
// matching the height, in log space: factor = 2^lerp(log2(screenW / refW), log2(screenH / refH), match).
// matchWidthOrHeight 0 (the default) matches the width, so a tall phone screen shows the full reference
// width and more height; 1 matches the height. The screen size is the main camera's pixel size.
//
// Order: enabled root canvases are drawn and hit-tested by sortingOrder (higher on top; equal orders by
// creation, later on top). A canvas nested under another is part of its parent's tree (its enabled flag still
// hides its subtree) unless overrideSorting is set, in which case it is a layer of its own with its own
// sortingOrder, laid out by its RectTransform inside the parent tree.
#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr Vector2 kDefaultReferenceResolution{1080.0f, 1920.0f};

    // Drawing order.
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only

    // Scaling (root canvases; nested canvases use their root's).
    Vector2 referenceResolution = kDefaultReferenceResolution;
    float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height

    // Scale factor (screen pixels per canvas unit) for a screen of this size.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    // Scale factor for the main camera's screen, taken from the root canvas.
    float ScaleFactor() const;
    // Size of the screen in canvas units (the root canvas's rect).
    Vector2 CanvasSize() const;

    // No canvas on any ancestor.
    bool IsRootCanvas() const;
    // The outermost canvas of this tree (this one for a root canvas).
    const Canvas& RootCanvas() const;
    // Drawn and hit-tested now: enabled, active in the hierarchy, and no enclosing canvas disabled.
    bool IsVisible() const;
    // A layer of its own in the drawing order: a root canvas, or a nested one with overrideSorting.
    bool IsLayer() const { return overrideSorting || IsRootCanvas(); }
};

}  // namespace engine
