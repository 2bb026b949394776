// The flat practice pitch drawn in a window under Xvfb, mid-play: the kicker's leg swung up as the left pad,
// just hit by the ball, shows red beside the white right pad. The same presses are played headless here to
// know where everything is, and the scene's camera says where that lands in the picture.
#include "app/PressPlayer.h"
#include "app/ScreenshotRun.h"
#include "content/Practice2dScene.h"
#include "match/shooterShoot.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/time/HeadlessDriver.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

using wb::testing::around;
using wb::testing::haveXvfb;
using wb::testing::Picture;
constexpr int kWidth = wb::testing::kShotWidth, kHeight = wb::testing::kShotHeight;
constexpr long kFrames = 290;
constexpr const char* kPresses =
    "1.4:SpaceKey:down,1.75:RightArrowKey:down,1.83:SpaceKey:up,2.0:RightArrowKey:up,4.5:SpaceKey:down";

Vec2 pixelOf(const Camera& camera, const Vec3& world) {
    const Vec4 clip =
        camera.projection(static_cast<float>(kWidth) / kHeight) * camera.view() * Vec4(world, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x + 1) / 2 * kWidth, (1 - ndc.y) / 2 * kHeight};
}

bool isPadRed(const Color& c) {
    return c.r > 0.7f && c.g < 0.25f && c.b < 0.25f;
}
bool isPadWhite(const Color& c) {
    return c.r > 0.65f && c.g > 0.65f && c.b > 0.65f;
}
bool isRedShorts(const Color& c) {
    return c.r > c.g + 0.2f && c.r > c.b + 0.2f && c.r < 0.8f;
}

} // namespace

TEST(PracticeScreenshot, MidPlayTheKickersLegIsSwungAndTheLeftPadShowsRed) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Scene scene;
    scene.addSystem<InputSystem>();
    scene.load(content::practice2dSceneBuilder());
    std::string error;
    auto script = PressScript::parse(kPresses, error);
    ASSERT_TRUE(script) << error;
    PressPlayer presses(*script);
    for (long f = 0; f < kFrames; ++f) {
        presses.update(scene);
        HeadlessDriver(scene).frames(1);
    }
    ASSERT_FALSE(scene.find("shooterLeft")->getComponent<shooterShoot>()->canShoot);
    ASSERT_TRUE(scene.find("shooterRight")->getComponent<shooterShoot>()->canShoot);
    const auto* kick = scene.find("RightLeg")->getComponent<HingeJoint2D>();
    ASSERT_GT(kick->jointAngle(), 60);

    int status = -1;
    const Picture pic = wb::testing::screenshot(
        "--scene practice2d --frames " + std::to_string(kFrames) + " --press " + kPresses, status);
    ASSERT_EQ(status, 0) << pic.log;
    ASSERT_EQ(pic.width, kWidth);
    const Camera* camera = Camera::active(scene);
    ASSERT_NE(camera, nullptr);

    // Each pad's face, where the scene puts it.
    auto faceOf = [&](const char* pad) {
        return scene.find(pad)->child(shooterShoot::kSpriteChild)->transform().position();
    };
    EXPECT_GE(around(pic, pixelOf(*camera, faceOf("shooterLeft")), 4, isPadRed), 40);
    EXPECT_GE(around(pic, pixelOf(*camera, faceOf("shooterRight")), 4, isPadWhite), 40);
    // The swung leg: its shorts-red halfway down, wherever the swing has put it.
    const GameObject* leg = scene.find("RightLeg");
    const Vec3 knee = leg->transform().transformPoint({0, -0.5f, 0});
    EXPECT_GT(knee.y, 0.9f); // up off the ground
    EXPECT_GE(around(pic, pixelOf(*camera, knee), 3, isRedShorts), 15);
}
