// Pictures taken in the middle of a goal replay: the red REPLAY mark in its corner with none of the HUD's
// buttons showing through its bar, the film's dark bars, the ball where the replay camera sees it, and
// the stadium behind it all, at both of the camera's angles, never the sky.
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

bool isDark(const Color& c) {
    return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f;
}

/// The camera's sky, where nothing is drawn.
bool isSky(const Color& c) {
    const Color sky = Camera{}.background;
    return std::abs(c.r - sky.r) < 0.06f && std::abs(c.g - sky.g) < 0.06f && std::abs(c.b - sky.b) < 0.06f;
}

/// What a picture of a replay shows whatever the camera sees: the mark, and over it only the dark bar
/// (the back and camera buttons of the HUD beneath left out).
void expectTheMarkAlone(const Picture& pic) {
    EXPECT_GT(shareIn(pic, rectAround({-500, 270}, {220, 50}), isUiRed), 0.3f) << "the REPLAY box";
    EXPECT_GT(shareIn(pic, rectAround({-500, 270}, {180, 30}), isWhiteText), 0.05f) << "its word";
    // The camera button's blue would show through the bar, over the stadium's grey.
    const auto bluish = [](const Color& c) { return c.b > c.r + 0.04f; };
    EXPECT_LT(shareIn(pic, rectAround({-522, 324}, {52, 30}), bluish), 0.05f) << "no HUD button in the bar";
    EXPECT_GT(shareIn(pic, rectAround({0, -340}, {600, 30}), isDark), 0.9f) << "the bottom bar";
}

/// The same match headless, on the saved game a screenshot of a match plays on: how many frames it
/// takes until its first replay has shown that share of its length.
long framesIntoTheFirstReplay(Scene& scene, MemorySettingsStore& store, double share) {
    std::string error;
    auto assets = content::SceneAssets::load(error);
    EXPECT_TRUE(assets) << error;
    if (!assets) return 0;
    keys::set(store, keys::powerUpStatus, 1);
    keys::set(store, keys::adsShowd, -1);
    switchReplaysOn(store);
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
    for (; replay.playing() && replay.elapsed() < share * replay.length(); ++frames)
        driver.frames(1);
    EXPECT_TRUE(replay.playing());
    return frames;
}

TEST(ReplayScreenshot, FromBesideTheGoalTheStadiumFillsThePictureUpToTheBar) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Scene scene;
    MemorySettingsStore store;
    const long frames = framesIntoTheFirstReplay(scene, store, 0.8); // past the cut to beside the goal
    int status = -1;
    const Picture pic =
        screenshot("--frames " + std::to_string(frames) + " --mode cpu-vs-cpu --replays --seed 1", status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);
    expectTheMarkAlone(pic);
    // Just under the top bar, across the whole width, and at both top corners.
    EXPECT_LT(shareIn(pic, {-370, 240, 1010, 60}, isSky), 0.005f) << "no sky below the top bar";
    EXPECT_LT(shareIn(pic, {-640, 180, 40, 50}, isSky), 0.005f) << "top left";
    EXPECT_LT(shareIn(pic, {600, 250, 40, 50}, isSky), 0.005f) << "top right";
}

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
    expectTheMarkAlone(pic);
    EXPECT_LT(shareIn(pic, {-640, 240, 1280, 60}, isSky), 0.005f) << "no sky below the top bar";
    // The ball, black and white, where no grass shows through.
    const auto ballColours = [](const Color& c) {
        const bool grey = std::abs(c.r - c.g) < 0.12f && std::abs(c.g - c.b) < 0.12f;
        return grey && (c.r < 0.3f || c.r > 0.75f);
    };
    EXPECT_GT(around(pic, at, 5, ballColours), 40) << "the ball at " << at.x << ", " << at.y;
}

} // namespace
