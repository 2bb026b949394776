// Pictures taken in the middle of a goal replay: the red REPLAY mark in its corner with none of the HUD's
// buttons showing through its bar, the film's dark bars, the ball where the replay camera sees it, and
// the stadium behind it all, at both of the camera's angles, never the sky.
#include "app/ScreenshotRun.h"
#include "match/GoalReplay.h"
#include "platform/render/Camera.h"
#include "support/ScreenshotMatch.h"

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

/// Plays the screenshot's match headless until its first replay has shown for that long (real seconds).
void intoTheFirstReplay(ScreenshotMatch& match, double seconds) {
    const GoalReplay& replay = *GoalReplay::of(match.scene);
    while (!replay.playing() && match.frames < 60 * 90)
        match.step();
    while (replay.playing() && replay.elapsed() < seconds - 1e-9)
        match.step();
    ASSERT_TRUE(replay.playing());
}

/// The picture the game draws at the headless match's frame, with what any picture of a replay shows
/// (expectTheMarkAlone), and no sky just under the top bar.
void takeThePicture(const ScreenshotMatch& match, Picture& pic) {
    int status = -1;
    pic = screenshot("--frames " + std::to_string(match.frames) + " --mode cpu-vs-cpu --replays --seed 1",
                     status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kShotWidth);
    expectTheMarkAlone(pic);
    EXPECT_LT(shareIn(pic, {-640, 240, 1280, 60}, isSky), 0.005f) << "no sky below the top bar";
}

TEST(ReplayScreenshot, FromBesideTheGoalTheStadiumFillsThePictureUpToTheBar) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    ScreenshotMatch match(1);
    intoTheFirstReplay(match, 6.5); // of 8 s, past the cut to beside the goal at half of it
    Picture pic;
    ASSERT_NO_FATAL_FAILURE(takeThePicture(match, pic));
    // The top corners too, down to where the sky showed past the far wall's end.
    EXPECT_LT(shareIn(pic, {-640, 180, 40, 50}, isSky), 0.005f) << "top left";
    EXPECT_LT(shareIn(pic, {600, 250, 40, 50}, isSky), 0.005f) << "top right";
}

TEST(ReplayScreenshot, MidReplayShowsTheMarkTheBarsAndTheBall) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The same match headless first, to know when its first replay shows and where the ball is drawn then.
    ScreenshotMatch match(1);
    intoTheFirstReplay(match, 2.5); // 1.25 s of the goal's approach, still from the touchline
    const GoalReplay& replay = *GoalReplay::of(match.scene);
    const Camera& camera = *replay.drawnCamera();
    const Vec3 ball = Vec3((*replay.drawnWorld(match.scene.find("SoccerBall")->transform()))[3]);
    const Vec4 clip =
        camera.projection(static_cast<float>(kShotWidth) / kShotHeight) * camera.view() * Vec4(ball, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 at{(ndc.x + 1) / 2 * kShotWidth, (1 - ndc.y) / 2 * kShotHeight};
    ASSERT_TRUE(at.x > 0 && at.x < kShotWidth && at.y > 60 && at.y < kShotHeight - 60) << "in the picture";

    Picture pic;
    ASSERT_NO_FATAL_FAILURE(takeThePicture(match, pic));
    // The ball, black and white, where no grass shows through.
    const auto ballColours = [](const Color& c) {
        const bool grey = std::abs(c.r - c.g) < 0.12f && std::abs(c.g - c.b) < 0.12f;
        return grey && (c.r < 0.3f || c.r > 0.75f);
    };
    EXPECT_GT(around(pic, at, 5, ballColours), 40) << "the ball at " << at.x << ", " << at.y;
}

} // namespace
