// The game drawn in a real window under Xvfb with Mesa's software renderer, read back from its PNG: a match
// at its kick-off shows the green pitch, the four figures in their colours where they stand, and the ball
// held above the kick-off side's striker, and the scoreboard over it shows both scores and names. The same
// match is played headless here to know where everything is, and the scene's camera says where that lands in
// the picture. Skipped where xvfb-run is missing.
#include "app/MatchRunner.h"
#include "app/MatchStart.h"
#include "app/ScreenshotRun.h"
#include "content/MatchScene.h"
#include "match/MainScript.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Label.h"
#include "players/PlayerButtonControls.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

using wb::testing::around;
using wb::testing::haveXvfb;
using wb::testing::Picture;
using wb::testing::screenshot;
constexpr int kWidth = wb::testing::kShotWidth, kHeight = wb::testing::kShotHeight;

Vec2 pixelOf(const Camera& camera, const Vec3& world) {
    const Vec4 clip =
        camera.projection(static_cast<float>(kWidth) / kHeight) * camera.view() * Vec4(world, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x + 1) / 2 * kWidth, (1 - ndc.y) / 2 * kHeight};
}

bool isGrass(const Color& c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f;
}
bool isBlueShirt(const Color& c) {
    return c.b > c.r + 0.25f && c.b > c.g + 0.1f;
}
bool isRedShirt(const Color& c) {
    return c.r > c.g + 0.3f && c.r > c.b + 0.3f;
}
bool isBallWhite(const Color& c) { // white in the sun, grey on its shaded side
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi - lo < 0.1f && hi > 0.5f;
}
bool isBallPatch(const Color& c) { // black: nothing else round the ball is this dark
    return std::max({c.r, c.g, c.b}) < 0.25f;
}

} // namespace

TEST(Screenshot, AKickOffShowsTheGreenPitchTheFourFiguresAndTheBall) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The match headless first, to know where everything is: the menu's 10 frames, the menu's start, then
    // half a second on to the first frame that shows the held ball between two blinks.
    std::string error;
    auto assets = content::SceneAssets::load(error);
    ASSERT_TRUE(assets) << error;
    MemorySettingsStore store;
    Scene scene;
    scene.setSettings(&store);
    scene.random().setSeed(4);
    scene.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(*assets)));
    HeadlessDriver(scene).frames(MatchRunner::kMenuFrames);
    startLikeTheMenu(*scene.find("MainObj")->getComponent<MainScript>(), MatchMode::CpuVsCpu);
    long frames = MatchRunner::kMenuFrames + 30;
    HeadlessDriver(scene).frames(30);
    const auto* ballLook = scene.find("SoccerBall")->getComponent<MeshRenderer>();
    ASSERT_NE(ballLook, nullptr);
    for (; !ballLook->enabled() && frames < 200; ++frames)
        HeadlessDriver(scene).frames(1);
    ASSERT_TRUE(ballLook->enabled());

    // The same frames drawn in a window.
    int status = -1;
    const Picture pic = screenshot("--mode cpu-vs-cpu --seed 4 --frames " + std::to_string(frames), status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kWidth);
    ASSERT_EQ(pic.height, kHeight);

    const Camera* camera = Camera::active(scene);
    ASSERT_NE(camera, nullptr);

    // Grass between the lines on both halves.
    for (const Vec3 grass : {Vec3(1, 0, -4), Vec3(1, 0, 4), Vec3(-1.5f, 0, -6), Vec3(-1.5f, 0, 6)})
        EXPECT_GE(around(pic, pixelOf(*camera, grass), 3, isGrass), 40) << grass.z;
    // Each figure's shirt where its torso is.
    for (const char* name : {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"}) {
        const GameObject* f = scene.find(name);
        ASSERT_NE(f, nullptr) << name;
        const Vec3 chest = f->transform().transformPoint({0, 0.5f, 0});
        const bool red = std::string(name).starts_with("Red");
        EXPECT_GE(around(pic, pixelOf(*camera, chest), 3, red ? isRedShirt : isBlueShirt), 20) << name;
    }
    const Vec3 ball = scene.find("SoccerBall")->transform().position();
    EXPECT_GT(ball.y, 1.0f); // held above a striker
    const Vec2 ballPixel = pixelOf(*camera, ball);
    EXPECT_GE(around(pic, ballPixel, 3, isBallWhite), 15);
    EXPECT_GE(around(pic, ballPixel, 4, isBallPatch), 2);
    EXPECT_EQ(around(pic, ballPixel, 3, isGrass), 0);

    // The scoreboard: each side's "0" in white on its colour, where the scene puts it, and the names beside.
    struct Side {
        const char* box;
        const char* score;
        bool (*colour)(const Color&);
    };
    for (const auto& [box, score, colour] : {Side{"blueScoreBox", "blueScoreLabel", wb::testing::isUiBlue},
                                             Side{"redScoreBox", "redScoreLabel", wb::testing::isUiRed}}) {
        const auto* w = scene.find(box)->getComponent<ui::Widget>();
        ASSERT_NE(w, nullptr) << box;
        const ui::Rect r = w->worldRect();
        EXPECT_GT(wb::testing::shareIn(pic, r, colour), 0.5f) << box;
        const ui::Rect digit = wb::testing::rectAround(r.center(), {r.width * 0.4f, r.height * 0.6f});
        EXPECT_GT(wb::testing::shareIn(pic, digit, wb::testing::isWhiteText), 0.12f) << score;
    }
    for (const char* name : {"playerinfo_Blue", "playerinfo_Red"}) {
        const auto* l = scene.find(name)->getComponent<ui::Label>();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->plainText(), "CPU");
        // Right of Red's name's start, left of Blue's end: where the pivot holds the text.
        const ui::Rect r = l->worldRect();
        const float x = r.x + l->pivot.x * r.width + (l->pivot.x > 0.5f ? -35.0f : 35.0f);
        EXPECT_GT(wb::testing::shareIn(pic, wb::testing::rectAround({x, r.center().y}, {60, 26}),
                                       wb::testing::isWhiteText),
                  0.08f)
            << name;
    }
}

TEST(Screenshot, BadRequestsFailWithoutAPicture) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    int status = -1;
    // A file that cannot be written: the run says so and fails.
    const auto pic = screenshot("--frames 2 --screenshot /nonexistent-folder/x.png", status);
    EXPECT_EQ(status, 1) << pic.log;
    EXPECT_EQ(pic.width, 0);
    EXPECT_NE(pic.log.find("no screenshot: cannot write /nonexistent-folder/x.png"), std::string::npos)
        << pic.log;
}
