/*
 * Builds tweens that read and write a transform's local position or scale through a pair of
 * callbacks. The moveLocal and scaleTo overloads share one helper per property and differ only in
 * how they set the ease. Each tween runs in the TweenManager of the transform's own scene.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace wb {

namespace {

TweenManager& tweensOf(Transform& t) {
    return t.gameObject().scene().tweens();
}

// The callbacks hold a raw pointer that does not keep the transform alive, so the game object must
// be passed along: that link ends the tween with its object.
Tween moveTween(Transform& transform, const Vec3& target, float duration) {
    Transform* t = &transform;
    return tweensOf(transform).to([t] { return t->localPosition(); },
                                  [t](const Vec3& v) { t->setLocalPosition(v); }, target, duration,
                                  &transform.gameObject());
}

Tween scaleTween(Transform& transform, const Vec3& target, float duration) {
    Transform* t = &transform;
    return tweensOf(transform).to([t] { return t->localScale(); }, [t](const Vec3& v) { t->setLocalScale(v); },
                                  target, duration, &transform.gameObject());
}

} // namespace

Tween moveLocal(Transform& transform, const Vec3& target, float duration, Ease ease) {
    return moveTween(transform, target, duration).setEase(ease);
}

Tween moveLocal(Transform& transform, const Vec3& target, float duration, const AnimationCurve& curve) {
    // setEase copies the curve, so the caller's may be a temporary.
    return moveTween(transform, target, duration).setEase(curve);
}

Tween scaleTo(Transform& transform, const Vec3& target, float duration, Ease ease) {
    return scaleTween(transform, target, duration).setEase(ease);
}

Tween scaleTo(Transform& transform, const Vec3& target, float duration, const AnimationCurve& curve) {
    return scaleTween(transform, target, duration).setEase(curve);
}

Tween shakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    Transform* t = &transform;
    // Each shake takes two draws from the scene's shared Random, so adding or removing one shifts
    // what later draws in a seeded run return.
    Random& random = transform.gameObject().scene().random();
    // Two statements: the order of two draws inside one expression is up to the compiler.
    const std::uint64_t high = random.nextU32();
    // The first draw fills the upper 32 bits: draws of 1 and 2 give 0x100000002.
    const std::uint64_t seed = (high << 32) | random.nextU32();
    return tweensOf(transform).shake(
        [t] { return t->localPosition(); }, [t](const Vec3& v) { t->setLocalPosition(v); }, duration,
        ShakeSettings{strength, vibrato, randomness, snapping, fadeOut}, seed, &transform.gameObject());
}

} // namespace wb
