// The flat physics as game code uses it: bodies falling onto a pitch and what the components hear, triggers,
// forces for one step, the kinematic switch, the spin clamp, hinge joints held in their limits and driven by
// their motors, and the same run twice giving the same numbers.
#include "platform/physics2d/Physics2DTestScene.h"
#include "platform/random/Random.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

TEST(PhysicsWorld2D, ABallLandsOnThePitchHearsOneEnterThenStaysAndAnExitWhenLifted) {
    Physics2DScene s;
    GameObject& ground = s.ground("Pitch");
    GameObject& ball = s.ball("Top", {2, 1.2f});
    auto& onBall = ball.addComponent<Physics2DRecorder>();
    auto& onGround = ground.addComponent<Physics2DRecorder>();

    s.driver.advance(2);
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.02f); // resting on the pitch, written each step
    EXPECT_NEAR(ball.transform().position().x, 2, 1e-3f);
    ASSERT_EQ(onBall.collisionEnters, 1);
    EXPECT_EQ(onGround.collisionEnters, 1);
    EXPECT_EQ(onBall.collisionExits, 0);
    EXPECT_GT(onBall.collisionStays, 60);
    const Collision2D& hit = onBall.enters.front();
    EXPECT_EQ(hit.other, &ground);
    EXPECT_EQ(hit.otherCollider, ground.getComponent<BoxCollider2D>());
    EXPECT_EQ(hit.otherBody, nullptr);
    ASSERT_FALSE(hit.points.empty());
    EXPECT_NEAR(hit.points[0].y, 0, 0.05f);
    EXPECT_NEAR(hit.points[0].x, 2, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);     // from the ground towards the ball
    EXPECT_GT(hit.relativeVelocity.y, 3.5f); // the ground comes up at the falling ball
    EXPECT_EQ(onGround.enters.front().other, &ball);
    EXPECT_NEAR(onGround.enters.front().normal.y, -1, 1e-3f);
    EXPECT_EQ(onGround.enters.front().otherBody, ball.getComponent<Rigidbody2D>());

    // Game code moves the ball: a teleport, and the pair ends.
    ball.transform().setPosition({2, 5, 0});
    s.steps(1);
    EXPECT_EQ(onBall.collisionExits, 1);
    EXPECT_EQ(onGround.collisionExits, 1);
    EXPECT_GT(ball.transform().position().y, 4.9f);
}

TEST(PhysicsWorld2D, ABodyPassingThroughATriggerHearsEnterStaysAndExitAndPushesNothing) {
    Physics2DScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    GameObject& zone = s.scene.create("Zone");
    zone.transform().setLocalPosition({0, 0, 0});
    auto& box = zone.addComponent<BoxCollider2D>();
    box.setSize({1, 4});
    box.setTrigger(true);
    GameObject& other = s.scene.create("OtherZone"); // trigger against trigger: nothing
    auto& box2 = other.addComponent<BoxCollider2D>();
    box2.setSize({4, 4});
    box2.setTrigger(true);
    GameObject& ball = s.ball("Top", {-3, 0});
    ball.getComponent<Rigidbody2D>()->setVelocity({5, 0});
    auto& onZone = zone.addComponent<Physics2DRecorder>();
    auto& onBall = ball.addComponent<Physics2DRecorder>();
    auto& onOther = other.addComponent<Physics2DRecorder>();

    s.driver.advance(1.5);
    EXPECT_EQ(onZone.triggerEnters, 1);
    EXPECT_EQ(onZone.triggerExits, 1);
    EXPECT_GT(onZone.triggerStays, 3);
    EXPECT_EQ(onZone.collisionEnters, 0);
    EXPECT_EQ(onBall.journal.front(), "triggerEnter OtherZone"); // the wider zone is met first
    EXPECT_EQ(onBall.triggerEnters, 2);
    EXPECT_EQ(onBall.triggerExits, 2);
    EXPECT_EQ(onOther.journal, (std::vector<std::string>{"triggerEnter Top", "triggerExit Top"}));
    EXPECT_NEAR(ball.getComponent<Rigidbody2D>()->velocity().x, 5, 1e-4f); // nothing pushed it
}

TEST(PhysicsWorld2D, ForcesActForOneStepImpulsesAtOnceAndAPressBetweenStepsWaitsForTheNext) {
    Physics2DScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    GameObject& o = s.ball("Top", {0, 0}, 0.3f, 2);
    auto& b = *o.getComponent<Rigidbody2D>();
    s.steps(1);

    b.addForce({100, 0}); // Δv = F·dt/m = 100 × 0.02 / 2
    s.steps(1);
    EXPECT_NEAR(b.velocity().x, 1, 1e-4f);
    s.steps(3);
    EXPECT_NEAR(b.velocity().x, 1, 1e-4f); // and only for that step

    b.addForce({0, 10}, ForceMode2D::Impulse); // Δv = 10 / 2
    s.steps(1);
    EXPECT_NEAR(b.velocity().y, 5, 1e-4f);

    b.setVelocity({0, 0});
    b.addTorque(3, ForceMode2D::Impulse);
    s.steps(1);
    EXPECT_GT(b.angularVelocity(), 0); // counter-clockwise

    // A frame of 1/60 s after a step may hold none: the force waits for the next step, and counts once.
    const long before = s.world.stepCount();
    b.setVelocity({0, 0});
    b.addForce({100, 0});
    while (s.world.stepCount() == before)
        s.driver.frames(1);
    s.steps(2);
    EXPECT_NEAR(b.velocity().x, 1, 1e-4f);
}

TEST(PhysicsWorld2D, AKinematicBodyHangsStillAndFallsOnceDynamicAgain) {
    Physics2DScene s;
    GameObject& o = s.box("Torso", {0, 5}, {0.5f, 0.8f}, 5);
    auto& b = *o.getComponent<Rigidbody2D>();
    s.steps(10);
    ASSERT_LT(b.velocity().y, -1);

    b.setKinematic(true);
    EXPECT_EQ(b.velocity(), Vec2(0)); // the switch drops the speed
    b.addForce({0, 1000});            // and forces are ignored
    const float y = o.transform().position().y;
    s.steps(25);
    EXPECT_FLOAT_EQ(o.transform().position().y, y);

    b.setKinematic(false);
    s.steps(10);
    EXPECT_LT(o.transform().position().y, y - 0.05f);
    EXPECT_NEAR(b.mass(), 5, 1e-5f);
}

TEST(PhysicsWorld2D, TheSpinIsHeldToTheMaximumAngularVelocityBeforeEachStep) {
    Physics2DScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    GameObject& o = s.box("Torso", {0, 0}, {1, 1}, 1);
    auto& b = *o.getComponent<Rigidbody2D>();
    b.setAngularDrag(0);
    b.setMaxAngularVelocity(90);
    b.setAngularVelocity(-720);
    s.steps(1);
    EXPECT_NEAR(b.angularVelocity(), -90, 1e-3f);
    EXPECT_NEAR(b.rotation(), -90 * 0.02f, 1e-3f); // turned at the held speed for one step
    b.setMaxAngularVelocity(0);                    // no limit
    b.setAngularVelocity(720);
    s.steps(1);
    EXPECT_NEAR(b.angularVelocity(), 720, 1e-2f);
}

TEST(PhysicsWorld2D, AMovedCentreOfMassIsWhereTheBodyBalances) {
    Physics2DScene s;
    s.ground();
    // A stick stood on its end, its weight moved far below its foot: it stands up again when pushed over.
    GameObject& o = s.box("Stick", {0, 1}, {0.2f, 2}, 4);
    auto& b = *o.getComponent<Rigidbody2D>();
    b.setCenterOfMass({0, -3});
    b.setAngularDrag(3);
    b.setRotation(30);
    s.steps(1);
    EXPECT_EQ(b.centerOfMass(), Vec2(0, -3));
    EXPECT_NEAR(glm::length(b.worldCenterOfMass() - (b.position() + Vec2(1.5f, -2.598f))), 0, 0.05f);
    float least = 90;
    for (int i = 0; i < 200; ++i) {
        s.steps(1);
        least = std::min(least, std::abs(std::remainder(b.rotation(), 360.0f)));
    }
    EXPECT_LT(least, 5); // it rocks back through upright (a plain stick would lie flat)
}

namespace {

/// A bar pinned at one end to the world, its joint driven by a motor; no gravity.
struct PinnedBar {
    Physics2DScene s{PhysicsWorld2D::Settings{.gravity = {0, 0}}};
    GameObject& bar = s.box("Bar", {0.5f, 0}, {1, 0.1f}, 1);
    HingeJoint2D& joint = bar.addComponent<HingeJoint2D>();
    PinnedBar() { joint.setAnchor({-0.5f, 0}); }
};

} // namespace

TEST(HingeJoint2D, AMotorDrivesTheJointAtItsSpeed) {
    struct Case {
        float speed, torque;
    } cases[] = {{360, 50}, {-1100, 400}, {900, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        PinnedBar p;
        p.joint.setUseMotor(true);
        p.joint.setMotor({c.speed, c.torque});
        p.s.steps(25);
        ASSERT_TRUE(p.joint.isBuilt());
        EXPECT_NEAR(p.joint.jointSpeed(), c.speed, std::abs(c.speed) * 0.02f);
        EXPECT_NEAR(p.bar.getComponent<Rigidbody2D>()->angularVelocity(), c.speed, std::abs(c.speed) * 0.02f);
        // The pin holds: the bar's end stays at the world point it was pinned at.
        const Vec3 end = p.bar.transform().transformPoint({-0.5f, 0, 0});
        EXPECT_NEAR(glm::length(Vec2(end.x, end.y)), 0, 0.01f);
    }
    // Too little torque for the load does not reach the speed.
    PinnedBar weak;
    weak.joint.setUseMotor(true);
    weak.joint.setMotor({720, 0.05f});
    weak.s.steps(10);
    EXPECT_LT(weak.joint.jointSpeed(), 360);
}

TEST(HingeJoint2D, LimitsHoldAgainstTheMotorAndMayMoveAtRunTime) {
    struct Case {
        float min, max, speed, expected;
    } cases[] = {{-25, 100, 1100, 100}, {-25, 100, -1100, -25}, {-150, 15, -1540, -150}, {-8, 8, 200, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.speed);
        PinnedBar p;
        p.joint.setUseLimits(true);
        p.joint.setLimits({c.min, c.max});
        p.joint.setUseMotor(true);
        p.joint.setMotor({c.speed, 400});
        float worst = 0;
        for (int i = 0; i < 50; ++i) {
            p.s.steps(1);
            worst = std::max(worst, std::max(p.joint.jointAngle() - c.max, c.min - p.joint.jointAngle()));
        }
        // Box2D lets a limit give by its angular slop of 2°, a little more while a motor drives into it.
        EXPECT_NEAR(p.joint.jointAngle(), c.expected, 1.5f);
        EXPECT_LT(worst, 3);
    }
    PinnedBar p;
    p.joint.setUseLimits(true);
    p.joint.setLimits({-5, 5});
    p.joint.setUseMotor(true);
    p.joint.setMotor({500, 400});
    p.s.steps(20);
    EXPECT_NEAR(p.joint.jointAngle(), 5, 1);
    p.joint.setLimits({80, 90}); // a kick's range: the motor takes it there and it stays
    p.s.steps(20);
    EXPECT_NEAR(p.joint.jointAngle(), 90, 1);
}

TEST(HingeJoint2D, ConnectedBodiesDoNotCollideAndTheAngleIsTheOwnBodysAgainstTheConnected) {
    Physics2DScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    GameObject& torso = s.box("Torso", {0, 0}, {0.5f, 0.8f}, 5);
    GameObject& leg = s.box("RightLeg", {0, -0.7f}, {0.2f, 1}, 1.5f, &torso); // overlaps the torso
    auto& j = leg.addComponent<HingeJoint2D>();
    j.setConnectedBody(torso.getComponent<Rigidbody2D>());
    j.setAnchor({0, 0.3f});
    auto& onLeg = leg.addComponent<Physics2DRecorder>();
    j.setUseMotor(true);
    j.setMotor({300, 400});
    s.steps(10);
    EXPECT_EQ(onLeg.collisionEnters, 0);
    EXPECT_GT(j.jointAngle(), 20);
    const float own = leg.getComponent<Rigidbody2D>()->rotation();
    const float connected = torso.getComponent<Rigidbody2D>()->rotation();
    EXPECT_NEAR(j.jointAngle(), own - connected, 0.1f);
    EXPECT_LT(connected, 0); // the torso turns back the other way
}

TEST(PhysicsWorld2D, LayersThatDoNotCollidePassThroughEachOther) {
    Physics2DScene s;
    s.world.setLayerCollision(8, 8, false);
    s.ground();
    GameObject& a = s.box("A", {0, 0.5f}, {1, 1}, 1);
    GameObject& b = s.box("B", {0, 0.6f}, {1, 1}, 1);
    a.layer = b.layer = 8;
    auto& onA = a.addComponent<Physics2DRecorder>();
    s.driver.advance(1);
    EXPECT_EQ(onA.journal, std::vector<std::string>{"collisionEnter Ground"});
    EXPECT_NEAR(a.transform().position().y, b.transform().position().y, 0.01f); // side by side on the ground
    EXPECT_FALSE(s.world.layersCollide(8, 8));
    EXPECT_TRUE(s.world.layersCollide(8, 0));
}

TEST(PhysicsWorld2D, ADestroyedObjectsPairEndsAtOnceForTheOtherSideAndADisabledColliderAfterTheNextStep) {
    Physics2DScene s;
    GameObject& ground = s.ground();
    auto& onGround = ground.addComponent<Physics2DRecorder>();
    GameObject& a = s.ball("A", {-2, 0.3f});
    GameObject& b = s.ball("B", {2, 0.3f});
    s.driver.advance(0.5);
    ASSERT_EQ(onGround.collisionEnters, 2);

    s.scene.destroy(a);
    s.driver.frames(1); // the exit is heard during that frame's destruction
    EXPECT_EQ(onGround.journal.back(), "collisionExit A");

    b.getComponent<CircleCollider2D>()->setEnabled(false);
    s.steps(1);
    EXPECT_EQ(onGround.journal.back(), "collisionExit B");
    EXPECT_EQ(onGround.collisionExits, 2);
}

namespace {

/// Two figures' worth of jointed boxes pushed about by the scene's random source; the final poses.
std::vector<float> randomRun(std::uint64_t seed) {
    Physics2DScene s;
    s.scene.random().setSeed(seed);
    s.ground();
    std::vector<Rigidbody2D*> bodies;
    for (float x : {-2.0f, 2.0f}) {
        GameObject& torso = s.box("Torso", {x, 1.5f}, {0.5f, 0.8f}, 5);
        bodies.push_back(torso.getComponent<Rigidbody2D>());
        for (float side : {-0.1f, 0.1f}) {
            GameObject& leg = s.box("Leg", {x + side, 0.6f}, {0.2f, 1}, 1.5f, &torso);
            auto& j = leg.addComponent<HingeJoint2D>();
            j.setConnectedBody(bodies.front());
            j.setAnchor({0, 0.5f});
            j.setUseLimits(true);
            j.setLimits({-30, 90});
            bodies.push_back(leg.getComponent<Rigidbody2D>());
        }
    }
    bodies.push_back(s.ball("Top", {0, 3}).getComponent<Rigidbody2D>());
    Random& r = s.scene.random();
    for (int step = 0; step < 500; ++step) {
        for (Rigidbody2D* b : bodies)
            if (r.range(0, 10) == 0) b->addForce({r.range(-300.0f, 300.0f), r.range(0.0f, 600.0f)});
        s.steps(1);
    }
    std::vector<float> out;
    for (Rigidbody2D* b : bodies) {
        out.push_back(b->position().x);
        out.push_back(b->position().y);
        out.push_back(b->rotation());
    }
    return out;
}

} // namespace

TEST(PhysicsWorld2D, TheSameSeedPlaysTheSameRunBitForBit) {
    const auto first = randomRun(7);
    EXPECT_EQ(first, randomRun(7));
    EXPECT_NE(first, randomRun(8));
}

TEST(PhysicsWorld2D, DrawnPosesBlendTheLastTwoStepsAndATeleportShowsWhereItWent) {
    Physics2DScene s(PhysicsWorld2D::Settings{.gravity = {0, 0}});
    GameObject& o = s.box("Torso", {0, 0}, {1, 1}, 1);
    o.transform().setLocalPosition({o.transform().localPosition().x, o.transform().localPosition().y,
                                    0.3f}); // the depth it is drawn at stays its own
    auto& b = *o.getComponent<Rigidbody2D>();
    b.setAngularDrag(0);
    s.steps(1);
    b.setVelocity({5, 0});
    b.setAngularVelocity(90);
    s.steps(2);
    const float x = b.position().x;
    EXPECT_NEAR(b.interpolatedPosition(1).x, x, 1e-5f);
    EXPECT_NEAR(b.interpolatedPosition(0).x, x - 0.1f, 1e-4f); // a step of 0.02 s at 5 m/s before
    EXPECT_NEAR(b.interpolatedPosition(0.5f).x, x - 0.05f, 1e-4f);
    EXPECT_FLOAT_EQ(b.interpolatedPosition(0.5f).z, 0.3f);
    const float halfBack = glm::degrees(glm::angle(b.interpolatedRotation(0.5f)));
    EXPECT_NEAR(halfBack, b.rotation() - 0.9f, 0.01f);

    b.setPosition({-4, 2});
    s.steps(1);
    EXPECT_NEAR(b.interpolatedPosition(0).x, b.position().x, 1e-5f); // no blend across the jump
}
