// Camera: the playfield's orthographic main camera. World units on the axes, y up. The camera draws into
// its viewport rectangle, a part of the screen given in fractions of the screen (0..1 on both axes, the
// whole screen by default); it shows OrthographicSize world units above and below its position and as much
// width as that rectangle's aspect gives. Converts between world points, screen points (pixels of the
// whole screen, origin bottom-left, y up, as the game's code expects; the renderer flips to its own
// top-left convention) and viewport points (0..1 across the camera's rectangle, as the game places its
// side walls). Toward screen and viewport the z of the result is the point's distance in front of the
// camera (world.z - camera z); back toward the world, z is passed through as given. The pixel size is at
// least 1 x 1 (a minimised window reports 0). The Engine owns the one camera; no clock.
#pragma once

#include "engine/Rect.h"
#include "engine/Vector3.h"

namespace engine {

class Camera {
public:
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    const Vector3& Position() const { return position_; }
    void SetPosition(const Vector3& position) { position_ = position; }

    // Screen size in pixels, set by the window (or the headless runner).
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    void SetPixelSize(int width, int height);

    // The part of the screen the camera draws into, in fractions of the screen, bottom-left corner and
    // size. A rectangle reaching outside 0..1 is cut to the screen; one with no area is refused (the
    // whole screen is used instead).
    const Rect& ViewportRect() const { return viewportRect_; }
    void SetViewportRect(const Rect& rect);
    // The same rectangle in screen pixels (origin bottom-left).
    Rect PixelRect() const;
    // Width over height of the camera's rectangle in pixels.
    float Aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;      // z of the result = screen.z
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;  // z of the result = viewport.z
    Vector3 WorldToViewportPoint(const Vector3& world) const;

private:
    float orthographicSize_ = 14.35f;
    Vector3 position_{0.0f, 0.0f, -10.0f};
    int pixelWidth_ = 540;
    int pixelHeight_ = 1170;
    Rect viewportRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
