#pragma once
// The ranges that authored physical values must lie in. A mass of 0, a negative radius or a length of
// 1e39 (infinite as a float) would build a world that explodes or never moves; such a value is refused
// when its file is read, with the key that holds it, like any other damaged data.

#include "platform/physics3d/PhysicsMaterial.h"
#include "platform/scene/Math.h"

#include <string>
#include <string_view>

namespace wb::content {

struct Bounds {
    float min;
    float max;
    bool minExcluded = false; // above min, not at it
};

inline constexpr Bounds kLength{0, 100, true};  // m: sizes, radii, distances
inline constexpr Bounds kMass{0, 10'000, true}; // kg
inline constexpr Bounds kPosition{-100, 100};   // m from a figure's root or the pitch's centre
inline constexpr Bounds kAngle{-180, 180};      // degrees
inline constexpr Bounds kFriction{0, 10};       // a physics material's friction
inline constexpr Bounds kFraction{0, 1};        // bounciness, error reduction
inline constexpr Bounds kFinite{-1e9f, 1e9f};   // a tuning value of any sign

/// Throws std::invalid_argument "<what> is <value>; it must be …" unless each component is within `b`.
void check(std::string_view what, float value, Bounds b);
void check(std::string_view what, Vec2 value, Bounds b);
void check(std::string_view what, Vec3 value, Bounds b);
/// A physics layer: 0 to 31.
void checkLayer(std::string_view what, int layer);
/// A bounce combine mode by its authored name ("average", "minimum", "multiply", "maximum"); throws
/// std::invalid_argument "<what>: unknown mode …" for any other.
PhysicsMaterial::Combine bounceCombineOf(std::string_view what, const std::string& mode);

} // namespace wb::content
