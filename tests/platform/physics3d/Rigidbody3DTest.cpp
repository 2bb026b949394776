// Rigid bodies: falling and resting, forces in each mode, the spin clamp, kinematic switches, axis locks,
// the centre-of-mass override, teleports, interpolation, sleeping and non-finite states.
#include "platform/log/Log.h"
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/PhysicsTestScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace wb;
using namespace wb::test;

TEST(PhysicsBody, AFallingSphereLandsOnThePlaneAndRestsAtItsRadius) {
    PhysicsScene s;
    s.ground();
    GameObject& ball = s.ball({0, 3, 0}, 0.2f);
    Rigidbody3D& body = bodyOf(ball);

    s.driver.advance(0.5);
    EXPECT_LT(ball.transform().position().y, 2.0f); // falling, and the Transform follows the body
    s.driver.advance(3);
    EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.01f);
    EXPECT_NEAR(ball.transform().position().x, 0, 1e-4f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
}

TEST(PhysicsBody, FreeFallFollowsGravityStepByStep) {
    PhysicsScene s;
    GameObject& ball = s.ball({0, 100, 0});
    s.steps(50); // 1 s
    // Semi-implicit Euler: v = g·t exactly, y = y0 − g·dt²·n(n+1)/2.
    EXPECT_NEAR(bodyOf(ball).velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 100 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedDeltaV; // for a push of 10 on a 2 kg body
};

class PhysicsForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(PhysicsForceModes, OnePushChangesTheVelocityAsItsModeSays) {
    PhysicsScene s;
    GameObject& ball = s.ball({0, 5, 0}, 0.2f, 2);
    Rigidbody3D& body = bodyOf(ball);
    body.setUseGravity(false);
    body.setLinearDamping(0);
    s.steps(1);
    body.addForce({10, 0, 0}, GetParam().mode);
    s.steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedDeltaV, 1e-5f);
    s.steps(3); // applied for one step only
    EXPECT_NEAR(body.velocity().x, GetParam().expectedDeltaV, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10 * 0.02f / 2},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

namespace {

/// Presses once, in the first frame that has no fixed step, as a key press in Update would.
class PressInStepFreeFrame : public Component {
public:
    Vec3 force{0};
    PhysicsWorld3D* world = nullptr;
    double lastFixed = -1;
    bool pressed = false;
    long stepsAtPress = -1;
    void update() override {
        const double fixed = time().fixedTime();
        if (!pressed && fixed == lastFixed) {
            bodyOf(gameObject()).addForce(force, ForceMode::Force);
            pressed = true;
            stepsAtPress = world->stepCount();
        }
        lastFixed = fixed;
    }
};

} // namespace

TEST(PhysicsBody, AForceAddedInAFrameWithoutAStepActsOnceAtTheNextStep) {
    PhysicsScene s;
    GameObject& ball = s.ball({0, 5, 0}, 0.2f, 2);
    Rigidbody3D& body = bodyOf(ball);
    body.setUseGravity(false);
    auto& press = ball.addComponent<PressInStepFreeFrame>();
    press.force = {0, 0, 50};
    press.world = &s.world;
    while (!press.pressed)
        s.driver.frames(1);
    EXPECT_EQ(body.velocity().z, 0); // nothing until a step runs
    s.steps(1);
    EXPECT_NEAR(body.velocity().z, 50 * 0.02f / 2, 1e-5f);
    s.steps(2);
    EXPECT_NEAR(body.velocity().z, 50 * 0.02f / 2, 1e-5f);
}

TEST(PhysicsBody, TorqueModesAndForceAtAPointTurnTheBody) {
    PhysicsScene s;
    GameObject& o = s.ball({0, 5, 0}, 0.5f, 2);
    Rigidbody3D& body = bodyOf(o);
    body.setUseGravity(false);
    body.setAngularDamping(0);
    body.setMaxAngularVelocity(100);
    s.steps(1);
    body.addTorque({0, 3, 0}, ForceMode::VelocityChange);
    s.steps(1);
    EXPECT_NEAR(body.angularVelocity().y, 3, 1e-4f);
    // A solid sphere: I = 0.4·m·r² = 0.2 kg·m²; an impulse of 0.2 N·m·s adds 1 rad/s.
    body.addTorque({0, 0.2f, 0}, ForceMode::Impulse);
    s.steps(1);
    EXPECT_NEAR(body.angularVelocity().y, 4, 1e-4f);
    // A sideways push at the top spins it about z and moves it along x.
    body.setAngularVelocity({0, 0, 0});
    body.addForceAtPosition({1, 0, 0}, body.worldCenterOfMass() + Vec3(0, 0.5f, 0), ForceMode::Impulse);
    s.steps(1);
    EXPECT_NEAR(body.velocity().x, 0.5f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().z, -0.5f / 0.2f, 1e-3f);
}

TEST(PhysicsBody, MaximumAngularVelocityClampsTheSpinBeforeEachStep) {
    PhysicsScene s;
    GameObject& o = s.ball({0, 5, 0}, 0.2f);
    Rigidbody3D& body = bodyOf(o);
    body.setUseGravity(false);
    body.setAngularDamping(0);
    body.setMaxAngularVelocity(25);
    body.setAngularVelocity({0, 100, 0});
    s.steps(1);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 25, 1e-3f);
    body.addTorque({0, 0, 500}, ForceMode::VelocityChange);
    s.steps(1);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 25, 1e-3f);
    EXPECT_GT(body.angularVelocity().z, 24.0f);
    // The default matches the tuning the game was written for.
    EXPECT_EQ(Rigidbody3D().maxAngularVelocity(), 7.0f);
}

TEST(PhysicsBody, SwitchingToKinematicAndStraightBackDiscardsMotion) {
    PhysicsScene s;
    GameObject& o = s.ball({0, 10, 0});
    Rigidbody3D& body = bodyOf(o);
    body.setVelocity({3, 0, 0});
    s.steps(10);
    ASSERT_LT(body.velocity().y, -1.0f);
    const Vec3 where = o.transform().position();
    body.addForce({0, 1000, 0}, ForceMode::Impulse); // dropped by the switch, too
    body.setKinematic(true);
    body.setKinematic(false);
    EXPECT_EQ(body.velocity(), Vec3(0));
    s.steps(1);
    // Starts falling from rest where it was.
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 0, 1e-6f);
    EXPECT_NEAR(o.transform().position().x, where.x, 1e-5f);
}

TEST(PhysicsBody, AKinematicBodyIgnoresGravityAndPushesWhatItMovesInto) {
    PhysicsScene s;
    s.ground();
    GameObject& ball = s.ball({0, 0.2f, 0});
    GameObject& pusher = s.scene.create("Pusher");
    pusher.transform().setPosition({-1, 0.3f, 0});
    auto& pb = pusher.addComponent<Rigidbody3D>();
    pusher.addComponent<BoxCollider>().setSize({0.2f, 0.6f, 1});
    pb.setKinematic(true);
    s.steps(25);
    EXPECT_NEAR(pusher.transform().position().y, 0.3f, 1e-6f);
    for (int i = 1; i <= 50; ++i) {
        pb.movePosition({-1 + 0.04f * static_cast<float>(i), 0.3f, 0}); // 2 m/s
        s.steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 1.1f); // pushed ahead of the box
    EXPECT_GT(bodyOf(ball).velocity().x, 1.0f);
}

TEST(PhysicsBody, AxisLocksKeepAFigurePartInItsPlane) {
    PhysicsScene s;
    GameObject& o = s.ball({0, 5, 0});
    Rigidbody3D& body = bodyOf(o);
    body.setUseGravity(false);
    body.setLinearFactor({0, 1, 1});
    body.setAngularFactor({1, 0, 0});
    body.addForce({5, 5, 5}, ForceMode::VelocityChange);
    body.addTorque({5, 5, 5}, ForceMode::VelocityChange);
    s.steps(10);
    EXPECT_EQ(body.velocity().x, 0);
    EXPECT_NEAR(body.velocity().z, 5, 1e-4f);
    EXPECT_EQ(o.transform().position().x, 0);
    EXPECT_EQ(body.angularVelocity().y, 0);
    EXPECT_EQ(body.angularVelocity().z, 0);
    EXPECT_GT(body.angularVelocity().x, 4.0f);
}

TEST(PhysicsBody, ALoweredCentreOfMassRightsATiltedPost) {
    // A tall post tilted 20° falls over; with its centre of mass moved near its foot it stands back up.
    auto finalTilt = [](bool lowered) {
        PhysicsScene s;
        s.ground();
        GameObject& post = s.scene.create("Post");
        post.transform().setPosition({0, 0.5f, 0});
        auto& body = post.addComponent<Rigidbody3D>();
        body.setMass(5);
        auto& box = post.addComponent<BoxCollider>();
        box.setSize({0.3f, 1, 0.3f});
        if (lowered) body.setCenterOfMass({0, -0.45f, 0});
        // Tilt about the foot so it starts on the ground.
        const Quat tilt = glm::angleAxis(glm::radians(20.0f), Vec3(0, 0, 1));
        body.setRotation(tilt);
        body.setPosition(Vec3(0, 0.02f, 0) + tilt * Vec3(0, 0.5f, 0));
        s.driver.advance(4);
        const Vec3 up = post.transform().rotation() * Vec3(0, 1, 0);
        return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
    };
    EXPECT_GT(finalTilt(false), 60.0f);
    EXPECT_LT(finalTilt(true), 5.0f);
}

TEST(PhysicsBody, CentreOfMassDefaultsToTheColliderAndCanBeOverridden) {
    PhysicsScene s;
    GameObject& leg = s.scene.create("Leg");
    leg.transform().setPosition({0, 1, 0});
    auto& body = leg.addComponent<Rigidbody3D>();
    auto& capsule = leg.addComponent<CapsuleCollider>();
    capsule.setRadius(0.1f);
    capsule.setHeight(0.5f);
    capsule.setCenter({0, -0.25f, 0}); // hangs below the hip at the object's origin
    EXPECT_NEAR(body.centerOfMass().y, -0.25f, 1e-6f);
    EXPECT_NEAR(body.worldCenterOfMass().y, 0.75f, 1e-6f);
    body.setCenterOfMass({0, -0.4f, 0});
    EXPECT_NEAR(body.worldCenterOfMass().y, 0.6f, 1e-6f);
    // The object itself does not move when its centre of mass does.
    EXPECT_NEAR(leg.transform().position().y, 1, 1e-6f);
    EXPECT_NEAR(body.position().y, 1, 1e-6f);
}

TEST(PhysicsBody, MovingTheTransformOrCallingSetPositionTeleportsTheBody) {
    PhysicsScene s;
    s.ground();
    GameObject& ball = s.ball({3, 0.2f, 0});
    Rigidbody3D& body = bodyOf(ball);
    body.setInterpolation(Rigidbody3D::Interpolation::Interpolate);
    s.driver.advance(1);

    // The kick-off: game code puts the ball on the mark through its Transform.
    ball.transform().setPosition({0, 1, 0});
    s.steps(1);
    EXPECT_NEAR(ball.transform().position().x, 0, 1e-5f);
    EXPECT_NEAR(ball.transform().position().y, 1 - 9.81f * 0.02f * 0.02f, 1e-4f);
    // Drawing does not blend across the jump.
    EXPECT_LT(std::abs(body.interpolatedPosition(0.0f).x), 1e-5f);

    body.setPosition({-2, 0.5f, 0});
    EXPECT_EQ(body.position(), Vec3(-2, 0.5f, 0));
    EXPECT_EQ(ball.transform().position(), Vec3(-2, 0.5f, 0));
    EXPECT_EQ(body.interpolatedPosition(0.0f), Vec3(-2, 0.5f, 0));
    EXPECT_EQ(body.interpolatedPosition(1.0f), Vec3(-2, 0.5f, 0));
    const auto hit = s.world.raycast({-2, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit.has_value()); // the teleport is seen at once, not only after the next step
    EXPECT_EQ(hit->object, &ball);
}

TEST(PhysicsBody, InterpolationBlendsTheLastTwoStepPoses) {
    PhysicsScene s;
    GameObject& ball = s.ball({0, 10, 0});
    Rigidbody3D& body = bodyOf(ball);
    body.setInterpolation(Rigidbody3D::Interpolation::Interpolate);
    s.steps(5);
    const float before = body.interpolatedPosition(0.0f).y;
    const float now = body.interpolatedPosition(1.0f).y;
    EXPECT_EQ(now, ball.transform().position().y);
    EXPECT_GT(before, now);
    EXPECT_NEAR(body.interpolatedPosition(0.5f).y, (before + now) / 2, 1e-5f);
    body.setInterpolation(Rigidbody3D::Interpolation::None);
    EXPECT_EQ(body.interpolatedPosition(0.0f).y, now);
    // The alpha a renderer would use stays within a step.
    for (int i = 0; i < 10; ++i) {
        s.driver.frames(1);
        const float a = PhysicsWorld3D::interpolationAlpha(s.scene.time());
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 1.0f);
    }
}

TEST(PhysicsBody, ARestingBodySleepsAndAForceWakesIt) {
    PhysicsScene s;
    s.ground();
    GameObject& ball = s.ball({0, 0.21f, 0});
    GameObject& awake = s.ball({2, 0.21f, 0}, 0.2f, 1.25f, "Awake");
    bodyOf(awake).setNeverSleep(true);
    s.driver.advance(4);
    Rigidbody3D& body = bodyOf(ball);
    ASSERT_TRUE(body.isSleeping());
    EXPECT_FALSE(bodyOf(awake).isSleeping());
    body.addForce({0, 0, 2}, ForceMode::Impulse);
    s.steps(1);
    EXPECT_FALSE(body.isSleeping());
    EXPECT_GT(body.velocity().z, 1.0f);
}

TEST(PhysicsBody, ANonFiniteStateIsCaughtCountedAndResetToTheLastFinitePose) {
    PhysicsScene s;
    s.ground();
    GameObject& ball = s.ball({0, 0.2f, 0}, 0.2f, 1.25f, "Ball (1)");
    GameObject& other = s.ball({1, 0.2f, 0}, 0.2f, 1.25f, "Other");
    s.driver.advance(1);
    const Vec3 rest = ball.transform().position();
    log::LogCapture logs;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bodyOf(ball).setVelocity({nan, 0, 0});
    s.steps(1);
    EXPECT_EQ(s.world.faultCount(), 1);
    EXPECT_EQ(
        logs.count("physics: \"Ball (1)\" had a non-finite position or velocity; reset to rest at its last "
                   "finite pose"),
        1);
    EXPECT_TRUE(std::isfinite(ball.transform().position().x));
    EXPECT_NEAR(glm::length(ball.transform().position() - rest), 0, 0.01f);
    EXPECT_EQ(bodyOf(ball).velocity(), Vec3(0));

    // Game code writing a non-finite position is caught the same way; the body is logged once only.
    ball.transform().setPosition({std::numeric_limits<float>::infinity(), 0, 0});
    s.steps(1);
    EXPECT_EQ(s.world.faultCount(), 2);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(std::isfinite(ball.transform().position().x));
    s.driver.advance(1);
    EXPECT_NEAR(other.transform().position().y, 0.2f, 0.01f); // the rest of the world never saw it
    EXPECT_EQ(s.world.faultCount(), 2);
}
