#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float half; // value at t = 0.5
};

TEST(TweenEase, EveryEaseStartsAtZeroEndsAtOneAndHasItsShape) {
    const EaseCase cases[] = {
        {Ease::Linear, "Linear", 0.5f},
        {Ease::InQuad, "InQuad", 0.25f},
        {Ease::OutQuad, "OutQuad", 0.75f},
        {Ease::InOutQuad, "InOutQuad", 0.5f},
        {Ease::InCubic, "InCubic", 0.125f},
        {Ease::OutCubic, "OutCubic", 0.875f},
        {Ease::InOutCubic, "InOutCubic", 0.5f},
        {Ease::InSine, "InSine", 0.29289f},
        {Ease::OutSine, "OutSine", 0.70711f},
        {Ease::InOutSine, "InOutSine", 0.5f},
        {Ease::OutBack, "OutBack", 1.08770f},
        {Ease::InBack, "InBack", -0.08770f},
        {Ease::OutBounce, "OutBounce", 0.765625f},
        {Ease::OutElastic, "OutElastic", 1.015625f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(evaluateEase(c.ease, 0), 0);
        EXPECT_EQ(evaluateEase(c.ease, 1), 1);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.half, 1e-4);
        EXPECT_EQ(evaluateEase(c.ease, -0.5f), 0); // progress outside 0..1 is clamped
        EXPECT_EQ(evaluateEase(c.ease, 1.5f), 1);
    }
}

TEST(TweenEase, InOutEasesAreSymmetric) {
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine})
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(evaluateEase(e, t) + evaluateEase(e, 1 - t), 1, 1e-5)
                << static_cast<int>(e) << " " << t;
}

TEST(TweenCurve, PassesThroughItsKeysAndHoldsOutsideThem) {
    // Given out of order: the curve sorts its keys.
    const AnimationCurve curve{{1, 3, 0, 0}, {0, 1, 0, 0}, {2, -1, 0, 0}};
    EXPECT_EQ(curve.evaluate(0), 1);
    EXPECT_EQ(curve.evaluate(1), 3);
    EXPECT_EQ(curve.evaluate(2), -1);
    EXPECT_EQ(curve.evaluate(-5), 1);
    EXPECT_EQ(curve.evaluate(7), -1);
    // Flat tangents make each segment a smoothstep: a quarter in gives 5/32 of the rise.
    EXPECT_NEAR(curve.evaluate(0.25f), 1 + 2 * 0.15625f, 1e-5);
    EXPECT_NEAR(curve.evaluate(1.5f), 1, 1e-5);
}

TEST(TweenCurve, TangentsShapeTheSegment) {
    // Slope 1 at both ends of a unit rise over unit time is the straight line.
    const AnimationCurve line{{0, 0, 1, 1}, {1, 1, 1, 1}};
    for (float t : {0.1f, 0.5f, 0.8f})
        EXPECT_NEAR(line.evaluate(t), t, 1e-5);
    // Tangents are per unit time: the same shape stretched over 2 s with slope 0.5 is still straight.
    const AnimationCurve stretched{{0, 0, 0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}};
    EXPECT_NEAR(stretched.evaluate(1), 0.5f, 1e-5);
    EXPECT_NEAR(stretched.evaluate(0.5f), 0.25f, 1e-5);
    // A steep start runs ahead of the line.
    const AnimationCurve steep{{0, 0, 0, 3}, {1, 1, 0, 0}};
    EXPECT_GT(steep.evaluate(0.25f), 0.5f);
}

TEST(TweenCurve, AddKeyKeepsTimeOrderAndReplacesSameTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.evaluate(0.5f), 0);
    curve.addKey({1, 1});
    curve.addKey({0, 0});
    curve.addKey({0.5f, 2});
    curve.addKey({0.5f, 4});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[1].value, 4);
    EXPECT_EQ(curve.evaluate(0.5f), 4);
}

TEST(TweenCurve, DefaultShowAndHideCurves) {
    const AnimationCurve& show = AnimationCurve::defaultEaseCurveIn();
    const AnimationCurve& hide = AnimationCurve::defaultEaseCurveOut();
    for (const AnimationCurve* c : {&show, &hide}) {
        EXPECT_EQ(c->evaluate(c->startTime()), 0);
        EXPECT_EQ(c->evaluate(c->endTime()), 1);
    }
    float peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, show.evaluate(static_cast<float>(i) / 100));
    EXPECT_GT(peak, 1.02f);               // a visible overshoot…
    EXPECT_LT(peak, 1.1f);                // …but a small one
    EXPECT_GT(show.evaluate(0.3f), 0.5f); // quick out of the gate
    EXPECT_LT(hide.evaluate(0.5f), 0.4f); // slow to leave
}

} // namespace
} // namespace wb
