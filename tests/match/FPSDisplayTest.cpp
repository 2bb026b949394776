// The camera rig: where each camera eases to for each kicking-off side, how fast, and the sound object that
// rides along. A small scene of its own: a match controller (not running) for the attack flags, a ball and
// the two followed goalkeepers.
#include "match/FPSDisplay.h"

#include "match/MainScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace wb;

namespace {

class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        scene.load([this](Scene& s) {
            GameObject& mainObj = s.create(MainScript::kObjectName);
            main = &mainObj.addComponent<MainScript>();
            main->setEnabled(false); // only its flags are read here
            ball = &s.create("SoccerBall");
            blue1 = &s.create("BluePlayer1");
            blue1->transform().setPosition({0, 0.36f, -7.36f});
            red1 = &s.create("RedPlayer1");
            red1->transform().setPosition({0, 0.36f, 7.36f});
            sound = &s.create("soundSources");
            GameObject& cam = s.create("Main Camera");
            rig = &cam.addComponent<FPSDisplay>();
            rig->soccerBall = ball;
            rig->blue1 = blue1;
            rig->red1 = red1;
            rig->soundSources_ = sound;
        });
    }
    Transform& camera() { return rig->transform(); }

    Scene scene;
    HeadlessDriver driver{scene};
    MainScript* main = nullptr;
    FPSDisplay* rig = nullptr;
    GameObject *ball = nullptr, *blue1 = nullptr, *red1 = nullptr, *sound = nullptr;
};

TEST_F(CameraRig, EachCameraEasesToItsSpotForTheKickingOffSideAtItsRate) {
    struct Case {
        const char* what;
        const char* camId;
        bool blueAttacking, redttacking;
        float ballY;
        Vec3 spot, euler;
        float rate; // share of the way per second
    };
    const FPSDisplay& f = *rig;
    const float followed = 7.36f; // the goalkeepers' marks
    const Case cases[] = {
        {"high, Blue attacks",
         "ChaseCam1",
         true,
         false,
         1,
         {f.chaseX, f.chaseLow, -f.chaseZ},
         f.chaseEulerBlue,
         f.followRate},
        {"high, Red attacks",
         "ChaseCam1",
         false,
         true,
         1,
         {f.chaseX, f.chaseLow, f.chaseZ},
         f.chaseEulerRed,
         f.followRate},
        {"high, ball in the air",
         "ChaseCam1",
         true,
         false,
         8,
         {f.chaseX, f.chaseHigh, -f.chaseZ},
         f.chaseEulerBlue,
         f.followRate},
        {"high, before a kick-off",
         "ChaseCam1",
         false,
         false,
         1,
         {f.chaseX, f.chaseLow, -f.chaseZ},
         f.chaseEulerBlue,
         f.settleRate},
        {"near, Blue attacks",
         "inGameCam1",
         true,
         false,
         1,
         {f.nearX, f.nearY, -followed - f.nearBehind},
         f.nearEulerBlue,
         f.followRate},
        {"near, Red attacks",
         "inGameCam1",
         false,
         true,
         1,
         {f.nearX, f.nearY, followed + f.nearBehind},
         f.nearEulerRed,
         f.followRate},
        {"near, before a kick-off",
         "inGameCam1",
         false,
         false,
         1,
         {f.nearSettleX, f.nearY, -followed - f.nearBehind},
         f.nearEulerBlue,
         f.settleRate},
    };
    // The rules: Red's attack mirrors Blue's across the middle of the pitch, a high ball lifts the high
    // camera, and the cameras hurry to their places before the first kick-off.
    EXPECT_FLOAT_EQ(f.chaseEulerBlue.y + f.chaseEulerRed.y, -180);
    EXPECT_FLOAT_EQ(f.nearEulerBlue.y + f.nearEulerRed.y, -180);
    EXPECT_GT(f.chaseHigh, f.chaseLow);
    EXPECT_GT(f.settleRate, f.followRate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig->camId = c.camId;
        main->blueAttacking = c.blueAttacking;
        main->redttacking = c.redttacking;
        ball->transform().setPosition({0, c.ballY, 0});
        const Vec3 from{0, 0, 0};
        camera().setPosition(from);
        driver.frames(1);
        // One frame covers rate × frame time of the way.
        const Vec3 step = camera().position() - from;
        const float share = c.rate * static_cast<float>(HeadlessDriver::kFrameSeconds);
        EXPECT_NEAR(step.x, c.spot.x * share, 1e-3f);
        EXPECT_NEAR(step.y, c.spot.y * share, 1e-3f);
        EXPECT_NEAR(step.z, c.spot.z * share, 1e-3f);
        driver.advance(8); // long enough to arrive
        const Vec3 p = camera().position();
        EXPECT_NEAR(glm::length(p - c.spot), 0, 0.01f);
        const Quat want = quatFromEuler(c.euler);
        EXPECT_NEAR(std::abs(glm::dot(camera().rotation(), want)), 1, 1e-4f);
        EXPECT_EQ(sound->transform().position(), p) << "the sound rides with the camera";
    }
}

TEST_F(CameraRig, AnyOtherCameraStaysWhereItIsAndNoControllerMeansNoRig) {
    rig->camId = "still";
    camera().setPosition({1, 2, 3});
    driver.frames(30);
    EXPECT_EQ(camera().position(), Vec3(1, 2, 3));
    EXPECT_EQ(sound->transform().position(), Vec3(1, 2, 3));

    scene.findIncludingInactive(MainScript::kObjectName)->name = "elsewhere";
    rig->m = nullptr;
    rig->camId = "ChaseCam1";
    driver.frames(30);
    EXPECT_EQ(camera().position(), Vec3(1, 2, 3));
}

} // namespace
