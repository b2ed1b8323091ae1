/*
 * Turns linear progress into eased progress with one closed formula per case, picked by a switch
 * after the input is clamped. The In and Out forms of a shape mirror each other. Apart from the
 * sine, the InOut forms join two half-scale pieces that meet at 0.5 when t is 0.5. Bounce and
 * elastic have helpers of their own.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// Four pieces of one parabola, each shifted and raised so that it ends at 1; the added constants
// are the low points of the bounces. At t = 0.5 the second piece gives 7.5625 * 0.0455^2 + 0.75,
// about 0.766.
float OutBounce(float t) {
    constexpr float kScale = 7.5625f;
    constexpr float kStep = 2.75f;
    if (t < 1.0f / kStep) {
        return kScale * t * t;
    }
    if (t < 2.0f / kStep) {
        t -= 1.5f / kStep;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kStep) {
        t -= 2.25f / kStep;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kStep;
    return kScale * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The decaying sine is still about 0.0005 off at t = 1, so the ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    constexpr float kPeriod = 0.3f;
    // A quarter period of shift starts the sine at -1, so the curve leaves from 0.
    constexpr float kShift = kPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) *
               std::sin((t - kShift) * (2.0f * std::numbers::pi_v<float>) / kPeriod) +
           1.0f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    // Also keeps the square roots of the Circ cases from getting a negative number.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = 1.0f - t;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) {
                return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            }
            // Maps 0.5..1 to -1..0: t = 0.75 gives u = -0.5 and a result of about 0.933.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // Peaks at about 1.1 near t = 0.58, then settles back to 1.
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((kBackInOutOvershoot + 1.0f) * u - kBackInOutOvershoot));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((kBackInOutOvershoot + 1.0f) * u + kBackInOutOvershoot) + 2.0f);
        }
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

}  // namespace engine
