/*
 * Bobs two stands of fans without end and answers where each one is in its cycle. start launches
 * one bobLoop per side, which notes the cycle's start time, half-bob time and count in that side's
 * Stand and leaves the movement to tweens. The queries work from the Stand and the game clock
 * rather than from the row objects, so they also answer when those are null.
 */
#include "menus/crowdControl.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

namespace wb {

void crowdControl::start() {
    startSequence("blueCrowd", blueCrowdLoop());
    startSequence("redCrowd", redCrowdLoop());
}

Sequence crowdControl::blueCrowdLoop() {
    return bobLoop(Side::Blue, 0);
}

Sequence crowdControl::redCrowdLoop() {
    return bobLoop(Side::Red, kRedStartDelay);
}

Sequence crowdControl::bobLoop(Side side, double startDelay) {
    if (startDelay > 0) co_await seconds(startDelay);
    Stand& s = side == Side::Blue ? blue_ : red_;
    for (;;) {
        // The speed is read once a cycle: a change in mid-bob shows from the next cycle on.
        const float t = std::max(0.0f, side == Side::Blue ? blueCrowdSpeed : redCrowdSpeed);
        s.cycleStart = time().time();
        s.halfBob = t;
        ++s.cycles;
        moveRows(side, true, t);
        co_await seconds(t);
        moveRows(side, false, t);
        co_await seconds(t);
    }
}

void crowdControl::moveRows(Side side, bool down, float duration) {
    const bool blue = side == Side::Blue;
    GameObject* front = blue ? crowd1 : crowd2;
    GameObject* back = blue ? crowd1_1 : crowd2_1;
    const Vec3 frontTarget = blue ? (down ? kCrowd1Down : kCrowd1Up) : (down ? kCrowd2Down : kCrowd2Up);
    // down describes the front row; the back row takes the opposite end, hence the swapped Up and
    // Down.
    const Vec3 backTarget =
        blue ? (down ? kCrowd1_1Up : kCrowd1_1Down) : (down ? kCrowd2_1Up : kCrowd2_1Down);
    if (front) moveLocal(front->transform(), frontTarget, duration, Ease::Linear);
    if (back) moveLocal(back->transform(), backTarget, duration, Ease::Linear);
}

float crowdControl::bobPhase(Side side) const {
    const Stand& s = stand(side);
    if (s.cycles == 0 || s.halfBob <= 0) return 0;
    // With a half-bob of 0.6, 0.3 s into the cycle gives 0.3 / 1.2 = 0.25. The clamp holds the
    // phase at 1 if the clock passes the cycle's end before the loop starts the next.
    const double into = (time().time() - s.cycleStart) / (2.0 * s.halfBob);
    return static_cast<float>(std::clamp(into, 0.0, 1.0));
}

float crowdControl::offsetAt(float phase) {
    // A V over the cycle: phase 0 gives lift 1, 0.25 gives 0.5 (0.05 m), 0.5 gives 0 and 1 gives 1
    // again.
    const float lift = phase < 0.5f ? 1.0f - 2.0f * phase : 2.0f * phase - 1.0f;
    return lift * kBobHeight;
}

float crowdControl::bobOffset(Side side) const {
    return offsetAt(bobPhase(side));
}

float crowdControl::bobOffsetAfter(Side side, double seconds) const {
    const Stand& s = stand(side);
    if (s.cycles == 0 || s.halfBob <= 0) return bobOffset(side);
    const double into = std::max(0.0, time().time() - s.cycleStart + seconds);
    const double cycle = 2.0 * s.halfBob;
    if (into <= cycle) return offsetAt(static_cast<float>(into / cycle));
    // Later cycles will read the public speed, not the stored half-bob. With a half-bob of 0.6 and
    // a speed now of 0.085, 1.3 s into the cycle leaves 0.1 s of a 0.17 s cycle: phase 0.59, about
    // 0.018 m.
    const double next = 2.0 * std::max(0.0f, side == Side::Blue ? blueCrowdSpeed : redCrowdSpeed);
    if (next <= 0) return offsetAt(0);
    return offsetAt(static_cast<float>(std::fmod(into - cycle, next) / next));
}

float crowdControl::cycleSpeed(Side side) const {
    return stand(side).halfBob;
}

long crowdControl::cyclesStarted(Side side) const {
    return stand(side).cycles;
}

} // namespace wb
