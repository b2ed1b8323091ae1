// Camera: the playfield's orthographic main camera. World units on the axes, y up; the camera shows
// OrthographicSize world units above and below its position, and as much width as the screen's aspect
// gives. Converts between world points, screen points (pixels, origin bottom-left, y up, as the game's
// code expects; the renderer flips to its own top-left convention) and viewport points (0..1 on both axes).
// Toward screen and viewport the z of the result is the point's distance in front of the camera
// (world.z - camera z); back toward the world, z is passed through as given. The pixel size is at least
// 1 x 1 (a minimised window reports 0).
#pragma once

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
    float Aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;      // z of the result = screen.z
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;  // z of the result = viewport.z
    Vector3 WorldToViewportPoint(const Vector3& world) const;

private:
    float orthographicSize_ = 14.35f;
    Vector3 position_{0.0f, 0.0f, -10.0f};
    int pixelWidth_ = 540;
    int pixelHeight_ = 1170;
};

}  // namespace engine
