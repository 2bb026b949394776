/*
 * Steps a 64-bit linear congruential state and scrambles the old value into 32 output bits.
 * value() and the two ranges build on that draw, so the seed and the order of calls decide the
 * results.
 */
#include "platform/random/Random.h"

namespace wb {

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // The increment must be odd for the state to run through its full period of 2^64.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    nextU32();
}

std::uint32_t Random::nextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() {
    // 24 bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(nextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as max - min can overflow an int. From 2 to 5 the span is 3, and a draw of
    // 2^31 picks 1, giving 3.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the bias below 2^-32 for the spans a game uses.
    const std::uint64_t pick = (static_cast<std::uint64_t>(nextU32()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

} // namespace wb
