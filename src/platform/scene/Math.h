#pragma once
// Vectors, rotations and colours shared by the whole engine and game. glm underneath; the Euler-angle helpers
// follow the scene's convention: degrees, applied z first, then x, then y, read back normalised to [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Straight-alpha colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// Rotation from Euler angles in degrees (z, then x, then y).
Quat quatFromEuler(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of quatFromEuler.
Vec3 eulerFromQuat(const Quat& q);
/// An angle in degrees brought into [0, 360).
float normalizeDegrees(float degrees);

/// Linear interpolation without clamping.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

} // namespace wb
