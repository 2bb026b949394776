#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/tween/TransformTweens.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace wb {
namespace {

// Runs one shake frame by frame from a seeded scene and records where the object was.
std::vector<Vec3> shakeTrace(std::uint64_t seed, const Vec3& start, const Vec3& strength, float duration,
                             bool fadeOut = true) {
    Scene scene;
    scene.random().setSeed(seed);
    HeadlessDriver driver(scene);
    GameObject& camera = scene.create("camera");
    camera.transform().setLocalPosition(start);
    Tween t = shakePosition(camera.transform(), duration, strength, 10, 90, false, fadeOut);
    std::vector<Vec3> trace;
    while (t.isActive()) {
        driver.frames(1);
        trace.push_back(camera.transform().localPosition());
    }
    return trace;
}

TEST(TweenShake, StaysWithinStrengthAndEndsAtItsStart) {
    const Vec3 start(5, -2, 1);
    const Vec3 strength(20, 8, 0);
    const std::vector<Vec3> trace = shakeTrace(7, start, strength, 1.0f, false);
    ASSERT_EQ(trace.size(), 60u);
    EXPECT_EQ(trace.back(), start);
    Vec3 reach(0);
    for (const Vec3& p : trace) {
        const Vec3 offset = glm::abs(p - start);
        EXPECT_LE(offset.x, strength.x + 1e-4f);
        EXPECT_LE(offset.y, strength.y + 1e-4f);
        EXPECT_EQ(p.z, start.z); // no strength, no movement
        reach = glm::max(reach, offset);
    }
    // It really shakes: somewhere it gets near the edge of the box on some axis.
    EXPECT_GT(std::max(reach.x / strength.x, reach.y / strength.y), 0.6f);
}

TEST(TweenShake, SwingsBackAndForthAboutVibratoTimesASecond) {
    const Vec3 start(0);
    const std::vector<Vec3> trace = shakeTrace(11, start, {10, 0, 0}, 2.0f, false);
    int reversals = 0;
    for (std::size_t i = 2; i < trace.size(); ++i) {
        const float before = trace[i - 1].x - trace[i - 2].x;
        const float after = trace[i].x - trace[i - 1].x;
        if (before * after < 0) ++reversals;
    }
    // 10 swings a second for 2 s: each waypoint after the first is a turn.
    EXPECT_GE(reversals, 15);
    EXPECT_LE(reversals, 21);
}

TEST(TweenShake, FadeOutShrinksTheLaterSwings) {
    const std::vector<Vec3> trace = shakeTrace(3, Vec3(0), {10, 10, 10}, 1.0f, true);
    const std::size_t third = trace.size() / 3;
    float early = 0;
    float late = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const float distance = glm::length(trace[i]);
        if (i < third) early = std::max(early, distance);
        if (i >= 2 * third) late = std::max(late, distance);
    }
    EXPECT_LT(late, early * 0.6f);
}

TEST(TweenShake, SameSeedSameShakeOtherSeedOtherShake) {
    const Vec3 strength(3, 3, 3);
    const auto a = shakeTrace(42, Vec3(0), strength, 0.5f);
    const auto b = shakeTrace(42, Vec3(0), strength, 0.5f);
    const auto c = shakeTrace(43, Vec3(0), strength, 0.5f);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

} // namespace
} // namespace wb
