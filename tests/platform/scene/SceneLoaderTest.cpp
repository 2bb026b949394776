// Loading a scene of the build in the background: a step a frame, progress up to 0.9, held there until the
// activation is allowed, then the take-over at the end of a frame; a failed step stops the load for good.
#include "platform/scene/SceneLoader.h"

#include "platform/scene/GameObject.h"
#include "platform/time/HeadlessDriver.h"

#include <gtest/gtest.h>
#include <vector>

using namespace wb;

namespace {

struct Build {
    int steps = 0;   // steps run so far
    int failAt = -1; // the step that fails, if any
};

SceneLoadOperation::Plan planOf(Build& b, int steps) {
    SceneLoadOperation::Plan plan;
    for (int i = 0; i < steps; ++i)
        plan.steps.push_back([&b, i] {
            ++b.steps;
            return i != b.failAt;
        });
    plan.builder = [] { return [](Scene& s) { s.create("loaded"); }; };
    return plan;
}

} // namespace

TEST(SceneLoader, LoadsAStepAFrameHoldsAtNinetyPercentAndTakesOverWhenAllowed) {
    Scene scene;
    Build b;
    auto& loader = scene.addSystem<SceneLoader>();
    loader.addBuildScene([] { return SceneLoadOperation::Plan{}; });
    const int index = loader.addBuildScene([&b] { return planOf(b, 4); });
    scene.load([](Scene& s) { s.create("loading"); });
    EXPECT_EQ(loader.loadSceneAsync(7), nullptr) << "no such scene in the build";

    const auto op = loader.loadSceneAsync(index);
    op->allowSceneActivation = false;
    std::vector<float> progress{op->progress()};
    HeadlessDriver driver(scene);
    for (int i = 0; i < 6; ++i) {
        driver.frames(1);
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0, 0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(scene.findIncludingInactive("loading"), nullptr);

    op->allowSceneActivation = true;
    driver.frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_EQ(scene.findIncludingInactive("loading"), nullptr);
    EXPECT_NE(scene.findIncludingInactive("loaded"), nullptr);
    EXPECT_EQ(b.steps, 4);
}

TEST(SceneLoader, AFailedStepStopsTheLoadAndNothingTakesOver) {
    Scene scene;
    Build b;
    b.failAt = 1;
    auto& loader = scene.addSystem<SceneLoader>();
    const int index = loader.addBuildScene([&b] { return planOf(b, 4); });
    scene.load([](Scene& s) { s.create("loading"); });
    const auto op = loader.loadSceneAsync(index);
    HeadlessDriver(scene).frames(10);
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(b.steps, 2);
    EXPECT_NE(scene.findIncludingInactive("loading"), nullptr);
}
