#pragma once
// The one random source of a scene, seedable so that a seeded headless run repeats exactly.
// Our own generator (PCG32) and mappings: results do not depend on the standard library's distributions.

#include <cstdint>

namespace wb {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    /// A float in [min, max], both ends included.
    float range(float min, float max);
    /// An int in [min, max): max itself never comes; min when max <= min.
    int range(int min, int max);
    /// A float in [0, 1].
    float value();

    std::uint32_t nextU32();

private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

} // namespace wb
