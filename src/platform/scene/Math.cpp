#include "platform/scene/Math.h"

#include <cmath>

namespace wb {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
} // namespace

Quat quatFromEuler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so element (row r, column c) is m[c][r].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) > 0.99999f) {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        x = std::copysign(90.0f, sinX);
        y = std::atan2(-m[0][2], m[0][0]) * kRadToDeg;
        z = 0;
    } else {
        x = std::asin(sinX) * kRadToDeg;
        y = std::atan2(m[2][0], m[2][2]) * kRadToDeg;
        z = std::atan2(m[0][1], m[1][1]) * kRadToDeg;
    }
    return {normalizeDegrees(x), normalizeDegrees(y), normalizeDegrees(z)};
}

float normalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f; // fmod of a tiny negative number can round up to 360
    // Values within float noise of a full turn read as 0, so 359.99999 from rounding shows as 0.
    if (d > 359.9995f) d = 0;
    return d;
}

} // namespace wb
