#include "engine/Camera.h"

#include <algorithm>

namespace engine {

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * Aspect();
    return {(world.x - position_.x + halfWidth) / (2.0f * halfWidth),
            (world.y - position_.y + halfHeight) / (2.0f * halfHeight), world.z - position_.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * Aspect();
    return {position_.x + (viewport.x * 2.0f - 1.0f) * halfWidth,
            position_.y + (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth_), viewport.y * static_cast<float>(pixelHeight_),
            viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_), screen.z});
}

}  // namespace engine
