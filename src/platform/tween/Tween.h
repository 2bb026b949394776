#pragma once
// A handle to one running tween: a small value to keep, copy and use to adjust or end the tween. A handle
// outlives its tween safely; once the tween has finished or been killed every call on it does nothing.

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace wb {

class TweenManager;
class AnimationCurve;

class Tween {
public:
    Tween() = default;

    /// Still running (possibly waiting out its delay).
    bool isActive() const;
    /// Ends the tween where it is; with complete it first jumps to the end and calls onComplete.
    void kill(bool complete = false);

    /// Game seconds (or real seconds when unscaled) before it starts moving; it reads its start value then.
    Tween& setDelay(float seconds);
    /// Runs on real time: keeps moving while the game is paused or in slow motion.
    Tween& setUnscaled(bool unscaled = true);
    Tween& setEase(Ease ease);
    /// The curve's key span is stretched over the tween's duration; an empty curve moves linearly.
    Tween& setEase(const AnimationCurve& curve);
    /// Called once, when the tween reaches its end (or is killed with complete). Replaces an earlier one.
    Tween& onComplete(std::function<void()> callback);

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t handle, std::uint32_t generation)
        : manager_(manager), handle_(handle), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    std::uint32_t handle_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace wb
