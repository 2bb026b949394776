#pragma once
// Tweens of a Transform's local values, run by its scene's TweenManager and linked to its object (they die
// with it). Local values: for UI these are canvas positions, e.g. moveLocal(panel, {0, 178, 0}, 0.4f).

#include "platform/scene/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace wb {

class Transform;

Tween moveLocal(Transform& transform, const Vec3& target, float duration,
                Ease ease = TweenManager::kDefaultEase);
Tween moveLocal(Transform& transform, const Vec3& target, float duration, const AnimationCurve& curve);
Tween scaleTo(Transform& transform, const Vec3& target, float duration,
              Ease ease = TweenManager::kDefaultEase);
Tween scaleTo(Transform& transform, const Vec3& target, float duration, const AnimationCurve& curve);

/// Shakes localPosition around where it is when the shake starts and puts it back there at the end (see
/// TweenManager::shake). strength per axis in local units, vibrato swings per second, randomness in degrees.
/// The offsets are seeded from the scene's Random, so a seeded run shakes the same way every time.
Tween shakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);

} // namespace wb
