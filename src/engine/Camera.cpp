/*
 * Maps points between world, viewport and screen by way of the camera's rectangle in pixels.
 * Screen conversions go through the viewport ones, which take the visible half height from the
 * orthographic size and the half width from the aspect. Size and rectangle are kept non-empty by
 * their setters, because the aspect and the conversions divide by them.
 */
#include "engine/Camera.h"

#include <algorithm>

namespace engine {

namespace {

constexpr Rect kWholeScreen{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

void Camera::SetViewportRect(const Rect& rect) {
    const Rect inside = rect.Intersect(kWholeScreen);
    // A rectangle wholly outside the screen has no area left after the cut, so it also falls back
    // to the whole screen.
    viewportRect_ = inside.width > 0.0f && inside.height > 0.0f ? inside : kWholeScreen;
}

Rect Camera::PixelRect() const {
    const float width = static_cast<float>(pixelWidth_);
    const float height = static_cast<float>(pixelHeight_);
    return {viewportRect_.x * width, viewportRect_.y * height, viewportRect_.width * width,
            viewportRect_.height * height};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.width / pixels.height;
}

// With the default settings this is 1170 / 28.7, about 40.8 pixels per unit.
float Camera::PixelsPerUnit() const {
    return PixelRect().height / (2.0f * orthographicSize_);
}

// The camera's own position maps to 0.5, 0.5. Points out of view give values outside 0..1, as
// nothing is clamped.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * Aspect();
    return {(world.x - position_.x + halfWidth) / (2.0f * halfWidth),
            (world.y - position_.y + halfHeight) / (2.0f * halfHeight), world.z - position_.z};
}

// Undoes WorldToViewportPoint for x and y only. With the camera at z -10, a world z of 0 becomes
// 10 and comes back as 10, not 0.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * Aspect();
    return {position_.x + (viewport.x * 2.0f - 1.0f) * halfWidth,
            position_.y + (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

// Subtracting the rectangle's corner first makes the point relative to the camera's part of the
// screen.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Rect pixels = PixelRect();
    return ViewportToWorldPoint(
        {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z});
}

}  // namespace engine
