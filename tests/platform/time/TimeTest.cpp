// The clock: fixed steps follow game time, hitches are capped, and headless runs repeat exactly.
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {
class StepCounter : public Component {
public:
    void fixedUpdate() override {
        ++steps;
        EXPECT_FLOAT_EQ(time().deltaTime(), 0.02f);
    }
    int steps = 0;
};
} // namespace

TEST(Time, FixedStepsFollowGameTime) {
    struct Case {
        float scale;
        double realSeconds;
        int steps;
    };
    // 1 s of game time is 50 steps; slow motion at 0.75 gives 37 in a real second; pause gives none.
    for (const Case c : {Case{1, 1.0, 50}, Case{0.75f, 1.0, 37}, Case{0, 5.0, 0}, Case{1, 10.0, 500}}) {
        Scene scene;
        StepCounter* counter = nullptr;
        scene.load([&](Scene& s) { counter = &s.create("x").addComponent<StepCounter>(); });
        scene.time().setTimeScale(c.scale);
        HeadlessDriver(scene).advance(c.realSeconds);
        EXPECT_EQ(counter->steps, c.steps) << "scale " << c.scale;
        EXPECT_NEAR(scene.time().realTime(), c.realSeconds, 1e-6);
    }
}

TEST(Time, AHitchIsCutToAThirdOfASecond) {
    Scene scene;
    StepCounter* counter = nullptr;
    scene.load([&](Scene& s) { counter = &s.create("x").addComponent<StepCounter>(); });
    scene.frame(5.0);
    EXPECT_NEAR(scene.time().time(), 0.333, 1e-9);
    EXPECT_EQ(counter->steps, 16);
    EXPECT_NEAR(scene.time().realTime(), 5.0, 1e-9);
}

