/*
 * Evaluates a keyframed curve by finding the segment around a time and blending its two keys with
 * their tangents. The constructors sort and addKey inserts in place, so keys_ stays ordered by
 * time, which the binary searches in addKey and evaluate depend on.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>

namespace wb {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    sortKeys();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    sortKeys();
}

// The stable sort keeps keys with equal times in the order given; the constructors do not merge
// them as addKey does.
void AnimationCurve::sortKeys() {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::addKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after the time; the segment is the key before it to it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Weights of the two values and two slopes. In defaultEaseCurveIn, time 0.35 gives s = 0.5 and
    // 0.125 * 0.7 * 3 + 0.5 * 1.06 = 0.7925.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit time; the Hermite basis works in segment-local time, hence * span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// The key at 0.7 has zero slope on both sides, so the overshoot turns back smoothly at its peak.
const AnimationCurve& AnimationCurve::defaultEaseCurveIn() {
    static const AnimationCurve curve{
        {0.0f, 0.0f, 0.0f, 3.0f}, {0.7f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    return curve;
}

const AnimationCurve& AnimationCurve::defaultEaseCurveOut() {
    static const AnimationCurve curve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}};
    return curve;
}

} // namespace wb
