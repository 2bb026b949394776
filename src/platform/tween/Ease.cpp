/*
 * Computes eased progress straight from a formula per ease, keeping no state. evaluateEase settles
 * both ends before its switch, so a formula need not hit them itself: OutElastic's would give
 * about 1.0005 at t = 1.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace wb {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f; // the customary 10% overshoot
constexpr float kBackCubic = kBackOvershoot + 1;

// Four parabolas of equal steepness that meet at value 1, where the bounces hit. Each later branch
// shifts t to its own lowest point: t = 0.5 becomes about -0.045, giving 0.0156 + 0.75 = 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float evaluateEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        const float u = 1 - t;
        return 1 - 4 * u * u * u;
    }
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(t * kPi)) / 2;
    case Ease::OutBack: {
        const float u = t - 1;
        // u runs from -1 to 0; at t = 0.5 this is 1 - 0.338 + 0.425 = 1.088, already past the end
        // value.
        return 1 + kBackCubic * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InBack:
        return kBackCubic * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::OutElastic: {
        constexpr float period = 2 * kPi / 3;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * period) + 1;
    }
    }
    // Reached only by a value that is none of the enumerators, which then eases linearly.
    return t;
}

} // namespace wb
