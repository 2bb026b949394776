// The flat puncher: its rest pose at the start, Right Arrow's punch and its release's pull (mirrored by
// `sign`), the shove with a foot down, the mouths, the balance with its clamp, and being knocked down.
#include "players/FlatFigureRig.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

TEST(PlayerScript, RightArrowPunchesWithBothArmsAndLettingGoPullsThemBack) {
    FlatScene s;
    s.ground("Turf", 0, "ground");
    Puncher p(s, 0);
    s.driver.advance(1);
    ASSERT_TRUE(p.ps.onGraound);
    // At rest the forearms fold and the upper arms hang back, every motor on with 100 N·m.
    for (const char* arm : {"LeftArm", "RightArm"}) {
        SCOPED_TRACE(arm);
        EXPECT_TRUE(p.upper(arm).useMotor());
        EXPECT_TRUE(p.lower(arm).useMotor());
        EXPECT_FLOAT_EQ(p.upper(arm).motor().motorSpeed, 100);
        EXPECT_FLOAT_EQ(p.lower(arm).motor().motorSpeed, -100);
        EXPECT_FLOAT_EQ(p.upper(arm).motor().maxMotorTorque, 100);
    }
    EXPECT_EQ(p.body().centerOfMass(), Vec2(0, -3));

    s.press(Key::Right);
    EXPECT_TRUE(p.ps.punching);
    EXPECT_TRUE(p.ps.lor);
    for (const char* arm : {"LeftArm", "RightArm"}) {
        SCOPED_TRACE(arm);
        EXPECT_FLOAT_EQ(p.lower(arm).motor().motorSpeed, 900);
        EXPECT_FLOAT_EQ(p.upper(arm).motor().motorSpeed, -1000);
    }
    s.driver.advance(0.3);
    EXPECT_LT(p.upper("RightArm").jointAngle(), -60); // swung forward
    EXPECT_GT(p.lower("RightArm").jointAngle(), -20); // and straightened

    s.release(Key::Right);
    EXPECT_FALSE(p.ps.punching);
    EXPECT_EQ(p.torso.child("Head")->child("Mouth")->getComponent<SpriteRenderer>()->sprite, "mouthRest");
    for (const char* arm : {"LeftArm", "RightArm"}) {
        SCOPED_TRACE(arm);
        EXPECT_FLOAT_EQ(p.lower(arm).motor().motorSpeed, -1000);
        EXPECT_FLOAT_EQ(p.upper(arm).motor().motorSpeed, 1000);
    }
    s.press(Key::Right);
    EXPECT_FALSE(p.ps.lor); // toggled per punch
}

TEST(PlayerScript, SignMirrorsEveryMotorSpeed) {
    FlatScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    Puncher p(s, 0, -1);
    s.driver.frames(1);
    EXPECT_FLOAT_EQ(p.upper("LeftArm").motor().motorSpeed, -100);
    EXPECT_FLOAT_EQ(p.lower("LeftArm").motor().motorSpeed, 100);
    p.ps.PunchIt();
    EXPECT_FLOAT_EQ(p.upper("LeftArm").motor().motorSpeed, 1000);
    EXPECT_FLOAT_EQ(p.lower("RightArm").motor().motorSpeed, -900);
    p.ps.PullIt();
    EXPECT_FLOAT_EQ(p.upper("RightArm").motor().motorSpeed, -1000);
    EXPECT_FLOAT_EQ(p.lower("LeftArm").motor().motorSpeed, 1000);
}

TEST(PlayerScript, APunchShovesTheFigureOnlyWithAFootDown) {
    for (bool down : {true, false}) {
        SCOPED_TRACE(down);
        FlatScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
        Puncher p(s, 0);
        s.driver.frames(2);
        p.ps.leftOnGraund = down; // onGraound follows at the end of the frame
        s.driver.frames(1);
        p.body().setVelocity({0, 0});
        s.press(Key::Right);
        s.steps(1);
        if (down)
            EXPECT_GT(p.body().velocity().y, 3);
        else
            EXPECT_NEAR(p.body().velocity().y, 0, 0.5f);
        // A mouth of the three shows.
        const std::string& mouth =
            p.torso.child("Head")->child("Mouth")->getComponent<SpriteRenderer>()->sprite;
        EXPECT_TRUE(mouth == "mouthShout" || mouth == "mouthRest" || mouth == "mouthGrin") << mouth;
    }
}

TEST(PlayerScript, TheRestoringTorqueActsWithinItsBands) {
    struct Case {
        float angle, torque;
    } cases[] = {{0, 0},   {10, -70},  {50, -350}, {100, 0}, {200, 0},
                 {260, 0}, {300, 420}, {350, 70},  {360, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(PlayerScript::balanceTorque(c.angle), c.torque, 1e-3f);
    }
}

TEST(PlayerScript, AKnockedPuncherHasNoBalanceForOneToThreeSeconds) {
    FlatScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    // A torso alone, so that nothing but the balance's clamp holds its spin.
    GameObject& torso = s.box("PunchPlayer", {0, 0}, {0.6f, 0.9f}, 6);
    auto& ps = torso.addComponent<PlayerScript>();
    auto& body = *torso.getComponent<Rigidbody2D>();
    s.driver.frames(2);
    body.setAngularVelocity(300);
    s.driver.frames(1);
    EXPECT_LE(std::abs(body.angularVelocity()), 20.5f); // held to 20°/s each frame

    ps.PunchArrived();
    EXPECT_TRUE(ps.sleepOnGraund);
    body.setAngularVelocity(300);
    s.driver.frames(3);
    EXPECT_GT(std::abs(body.angularVelocity()), 250); // nothing holds it now
    s.driver.advanceGameTime(0.95);
    EXPECT_TRUE(ps.sleepOnGraund);
    s.driver.advanceGameTime(2.1);
    EXPECT_FALSE(ps.sleepOnGraund);
    s.driver.frames(1);
    EXPECT_LE(std::abs(body.angularVelocity()), 20.5f);
}
