// The flat kicker: its start-up tap, Space's jump (only with a foot down, at most every 0.1 s) and swing, the
// motor speeds of each side and role, the restoring torque and the spin clamp, and stopping the figure.
#include "players/FlatFigureRig.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

TEST(PlayerController, SpaceJumpsAndSwingsTheLegWhileAFootIsDownAndLettingGoSwingsItBack) {
    FlatScene s;
    s.ground();
    Kicker k(s, "RedPlayer2");
    s.driver.advance(1); // standing, the start-up tap long over
    ASSERT_TRUE(k.pc.leftOnGround || k.pc.rightOnGround);
    EXPECT_FLOAT_EQ(k.kickJoint->motor().motorSpeed, -1100); // at rest the Red leg is held back

    s.press(Key::Space);
    EXPECT_EQ(s.fx.jumps, 1);
    EXPECT_TRUE(k.pc.jumpOnCD);
    EXPECT_FLOAT_EQ(k.kickJoint->motor().motorSpeed, 1100);
    EXPECT_FLOAT_EQ(k.kickJoint->motor().maxMotorTorque, 400);
    s.driver.advance(0.3);
    EXPECT_GT(k.torso.transform().position().y, 1.6f); // off the ground
    EXPECT_GT(k.kickJoint->jointAngle(), 60);          // the leg swung up

    s.release(Key::Space);
    EXPECT_FLOAT_EQ(k.kickJoint->motor().motorSpeed, -1100);
    EXPECT_EQ(s.fx.jumps, 1); // no jump on the release
    s.driver.advance(0.4);
    EXPECT_LT(k.kickJoint->jointAngle(), 0);
}

TEST(PlayerController, TheJumpNeedsAFootOnTheGroundAndWaitsOutItsCooldown) {
    FlatScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}}); // floating: the feet are set by hand
    Kicker k(s, "BluePlayer2");
    s.driver.advance(0.5);
    Rigidbody2D& b = k.body();
    const float mass = 5;

    // Airborne: the leg swings, but no force and no sound.
    k.pc.KickHold();
    EXPECT_EQ(s.fx.jumps, 0);
    EXPECT_FALSE(k.pc.jumpOnCD);
    EXPECT_FLOAT_EQ(k.kickJoint->motor().motorSpeed, -1100);
    s.steps(1);
    EXPECT_LT(std::abs(b.velocity().y), 3); // only what the swinging leg pushes back
    k.pc.KickRelease();
    s.steps(10);
    b.setVelocity({0, 0});

    struct Case {
        bool left, right;
        bool jumps;
    } cases[] = {{true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right);
        k.pc.leftOnGround = c.left;
        k.pc.rightOnGround = c.right;
        const int before = s.fx.jumps;
        k.pc.KickHold();
        EXPECT_EQ(s.fx.jumps - before, c.jumps ? 1 : 0);
        EXPECT_EQ(k.pc.jumpOnCD, c.jumps);
        s.driver.advance(0.15); // past the cooldown
        EXPECT_FALSE(k.pc.jumpOnCD);
        k.pc.KickRelease();
    }

    // Upright, the jump is straight up: Δv of the torso = ziplama_factor × 0.02 / mass, less what the joints
    // hand on to the limbs, more what the swinging leg pushes back.
    k.pc.leftOnGround = true;
    b.setVelocity({0, 0});
    k.pc.KickHold();
    k.pc.KickHold(); // within the cooldown: no second jump, no second sound
    EXPECT_EQ(s.fx.jumps, 4);
    s.steps(1);
    EXPECT_GT(b.velocity().y, 2200 * 0.02f / mass * 0.5f);
    EXPECT_LT(b.velocity().y, 2200 * 0.02f / mass + 3);
    EXPECT_NEAR(b.velocity().x, 0, 1.5f);
    s.driver.advance(0.05);
    k.pc.KickHold(); // 0.05 s on: still cooling down
    EXPECT_EQ(s.fx.jumps, 4);
    s.driver.advance(0.07);
    k.pc.KickHold();
    EXPECT_EQ(s.fx.jumps, 5);
}

TEST(PlayerController, TheJumpLeansWithTheTorso) {
    FlatScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    Kicker k(s, "RedPlayer2");
    s.driver.advance(0.2);
    k.body().setRotation(-30); // leaning right: up is (0.5, 0.87)
    s.steps(1);
    k.body().setVelocity({0, 0});
    k.pc.leftOnGround = true;
    const Vec2 up = k.body().up();
    k.pc.KickHold();
    s.steps(1);
    const Vec2 v = k.body().velocity();
    // (up.x × 1.1 × f, f × |up.y|): more sideways than the lean alone.
    EXPECT_NEAR(v.x / v.y, up.x * 1.1f / std::abs(up.y), 0.15f);
}

TEST(PlayerController, MotorSpeedsDependOnSideAndRoleAndTheReleaseNegatesThem) {
    struct Case {
        const char* name;
        float legHold, armHold; // 0: the arms are not driven
    } cases[] = {
        {"RedPlayer1", 1100, -1540},
        {"RedPlayer2", 1100, 0},
        {"BluePlayer1", -1100, 1540},
        {"BluePlayer2", -1100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
        Kicker k(s, c.name);
        s.driver.advance(0.2);
        EXPECT_EQ(k.pc.isRed(), c.name[0] == 'R');
        EXPECT_EQ(k.pc.isGoalkeeper(), c.armHold != 0);

        k.pc.KickHold();
        EXPECT_FLOAT_EQ(k.kickJoint->motor().motorSpeed, c.legHold);
        EXPECT_FLOAT_EQ(k.pc.motor2del1.motorSpeed, c.name[0] == 'R' ? -1540 : 1540);
        EXPECT_FLOAT_EQ(k.leftArmJoint->motor().motorSpeed, c.armHold);
        EXPECT_FLOAT_EQ(k.rightArmJoint->motor().motorSpeed, c.armHold);
        if (c.armHold != 0) {
            EXPECT_FLOAT_EQ(k.leftArmJoint->motor().maxMotorTorque, 70);
        }
        EXPECT_EQ(k.pc.hingeJoints.size(), 2u); // the torso carries the two arm joints

        k.pc.KickRelease();
        EXPECT_FLOAT_EQ(k.kickJoint->motor().motorSpeed, -c.legHold);
        EXPECT_FLOAT_EQ(k.leftArmJoint->motor().motorSpeed, -c.armHold);
        EXPECT_FLOAT_EQ(k.rightArmJoint->motor().motorSpeed, -c.armHold);
    }
}

TEST(PlayerController, TheStartUpTapHoldsThenReleases0_05sLater) {
    FlatScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    Kicker k(s, "BluePlayer1");
    s.driver.frames(1); // start: the hold
    EXPECT_FLOAT_EQ(k.kickJoint->motor().motorSpeed, -1100);
    EXPECT_FLOAT_EQ(k.leftArmJoint->motor().motorSpeed, 1540);
    EXPECT_EQ(s.fx.jumps, 0); // no foot down yet: no jump
    s.driver.advanceGameTime(0.03);
    EXPECT_FLOAT_EQ(k.kickJoint->motor().motorSpeed, -1100);
    s.driver.advanceGameTime(0.03);
    EXPECT_FLOAT_EQ(k.kickJoint->motor().motorSpeed, 1100); // the rest direction
    EXPECT_FLOAT_EQ(k.leftArmJoint->motor().motorSpeed, -1540);
    EXPECT_EQ(k.body().centerOfMass(), Vec2(0.3f, -1));
}

TEST(PlayerController, TheRestoringTorqueActsWithinItsBandsOnly) {
    struct Case {
        float angle, torque;
    } cases[] = {
        {0, 0},   {10, -50},  {30, -150}, {99.9f, -499.5f}, {100, 0}, {180, 0},
        {260, 0}, {270, 450}, {330, 150}, {350, 50},        {359, 5}, {360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(PlayerController::balanceTorque(c.angle, -50), c.torque, 1e-3f);
    }
}

TEST(PlayerController, ALeaningFigureOnTheGroundTurnsBackAtNoMoreThan7DegreesASecond) {
    FlatScene s;
    s.ground();
    Kicker k(s, "RedPlayer2");
    s.driver.advance(1);
    ASSERT_TRUE(k.pc.leftOnGround || k.pc.rightOnGround);
    k.body().setAngularVelocity(200);
    float fastest = 0;
    for (int i = 0; i < 50; ++i) {
        k.pc.fixedUpdate(); // the clamp as the physics tick leaves it, before the step
        fastest = std::max(fastest, std::abs(k.body().angularVelocity()));
        s.steps(1);
    }
    EXPECT_LE(fastest, 7.0f);
    const float lean = std::abs(std::remainder(k.body().rotation(), 360.0f));
    EXPECT_LT(lean, 10); // still standing
}

TEST(PlayerController, FreezingStopsTheFigureInTheAirAndUnfreezingLetsItFall) {
    FlatScene s;
    s.ground();
    Kicker k(s, "BluePlayer2", 0, 4);
    s.driver.advance(0.3);
    ASSERT_LT(k.body().velocity().y, -1);
    k.pc.freezePlayer();
    for (const char* part : {"LeftLeg", "RightLeg", "LeftArm", "RightArm", "Head"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(k.torso.child(part)->getComponent<Rigidbody2D>()->isKinematic());
    }
    EXPECT_TRUE(k.body().isKinematic());
    EXPECT_EQ(k.body().velocity(), Vec2(0));
    const float y = k.torso.transform().position().y;
    s.driver.advance(0.5);
    EXPECT_FLOAT_EQ(k.torso.transform().position().y, y);
    k.pc.unfreezePlayer();
    EXPECT_FALSE(k.body().isKinematic());
    s.driver.advance(0.3);
    EXPECT_LT(k.torso.transform().position().y, y - 0.2f);
}

TEST(PlayerController, ResettingStandsTheFigureUprightAndStill) {
    FlatScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    Kicker k(s, "RedPlayer1");
    s.driver.advance(0.2);
    k.body().setRotation(40);
    k.body().setAngularVelocity(5);
    k.torso.child("LeftArm")->transform().setLocalRotation(quatFromEuler({0, 0, 30}));
    s.steps(2);
    k.pc.resetPlayerPhysicsValues();
    EXPECT_NEAR(k.body().rotation(), 0, 1e-4f);
    EXPECT_EQ(k.body().angularVelocity(), 0);
    EXPECT_NEAR(eulerFromQuat(k.torso.child("LeftArm")->transform().localRotation()).z, 0, 1e-3f);
    s.steps(1);
    EXPECT_NEAR(k.body().rotation(), 0, 3); // the right leg, left as it was, pulls a little
}
