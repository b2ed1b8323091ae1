// Vector2: a position, direction or velocity on the flat playfield, in world units (velocities in world
// units per second of scaled game time), single-precision components. A plain value type used everywhere;
// it converts implicitly from a Vector3 by dropping z (as when a 3D movement vector becomes a velocity) and
// back explicitly with ToVector3().
#pragma once

#include <cmath>

#include "engine/Vector3.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}

    constexpr Vector3 ToVector3() const { return {x, y, 0.0f}; }

    // Arithmetic.
    constexpr Vector2 operator+(const Vector2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(const Vector2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vector2& operator+=(const Vector2& other) { return *this = *this + other; }
    constexpr Vector2& operator-=(const Vector2& other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }
    constexpr bool operator==(const Vector2& other) const = default;

    // Length and direction. Normalized() of a vector of length 1e-5 or less is the zero vector.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > kNormalizeEpsilon ? *this / length : Vector2{};
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

    static constexpr float kNormalizeEpsilon = 1e-5f;
};

constexpr Vector2 operator*(float factor, const Vector2& v) {
    return v * factor;
}

}  // namespace engine
