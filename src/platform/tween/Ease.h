#pragma once
// Easing of tween progress: the usual closed-form curves, each taking progress 0..1 to eased progress with
// ease(0) == 0 and ease(1) == 1 exactly. Back and Elastic overshoot in between (values outside 0..1).

namespace wb {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    InBack,
    OutBounce,
    OutElastic,
};

/// Eased progress; t is clamped to 0..1 first, so the ends are exact.
float evaluateEase(Ease ease, float t);

} // namespace wb
