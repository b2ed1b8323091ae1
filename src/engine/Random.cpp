#include "engine/Random.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::uint32_t kSeedMultiplier = 1'812'433'253u;
constexpr std::uint32_t kValueBits = 23;
constexpr float kValueMax = static_cast<float>((1u << kValueBits) - 1);

}  // namespace

void Random::Seed(std::uint32_t seed) {
    // Spreads the seed over the four words; y_ is never 0 when x_ is, so the state is never all zero.
    x_ = seed;
    y_ = x_ * kSeedMultiplier + 1;
    z_ = y_ * kSeedMultiplier + 1;
    w_ = z_ * kSeedMultiplier + 1;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Multiply-shift with rejection of the short end: exactly uniform over the span.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    // A correctly rounded division: the largest draw gives exactly 1.
    return static_cast<float>(NextUInt() >> (32 - kValueBits)) / kValueMax;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // The blend gives exactly min at t = 0 and max at t = 1; the clamp keeps rounding inside the range.
    const float value = (1.0f - t) * minInclusive + t * maxInclusive;
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

Vector2 Random::InsideUnitCircle() {
    // Rejection from the enclosing square: plain arithmetic, so the same on every machine.
    while (true) {
        const Vector2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.SqrMagnitude() <= 1.0f) {
            return point;
        }
    }
}

}  // namespace engine
