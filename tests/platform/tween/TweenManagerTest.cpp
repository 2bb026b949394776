#include "platform/tween/TweenManager.h"

#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/tween/TransformTweens.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

// A float the tweens move, and a scene whose frames are 1/60 s.
struct TweenTiming : ::testing::Test {
    Scene scene;
    HeadlessDriver driver{scene};
    float value = 0;
    int completions = 0;

    Tween tweenValue(float end, float duration, const GameObject* target = nullptr) {
        return scene.tweens()
            .to([this] { return value; }, [this](float v) { value = v; }, end, duration, target)
            .setEase(Ease::Linear)
            .onComplete([this] { ++completions; });
    }
};

TEST_F(TweenTiming, ReachesItsTargetOnTheFrameItsDurationEnds) {
    Tween t = tweenValue(10, 0.5f);
    driver.frames(15);
    EXPECT_NEAR(value, 5, 1e-4);
    driver.frames(14);
    EXPECT_LT(value, 10);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(completions, 0);
    driver.frames(1);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene.tweens().size(), 0u);
    driver.frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, StartsFromTheValueAtItsFirstUpdateAfterTheDelay) {
    tweenValue(10, 0.5f).setDelay(0.5f);
    value = 4; // changed after the tween was made but before it starts: the tween starts here
    driver.frames(15);
    EXPECT_EQ(value, 4);
    value = 6; // still in the delay
    driver.frames(15);
    EXPECT_NEAR(value, 6, 1e-4);
    driver.frames(15);
    EXPECT_NEAR(value, 8, 1e-3);
    driver.frames(15);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, KilledTweenStaysWhereItWas) {
    Tween t = tweenValue(10, 1);
    driver.frames(30);
    const float halfway = value;
    EXPECT_NEAR(halfway, 5, 1e-3);
    t.kill();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(scene.tweens().size(), 0u);
    driver.frames(60);
    EXPECT_EQ(value, halfway);
    EXPECT_EQ(completions, 0);
    t.kill(true); // a dead handle does nothing, even asked to complete
    EXPECT_EQ(value, halfway);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTiming, KillWithCompleteJumpsToTheEndAtOnce) {
    Tween running = tweenValue(10, 1);
    driver.frames(6);
    running.kill(true);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(running.isActive());

    // Still in its delay: it has not read its start yet, and must still land on its end.
    Tween waiting = tweenValue(-3, 1).setDelay(5);
    driver.frames(3);
    waiting.kill(true);
    EXPECT_EQ(value, -3);
    EXPECT_EQ(completions, 2);
    driver.frames(400);
    EXPECT_EQ(value, -3);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTiming, TimeScaleStretchesGameTimeTweensAndZeroFreezesThem) {
    scene.time().setTimeScale(0.75f);
    Tween t = tweenValue(10, 1);
    driver.advance(1.0);
    EXPECT_NEAR(value, 7.5f, 1e-3);
    driver.frames(19);
    EXPECT_TRUE(t.isActive());
    driver.frames(1); // 80 frames of 0.75/60 s
    EXPECT_EQ(value, 10);

    scene.time().setTimeScale(0);
    float scaled = 0;
    float unscaled = 0;
    scene.tweens().to([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 0.5f).setEase(Ease::Linear);
    Tween real = scene.tweens()
                     .to([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 0.5f)
                     .setEase(Ease::Linear)
                     .setUnscaled();
    driver.advance(0.25);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    driver.advance(0.25);
    EXPECT_EQ(unscaled, 1);
    EXPECT_FALSE(real.isActive());
    driver.advance(2);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(scene.tweens().size(), 1u);
}

TEST_F(TweenTiming, TweenOfADestroyedObjectDiesWithoutTouchingIt) {
    GameObject& ball = scene.create("ball");
    int writes = 0;
    Tween move = moveLocal(ball.transform(), {100, 0, 0}, 1, Ease::Linear);
    Tween linked = scene.tweens().to([] { return 0.0f; }, [&](float) { ++writes; }, 1, 1, &ball);
    tweenValue(10, 1); // on no object
    driver.frames(10);
    const int writesBefore = writes;
    scene.destroy(ball);
    driver.frames(1); // destruction happens at the end of this frame
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(linked.isActive());
    const int writesAtDestruction = writes;
    EXPECT_EQ(writesAtDestruction, writesBefore + 1);
    driver.frames(60);
    EXPECT_EQ(writes, writesAtDestruction);
    EXPECT_EQ(value, 10); // tweens of other objects carry on
    EXPECT_EQ(completions, 1);
    move.kill(true); // handles of the dead object's tweens are harmless
}

TEST_F(TweenTiming, NewTweenOnTheSameValueLeavesTheOldOneRunning) {
    Tween first = tweenValue(10, 1);
    driver.frames(30);
    Tween second = tweenValue(0, 1);
    driver.frames(1);
    EXPECT_TRUE(first.isActive());
    EXPECT_TRUE(second.isActive());
    EXPECT_EQ(scene.tweens().size(), 2u);
}

TEST_F(TweenTiming, TweenChainedFromOnCompleteRunsItsFullDuration) {
    Tween second;
    scene.tweens()
        .to([this] { return value; }, [this](float v) { value = v; }, 10, 0.5f)
        .setEase(Ease::Linear)
        .onComplete([&] { second = tweenValue(20, 0.5f); });
    driver.frames(30);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(second.isActive());
    driver.frames(15);
    EXPECT_NEAR(value, 15, 1e-3);
    driver.frames(15);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    Tween old = tweenValue(1, 0);
    driver.frames(1); // finishes and frees its place
    EXPECT_FALSE(old.isActive());
    float other = 0;
    Tween fresh = scene.tweens().to([&] { return other; }, [&](float v) { other = v; }, 1, 1);
    old.kill();
    old.setDelay(100).setEase(Ease::InBack);
    EXPECT_TRUE(fresh.isActive());
    driver.frames(60);
    EXPECT_EQ(other, 1);
}

TEST_F(TweenTiming, ManyTweensFinishingOutOfOrderKeepTheirHandles) {
    // Compaction moves tweens in the pool; every handle must still reach its own tween.
    std::vector<float> values(20, 0);
    std::vector<Tween> tweens;
    for (int i = 0; i < 20; ++i)
        tweens.push_back(scene.tweens()
                             .to([&values, i] { return values[static_cast<std::size_t>(i)]; },
                                 [&values, i](float v) { values[static_cast<std::size_t>(i)] = v; }, 1,
                                 static_cast<float>(i % 4 + 1) * 0.25f)
                             .setEase(Ease::Linear));
    driver.frames(20); // the 0.25 s ones are done
    for (int i = 0; i < 20; i += 2)
        tweens[static_cast<std::size_t>(i)].kill();
    driver.frames(1);
    for (int i = 0; i < 20; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool finished = i % 4 == 0;
        const bool killed = i % 2 == 0;
        EXPECT_EQ(tweens[k].isActive(), !finished && !killed) << i;
    }
    driver.frames(60);
    for (int i = 1; i < 20; i += 2)
        EXPECT_EQ(values[static_cast<std::size_t>(i)], 1) << i;
    EXPECT_EQ(scene.tweens().size(), 0u);
}

TEST(TweenTransform, MoveAndScaleLandOnTheirTargets) {
    Scene scene;
    HeadlessDriver driver(scene);
    GameObject& panel = scene.create("panel");
    panel.transform().setLocalPosition({0, 500, 0});
    moveLocal(panel.transform(), {0, 178, 0}, 0.4f, AnimationCurve::defaultEaseCurveIn());
    scaleTo(panel.transform(), {2, 2, 1}, 0.2f, Ease::OutBack);
    driver.advance(0.2);
    EXPECT_EQ(panel.transform().localScale(), Vec3(2, 2, 1));
    EXPECT_NE(panel.transform().localPosition().y, 178);
    driver.advance(0.2);
    EXPECT_EQ(panel.transform().localPosition(), Vec3(0, 178, 0));
}

} // namespace
} // namespace wb
