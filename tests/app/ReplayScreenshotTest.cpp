// A picture taken in the middle of a goal replay: the red REPLAY mark in its corner, the film's dark bars,
// and the ball where the replay camera sees it.
#include "app/MatchRunner.h"
#include "app/MatchStart.h"
#include "app/ScreenshotRun.h"
#include "content/MatchScene.h"
#include "match/GoalReplay.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/render/Camera.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/HeadlessDriver.h"

#include <gtest/gtest.h>

using namespace wb;
using namespace wb::testing;

namespace {

TEST(ReplayScreenshot, MidReplayShowsTheMarkTheBarsAndTheBall) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The same match headless first, on the saved game a screenshot of a match plays on, to know when its
    // first replay shows and where the ball is drawn then.
    std::string error;
    auto assets = content::SceneAssets::load(error);
    ASSERT_TRUE(assets) << error;
    MemorySettingsStore store;
    keys::set(store, keys::powerUpStatus, 1);
    keys::set(store, keys::adsShowd, -1);
    switchReplaysOn(store);
    Scene scene;
    scene.setSettings(&store);
    scene.random().setSeed(1);
    scene.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(*assets)));
    HeadlessDriver driver(scene);
    driver.frames(MatchRunner::kMenuFrames);
    startLikeTheMenu(*scene.find(MainScript::kObjectName)->getComponent<MainScript>(), MatchMode::CpuVsCpu);
    long frames = MatchRunner::kMenuFrames;
    const GoalReplay& replay = *GoalReplay::of(scene);
    for (; !replay.playing() && frames < 60 * 90; ++frames)
        driver.frames(1);
    ASSERT_TRUE(replay.playing());
    driver.frames(150); // 1.25 s of the goal's approach, still from the touchline
    frames += 150;
    ASSERT_TRUE(replay.playing());
    const Camera& camera = *replay.drawnCamera();
    const Vec3 ball = Vec3((*replay.drawnWorld(scene.find("SoccerBall")->transform()))[3]);
    const Vec4 clip =
        camera.projection(static_cast<float>(kShotWidth) / kShotHeight) * camera.view() * Vec4(ball, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 at{(ndc.x + 1) / 2 * kShotWidth, (1 - ndc.y) / 2 * kShotHeight};
    ASSERT_TRUE(at.x > 0 && at.x < kShotWidth && at.y > 60 && at.y < kShotHeight - 60) << "in the picture";

    int status = -1;
    const Picture pic =
        screenshot("--frames " + std::to_string(frames) + " --mode cpu-vs-cpu --replays --seed 1", status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);
    EXPECT_GT(shareIn(pic, rectAround({-500, 270}, {220, 50}), isUiRed), 0.3f) << "the REPLAY box";
    EXPECT_GT(shareIn(pic, rectAround({-500, 270}, {180, 30}), isWhiteText), 0.05f) << "its word";
    const auto dark = [](const Color& c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f; };
    EXPECT_GT(shareIn(pic, rectAround({0, -340}, {600, 30}), dark), 0.9f) << "the bottom bar";
    // The ball, black and white, where no grass shows through.
    const auto ballColours = [](const Color& c) {
        const bool grey = std::abs(c.r - c.g) < 0.12f && std::abs(c.g - c.b) < 0.12f;
        return grey && (c.r < 0.3f || c.r > 0.75f);
    };
    EXPECT_GT(around(pic, at, 5, ballColours), 40) << "the ball at " << at.x << ", " << at.y;
}

} // namespace
