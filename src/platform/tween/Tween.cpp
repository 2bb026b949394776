/*
 * Carries out calls on a handle by asking the manager for the tween's state by handle and
 * generation. With no manager or a null answer, the call changes nothing, and setters still return
 * the handle for chaining.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenManager.h"

namespace wb {

bool Tween::isActive() const {
    return manager_ && manager_->isActive(handle_, generation_);
}

void Tween::kill(bool complete) {
    if (manager_) manager_->kill(handle_, generation_, complete);
}

// Has no effect once the tween has started; a negative delay counts as 0.
Tween& Tween::setDelay(float seconds) {
    if (auto* s = manager_ ? manager_->live(handle_, generation_) : nullptr; s && !s->started)
        s->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (auto* s = manager_ ? manager_->live(handle_, generation_) : nullptr) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (auto* s = manager_ ? manager_->live(handle_, generation_) : nullptr) {
        s->ease = ease;
        // The curve overload leaves ease as it was, so an earlier curve must be dropped here.
        s->curve.reset();
    }
    return *this;
}

Tween& Tween::setEase(const AnimationCurve& curve) {
    if (auto* s = manager_ ? manager_->live(handle_, generation_) : nullptr)
        s->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* s = manager_ ? manager_->live(handle_, generation_) : nullptr)
        s->onComplete = std::move(callback);
    return *this;
}

} // namespace wb
