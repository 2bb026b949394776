// Contacts and triggers as components hear them: enter/stay/exit with points, triggers on static objects and
// on bodies, switching a collider to a trigger at run time, and pairs that end because a collider left.
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/PhysicsTestScene.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

TEST(PhysicsContacts, ALandingBallGetsEnterOnceThenStaysThenExitsWhenLifted) {
    PhysicsScene s;
    GameObject& ground = s.staticBox("Pitch", {0, -0.5f, 0}, {10, 1, 10});
    ground.tag = "Ground";
    GameObject& ball = s.ball({0, 1.2f, 0});
    auto& onBall = ball.addComponent<PhysicsRecorder>();
    auto& onGround = ground.addComponent<PhysicsRecorder>();

    s.driver.advance(3);
    ASSERT_EQ(onBall.collisionEnters, 1);
    EXPECT_EQ(onGround.collisionEnters, 1);
    EXPECT_EQ(onBall.collisionExits, 0); // resting contact does not flicker
    EXPECT_GT(onBall.collisionStays, 100);
    EXPECT_EQ(onBall.triggerEnters, 0);

    const Collision& hit = onBall.enters.front();
    EXPECT_EQ(hit.other, &ground);
    EXPECT_EQ(hit.other->tag, "Ground");
    EXPECT_EQ(hit.otherBody, nullptr);
    EXPECT_EQ(hit.otherCollider, ground.getComponent<BoxCollider>());
    ASSERT_FALSE(hit.contacts.empty());
    // Met within a step at 4.4 m/s, so the first point lies a few centimetres into the ground.
    EXPECT_LT(hit.contacts[0].point.y, 0.01f);
    EXPECT_GT(hit.contacts[0].point.y, -0.1f);
    EXPECT_NEAR(hit.contacts[0].point.x, 0, 0.01f);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f); // from the ground towards the ball
    EXPECT_LE(hit.contacts[0].separation, 0.01f);
    EXPECT_GT(hit.relativeVelocity.y, 4.0f); // the ground comes up at the ball at ~4.4 m/s
    const Collision& seen = onGround.enters.front();
    EXPECT_EQ(seen.other, &ball);
    EXPECT_EQ(seen.otherBody, ball.getComponent<Rigidbody3D>());
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts[0].normal.y, -1, 1e-3f);

    bodyOf(ball).setPosition({0, 5, 0});
    s.steps(1);
    EXPECT_EQ(onBall.collisionExits, 1);
    EXPECT_EQ(onGround.collisionExits, 1);
    EXPECT_EQ(onBall.journal, (std::vector<std::string>{"collisionEnter Pitch", "collisionExit Pitch"}));
}

TEST(PhysicsContacts, EveryComponentOnTheObjectHearsItEvenADisabledOne) {
    PhysicsScene s;
    s.ground();
    GameObject& ball = s.ball({0, 0.5f, 0});
    auto& first = ball.addComponent<PhysicsRecorder>();
    auto& second = ball.addComponent<PhysicsRecorder>();
    second.setEnabled(false);
    s.driver.advance(1);
    EXPECT_EQ(first.collisionEnters, 1);
    EXPECT_EQ(second.collisionEnters, 1);
}

TEST(PhysicsTriggers, ABallPassingThroughATriggerEntersAndExitsOnceOnBothSides) {
    PhysicsScene s;
    GameObject& goal = s.staticBox("GoalTrigger", {0, 1, 5}, {2, 2, 1}, true);
    GameObject& ball = s.ball({0, 1, 0});
    bodyOf(ball).setUseGravity(false);
    bodyOf(ball).setNeverSleep(true);
    bodyOf(ball).setVelocity({0, 0, 5});
    auto& onBall = ball.addComponent<PhysicsRecorder>();
    auto& onGoal = goal.addComponent<PhysicsRecorder>();

    s.driver.advance(2.5);
    for (PhysicsRecorder* r : {&onBall, &onGoal}) {
        EXPECT_EQ(r->triggerEnters, 1);
        EXPECT_EQ(r->triggerExits, 1);
        EXPECT_GT(r->triggerStays, 5); // ~1.4 m of overlap at 5 m/s
        EXPECT_EQ(r->collisionEnters, 0);
    }
    EXPECT_EQ(onBall.journal,
              (std::vector<std::string>{"triggerEnter GoalTrigger", "triggerExit GoalTrigger"}));
    EXPECT_EQ(onGoal.journal, (std::vector<std::string>{"triggerEnter Ball", "triggerExit Ball"}));
    EXPECT_NEAR(bodyOf(ball).velocity().z, 5, 1e-4f); // a trigger pushes nothing
}

TEST(PhysicsTriggers, ATriggerOnAMovingBodyFollowsIt) {
    PhysicsScene s;
    s.ground();
    GameObject& ball = s.ball({0, 0.2f, 3});
    bodyOf(ball).setNeverSleep(true);
    GameObject& foot = s.scene.create("Foot");
    foot.transform().setPosition({0, 0.3f, 0});
    auto& body = foot.addComponent<Rigidbody3D>();
    body.setUseGravity(false);
    auto& solid = foot.addComponent<SphereCollider>();
    solid.setRadius(0.05f);
    solid.setCenter({0, 0.5f, 0}); // high above the ball: only the trigger can meet it
    auto& reach = foot.addComponent<BoxCollider>();
    reach.setSize({0.4f, 0.4f, 0.4f});
    reach.setTrigger(true);
    auto& onFoot = foot.addComponent<PhysicsRecorder>();
    s.steps(2);
    body.setVelocity({0, 0, 3});
    s.driver.advance(2);
    EXPECT_EQ(onFoot.journal, (std::vector<std::string>{"triggerEnter Ball", "triggerExit Ball"}));
    EXPECT_NEAR(ball.transform().position().z, 3, 1e-3f);
}

TEST(PhysicsTriggers, SwitchingAColliderToATriggerAndBackAtRunTime) {
    PhysicsScene s;
    s.ground();
    GameObject& shelf = s.staticBox("Shelf", {0, 1, 0}, {1, 0.2f, 1});
    GameObject& ball = s.ball({0, 1.3f, 0});
    auto& onBall = ball.addComponent<PhysicsRecorder>();
    s.driver.advance(1);
    ASSERT_NEAR(ball.transform().position().y, 1.3f, 0.01f);

    componentOf<BoxCollider>(shelf).setTrigger(true);
    s.driver.advance(1);
    EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.01f); // fell through onto the pitch
    EXPECT_EQ(onBall.journal,
              (std::vector<std::string>{"collisionEnter Shelf", "collisionExit Shelf", "triggerEnter Shelf",
                                        "triggerExit Shelf", "collisionEnter Ground"}));

    componentOf<BoxCollider>(shelf).setTrigger(false);
    bodyOf(ball).setPosition({0, 1.3f, 0});
    s.driver.advance(1);
    EXPECT_NEAR(ball.transform().position().y, 1.3f, 0.01f);
}

TEST(PhysicsTriggers, ABodyWhoseColliderFlipsEveryFrameKeepsItsMotion) {
    // The strikers' blocking capsule turns trigger on and off every frame; the body must move exactly like a
    // twin whose capsule stays solid (both with the centre of mass fixed, as the figures' parts have it).
    PhysicsScene s;
    auto makeStriker = [&](const std::string& name, float x) -> CapsuleCollider& {
        GameObject& striker = s.scene.create(name);
        striker.transform().setPosition({x, 5, 0});
        auto& body = striker.addComponent<Rigidbody3D>();
        body.setUseGravity(false);
        body.setCenterOfMass({0, -0.1f, 0});
        striker.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.3f});
        auto& block = striker.addComponent<CapsuleCollider>();
        block.setRadius(0.1f);
        block.setHeight(0.6f);
        block.setCenter({0, -0.6f, 0});
        block.setTrigger(true);
        body.setVelocity({0, 0, 2});
        body.setAngularVelocity({1, 0, 0});
        return block;
    };
    CapsuleCollider& flipping = makeStriker("Flipping", 0);
    makeStriker("Steady", 10);
    for (int i = 0; i < 120; ++i) {
        flipping.setTrigger(i % 2 == 0);
        s.driver.frames(1);
    }
    Rigidbody3D& a = bodyOf(*s.scene.find("Flipping"));
    Rigidbody3D& b = bodyOf(*s.scene.find("Steady"));
    EXPECT_NEAR(glm::length(a.position() - b.position() - Vec3(-10, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(a.velocity() - b.velocity()), 0, 1e-4f);
    EXPECT_NEAR(glm::length(a.angularVelocity() - b.angularVelocity()), 0, 1e-4f);
    EXPECT_GT(a.position().z, 3.9f);
}

TEST(PhysicsTriggers, DisablingATriggerEndsItsPairsWithAnExitOnBothSides) {
    PhysicsScene s;
    GameObject& zone = s.staticBox("Zone", {0, 1, 0}, {2, 2, 2}, true);
    GameObject& ball = s.ball({0, 1, 0});
    bodyOf(ball).setUseGravity(false);
    bodyOf(ball).setNeverSleep(true);
    auto& onBall = ball.addComponent<PhysicsRecorder>();
    auto& onZone = zone.addComponent<PhysicsRecorder>();
    s.steps(3);
    ASSERT_EQ(onBall.triggerEnters, 1);

    componentOf<BoxCollider>(zone).setEnabled(false);
    s.steps(1);
    EXPECT_EQ(onBall.triggerExits, 1);
    EXPECT_EQ(onZone.triggerExits, 1);
    s.steps(3);
    EXPECT_EQ(onBall.triggerExits, 1);

    componentOf<BoxCollider>(zone).setEnabled(true);
    s.steps(1);
    EXPECT_EQ(onBall.triggerEnters, 2);

    ball.setActive(false); // deactivating works the same way
    s.steps(1);
    EXPECT_EQ(onZone.triggerExits, 2);
}

TEST(PhysicsTriggers, DestroyingAnObjectInsideATriggerTellsOnlyTheOtherSideAtOnce) {
    PhysicsScene s;
    GameObject& zone = s.staticBox("Zone", {0, 1, 0}, {2, 2, 2}, true);
    GameObject& ball = s.ball({0, 1, 0});
    bodyOf(ball).setUseGravity(false);
    bodyOf(ball).setNeverSleep(true);
    auto& onZone = zone.addComponent<PhysicsRecorder>();
    s.steps(3);
    ASSERT_EQ(onZone.triggerEnters, 1);

    s.scene.destroy(ball);
    s.driver.frames(1); // the ball leaves at the end of this frame
    EXPECT_EQ(onZone.journal, (std::vector<std::string>{"triggerEnter Ball", "triggerExit Ball"}));
    EXPECT_EQ(s.scene.find("Ball"), nullptr);
    s.driver.advance(1); // and the world carries on without it
    EXPECT_EQ(onZone.triggerExits, 1);
}

TEST(PhysicsTriggers, AStaticTriggerSeesAResettingBallOnlyWhileItIsAwake) {
    // A sleeping body is invisible to a static trigger, which is why the ball never sleeps.
    for (bool neverSleep : {false, true}) {
        PhysicsScene s;
        s.ground();
        GameObject& ball = s.ball({0, 0.2f, 0});
        bodyOf(ball).setNeverSleep(neverSleep);
        s.driver.advance(4);
        ASSERT_EQ(bodyOf(ball).isSleeping(), !neverSleep);
        GameObject& zone = s.staticBox("Zone", {0, 0.5f, 0}, {2, 1, 2}, true);
        auto& onZone = zone.addComponent<PhysicsRecorder>();
        s.steps(2);
        EXPECT_EQ(onZone.triggerEnters, neverSleep ? 1 : 0) << "neverSleep " << neverSleep;
    }
}

namespace {

/// A ball on its layer that floats along z at 5 m/s, heard by a recorder.
PhysicsRecorder& floating(PhysicsScene& s, const std::string& name, const Vec3& at, int layer) {
    GameObject& ball = s.ball(at, 0.2f, 1.25f, name);
    ball.layer = layer;
    bodyOf(ball).setUseGravity(false);
    bodyOf(ball).setNeverSleep(true);
    bodyOf(ball).setVelocity({0, 0, 5});
    return ball.addComponent<PhysicsRecorder>();
}

} // namespace

TEST(PhysicsTriggers, LayersLeftOutOfTriggersPairNeitherWayAndKeepTheirContacts) {
    PhysicsScene s;
    s.world.setLayerTriggers(0, 5, false);
    EXPECT_FALSE(s.world.layersTrigger(5, 0));
    EXPECT_TRUE(s.world.layersTrigger(6, 0));
    EXPECT_TRUE(s.world.layersCollide(5, 0));
    s.ground();
    GameObject& zone = s.staticBox("Zone", {0, 1, 5}, {6, 2, 1}, true);
    auto& onZone = zone.addComponent<PhysicsRecorder>();
    auto& unheard = floating(s, "Unheard", {-1, 1, 0}, 5);
    auto& heard = floating(s, "Heard", {1, 1, 0}, 6);
    // A trigger riding on a body of the left-out layer, past a solid post on layer 0.
    auto& reach = floating(s, "Reach", {-2.5f, 1, 0}, 5);
    auto& solid = componentOf<SphereCollider>(reach.gameObject());
    solid.setRadius(0.05f);
    solid.setCenter({0, 0.5f, 0}); // clear above the post: only the trigger can meet it
    auto& trigger = reach.gameObject().addComponent<BoxCollider>();
    trigger.setSize({0.4f, 0.4f, 0.4f});
    trigger.setTrigger(true);
    s.staticBox("Post", {-2.5f, 1, 3}, {0.2f, 0.2f, 0.2f});
    // Solid contacts between the two layers stay.
    GameObject& lander = s.ball({5, 1, 0}, 0.2f, 1.25f, "Lander");
    lander.layer = 5;
    auto& onLander = lander.addComponent<PhysicsRecorder>();

    s.driver.advance(2.5);
    EXPECT_EQ(unheard.journal, std::vector<std::string>{});
    EXPECT_EQ(reach.journal, std::vector<std::string>{});
    EXPECT_EQ(heard.journal, (std::vector<std::string>{"triggerEnter Zone", "triggerExit Zone"}));
    EXPECT_EQ(onZone.journal, (std::vector<std::string>{"triggerEnter Heard", "triggerExit Heard"}));
    EXPECT_EQ(onLander.journal, std::vector<std::string>{"collisionEnter Ground"});
    EXPECT_NEAR(lander.transform().position().y, 0.2f, 0.01f);
}

TEST(PhysicsTriggers, TriggerLayerChangesApplyToPairsAlreadyOverlapping) {
    PhysicsScene s;
    GameObject& zone = s.staticBox("Zone", {0, 1, 0}, {2, 2, 2}, true);
    GameObject& ball = s.ball({0, 1, 0});
    ball.layer = 5;
    bodyOf(ball).setUseGravity(false);
    bodyOf(ball).setNeverSleep(true);
    auto& onZone = zone.addComponent<PhysicsRecorder>();
    s.steps(2);
    ASSERT_EQ(onZone.journal, std::vector<std::string>{"triggerEnter Ball"});

    s.world.setLayerTriggers(5, 0, false); // ends the pair as a collider leaving does
    s.steps(2);
    EXPECT_EQ(onZone.journal, (std::vector<std::string>{"triggerEnter Ball", "triggerExit Ball"}));
    ball.layer = 6; // onto a layer that still pairs
    s.steps(1);
    ball.layer = 5; // and back
    s.steps(1);
    s.world.setLayerTriggers(0, 5, true);
    s.steps(1);
    EXPECT_EQ(onZone.journal,
              (std::vector<std::string>{"triggerEnter Ball", "triggerExit Ball", "triggerEnter Ball",
                                        "triggerExit Ball", "triggerEnter Ball"}));
}

namespace {

/// A plane placed and turned as a scene may have it, and gravity towards it.
struct PlanePose {
    const char* name;
    Vec3 position;
    Vec3 eulerDegrees;
    Vec3 down;  // unit gravity direction: into the plane
    Vec3 along; // where the body starts along the plane from its origin
};

class PlaneLandings : public ::testing::TestWithParam<PlanePose> {};

} // namespace

// A body far from a plane is left out of the narrowphase until it comes near: it must still land on the
// plane, wherever the plane stands and however it is turned, with its low part, and land again after being
// lifted.
TEST_P(PlaneLandings, ABodyFarAboveThePlaneLandsOnItAndAgainWhenLifted) {
    const PlanePose& pose = GetParam();
    PhysicsWorld3D::Settings settings;
    settings.gravity = pose.down * 9.81f;
    PhysicsScene s(settings);
    GameObject& plane = s.scene.create("Plane");
    plane.transform().setPosition(pose.position);
    plane.transform().setEulerAngles(pose.eulerDegrees);
    plane.addComponent<PlaneCollider>();

    // Two parts like a leg: a sphere at the body's origin and, 0.5 m further down, a 0.2 m box.
    const Vec3 start = pose.position + pose.along - pose.down * 3.0f;
    GameObject& leg = s.scene.create("Leg");
    leg.transform().setPosition(start);
    auto& body = leg.addComponent<Rigidbody3D>();
    body.setMass(3);
    body.setAngularFactor({0, 0, 0});
    leg.addComponent<SphereCollider>().setRadius(0.1f);
    GameObject& shin = s.scene.create("Shin", &leg);
    shin.transform().setPosition(start + pose.down * 0.5f);
    shin.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    auto& onLeg = leg.addComponent<PhysicsRecorder>();

    const auto heightAbovePlane = [&] { return glm::dot(body.position() - pose.position, -pose.down); };
    for (int landing = 1; landing <= 2; ++landing) {
        s.driver.advance(3);
        EXPECT_EQ(onLeg.collisionEnters, landing) << pose.name;
        EXPECT_EQ(onLeg.collisionExits, landing - 1) << pose.name;
        EXPECT_NEAR(heightAbovePlane(), 0.6f, 0.02f) << pose.name << ", landing " << landing;
        body.setPosition(start); // lifted well clear: the pair goes quiet again, then the body falls back
        s.steps(1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsContacts, PlaneLandings,
    ::testing::Values(PlanePose{"floor", {0, 0, 0}, {0, 0, 0}, {0, -1, 0}, {0, 0, 0}},
                      PlanePose{"raised floor", {1, 1.5f, -2}, {0, 0, 0}, {0, -1, 0}, {0, 0, 0}},
                      PlanePose{"wall turned to face +x", {-2, 0, 0}, {0, 0, -90}, {-1, 0, 0}, {0, 3, 0}},
                      PlanePose{"ceiling", {0, 4, 0}, {180, 0, 0}, {0, 1, 0}, {2, 0, 0}}),
    [](const auto& param) {
        std::string n = param.param.name;
        std::replace_if(
            n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return n;
    });
