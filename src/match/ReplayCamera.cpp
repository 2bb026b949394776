#include "match/ReplayCamera.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace wb {

namespace {

// The two angles: from the near touchline, level with the ball and a little behind it; then from beside
// the goal it went into, looking back up the pitch at the ball.
constexpr float kTouchlineOut = 9;     // m towards the cameras' side
constexpr float kTouchlineUp = 3.2f;   // m
constexpr float kTouchlineBack = 3.5f; // m back towards the scorer's own goal
constexpr float kGoalSideOut = 7;      // m towards the cameras' side
constexpr float kGoalSideUp = 4;
constexpr float kGoalSideZ = 11;   // m: a little past the goal line
constexpr float kLookAbove = 0.4f; // m above the ball's centre
// A ball in the air is seen against the far wall, never against the sky above it, only from higher up:
// the camera rises with a ball flying higher than it, keeping this far over it.
constexpr float kOverBall = 1.0f; // m

// Where the camera turns when the ball's direction shows too much: square across the pitch at the far
// wall, this far down.
constexpr float kSafeDown = 0.4f;     // radians, about 23°
constexpr float kSteepestDown = 1.2f; // radians, about 69°: seen from higher up
// The edges of the picture keep this far inside what closes it (m): the checks are at the picture's
// edges only, and the stadium has a few slits (between the boards and the stands).
constexpr float kMargin = 0.5f;
// Rays checked along each edge of the picture, less one.
constexpr int kEdgeSteps = 8;
// Halvings of the turn: two thousandths of it are well under a pixel.
constexpr int kSearchSteps = 11;

/// The box a stadium part's mesh fills in the world, by its centre and its half sizes.
bool worldBox(const Scene& scene, const char* name, Vec3& centre, Vec3& half) {
    const GameObject* o = scene.findIncludingInactive(name);
    const auto* r = o ? o->getComponent<MeshRenderer>() : nullptr;
    if (!r) return false;
    const Mat4 m = o->transform().localToWorld();
    centre = Vec3(m * Vec4(r->center, 1));
    const Vec3 scale{glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
    half = scale * r->size / 2.0f;
    return true;
}

/// Whether a ray from the eye lands on the far wall or on the floor.
bool lands(const ReplayCamera::Stadium& s, const Vec3& eye, const Vec3& d) {
    if (d.x < 0) {
        const Vec3 p = eye + d * ((s.wallX - eye.x) / d.x);
        if (p.y >= 0) return p.y <= s.wallTop && std::abs(p.z) <= s.wallHalfLength;
    }
    if (d.y >= 0) return false; // up and away from the wall: the sky
    const Vec3 p = eye + d * (-eye.y / d.y);
    return p.x >= s.wallX && p.x <= s.floorNearX && std::abs(p.z) <= s.floorHalfLength;
}

Quat looking(const Vec3& direction) {
    return glm::quatLookAtLH(glm::normalize(direction), Vec3(0, 1, 0));
}

/// Looking that far round from straight across the pitch (radians, towards +z) and that far down.
ReplayCamera::Pose aimed(const Vec3& eye, float yaw, float down) {
    return {eye, looking({-std::cos(down) * std::cos(yaw), -std::sin(down), std::cos(down) * std::sin(yaw)})};
}

/// The way round from straight across that halves the far wall's length as seen from the eye.
float middleOfTheWall(const ReplayCamera::Stadium& s, const Vec3& eye) {
    const float across = std::max(eye.x - s.wallX, 1.0f);
    return (std::atan2(s.wallHalfLength - eye.z, across) + std::atan2(-s.wallHalfLength - eye.z, across)) / 2;
}

/// The least look down, from kSafeDown on, at which the picture that way stays inside (the steepest
/// tried when none does).
float leastDown(const ReplayCamera::Stadium& s, const Vec3& eye, float yaw) {
    if (ReplayCamera::keepsInside(s, aimed(eye, yaw, kSafeDown))) return kSafeDown;
    float inside = kSteepestDown, outside = kSafeDown;
    for (int i = 0; i < kSearchSteps; ++i) {
        const float mid = (inside + outside) / 2;
        (ReplayCamera::keepsInside(s, aimed(eye, yaw, mid)) ? inside : outside) = mid;
    }
    return inside;
}

} // namespace

std::optional<ReplayCamera::Stadium> ReplayCamera::find(const Scene& scene) {
    Vec3 wall, wallHalf, floor, floorHalf;
    if (!worldBox(scene, "StadiumWall", wall, wallHalf) || !worldBox(scene, "NearApron", floor, floorHalf))
        return std::nullopt;
    Stadium s;
    s.wallX = wall.x + wallHalf.x;
    s.wallTop = wall.y + wallHalf.y - kMargin;
    s.wallHalfLength = wallHalf.z - std::abs(wall.z) - kMargin;
    s.floorNearX = floor.x + floorHalf.x - kMargin;
    s.floorHalfLength = floorHalf.z - std::abs(floor.z) - kMargin;
    return s;
}

bool ReplayCamera::keepsInside(const Stadium& stadium, const Pose& pose) {
    const float up = std::tan(glm::radians(kFieldOfView) / 2), across = up * kAspect;
    const auto seen = [&](float u, float v) {
        return lands(stadium, pose.eye, pose.rotation * Vec3(u * across, v * up, 1));
    };
    // Along the picture's edges: where a side goes from the floor to the wall, a ray between the two
    // can pass over the end of both.
    for (int i = 0; i <= kEdgeSteps; ++i) {
        const float w = -1 + 2.0f * static_cast<float>(i) / kEdgeSteps;
        if (!seen(w, 1) || !seen(w, -1) || !seen(-1, w) || !seen(1, w)) return false;
    }
    return true;
}

ReplayCamera::Pose ReplayCamera::place(Angle angle, const Vec3& ball, bool towardsPlusZ,
                                       const std::optional<Stadium>& stadium) {
    const float towards = towardsPlusZ ? 1.0f : -1.0f;
    Pose pose;
    if (angle == Angle::Touchline)
        pose.eye = {ball.x + kTouchlineOut, std::max(kTouchlineUp, ball.y + kOverBall),
                    ball.z - towards * kTouchlineBack};
    else
        pose.eye = {kGoalSideOut, std::max(kGoalSideUp, ball.y + kOverBall), towards * kGoalSideZ};
    Vec3 look = ball + Vec3(0, kLookAbove, 0) - pose.eye;
    if (glm::length(look) < 1e-3f) look = {-1, 0, 0};
    look = glm::normalize(look);
    pose.rotation = looking(look);
    if (!stadium || keepsInside(*stadium, pose)) return pose;
    // Looking further down first, which keeps the ball where it is across the picture, then turning
    // towards the middle of the far wall: each only as far as it takes.
    const float yaw = std::atan2(look.z, -look.x), pitch = std::asin(std::clamp(-look.y, -1.0f, 1.0f));
    const float safeYaw = middleOfTheWall(*stadium, pose.eye);
    const float safePitch = std::max(pitch, leastDown(*stadium, pose.eye, safeYaw));
    const auto along = [&](float s) {
        return aimed(pose.eye, yaw + (safeYaw - yaw) * std::clamp(s - 1, 0.0f, 1.0f),
                     pitch + (safePitch - pitch) * std::min(s, 1.0f));
    };
    float outside = 0, inside = 2;
    for (int i = 0; i < kSearchSteps; ++i) {
        const float mid = (inside + outside) / 2;
        (keepsInside(*stadium, along(mid)) ? inside : outside) = mid;
    }
    return along(inside);
}

} // namespace wb
