#pragma once
// An authored easing curve: keyframes (time, value, in/out tangent) joined by cubic Hermite segments and
// held flat outside the first and last key. Tweens use it as an ease (see Tween::setEase); the game's
// show/hide curves come from data later, the defaults below stand in until then.

#include <initializer_list>
#include <vector>

namespace wb {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope (value per unit time) arriving at the key
    float outTangent = 0; // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Inserts a key in time order (a key at the same time as an existing one replaces it).
    void addKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    /// The curve's value at a time; 0 for an empty curve.
    float evaluate(float time) const;

    /// Showing things: a quick ease-out that overshoots by about 6% at 70% and settles on 1.
    static const AnimationCurve& defaultEaseCurveIn();
    /// Hiding things: an ease-in that starts slowly and leaves at full speed.
    static const AnimationCurve& defaultEaseCurveOut();

private:
    void sortKeys();
    std::vector<Keyframe> keys_;
};

} // namespace wb
