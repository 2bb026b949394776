// Colliders on objects below a body: they are part of the nearest body above them, placed where their
// objects are, and they touch, trigger and are hit by rays as themselves (their object is the one named).
// Colliders with no body anywhere above them stay static.
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/PhysicsTestScene.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

namespace {

/// An upper and a lower leg as one body: "Leg" carries the body and a small sphere at its origin; its child
/// "LowerLeg_Right_jnt", 0.5 m below, carries a 0.2 m box. Resting on the box, the leg's origin is at 0.6.
/// It does not turn: on its own a 6 m/s landing on so small a foot topples it.
struct Leg {
    GameObject& upper;
    GameObject& lower;
    Rigidbody3D& body() { return bodyOf(upper); }
    BoxCollider& shin() { return componentOf<BoxCollider>(lower); }
};

Leg makeLeg(PhysicsScene& s, const Vec3& at, const std::string& name = "Leg") {
    GameObject& upper = s.scene.create(name);
    upper.transform().setPosition(at);
    auto& body = upper.addComponent<Rigidbody3D>();
    body.setMass(3);
    body.setAngularFactor({0, 0, 0});
    upper.addComponent<SphereCollider>().setRadius(0.1f);
    GameObject& lower = s.scene.create(name + "LowerLeg_Right_jnt", &upper);
    lower.transform().setLocalPosition({0, -0.5f, 0});
    lower.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    return {upper, lower};
}

constexpr float kOnTheShin = 0.6f; // the leg's origin resting on the child's box
constexpr float kOnTheKnee = 0.1f; // resting on its own sphere
constexpr float kFromAbove = 2.0f;
// The leg's centre of mass: the sphere and the box share its mass by volume.
constexpr float kLegCentre = -0.5f * 0.008f / (0.008f + 4.0f / 3 * 3.14159265f * 0.001f);

} // namespace

TEST(PhysicsChildColliders, TheBodyRestsOnItsChildsShapeAndTheChildIsTheOneThatTouches) {
    PhysicsScene s;
    GameObject& ground = s.ground();
    Leg leg = makeLeg(s, {0, kFromAbove, 0});
    auto& onGround = ground.addComponent<PhysicsRecorder>();
    auto& onShin = leg.lower.addComponent<PhysicsRecorder>();
    auto& onLeg = leg.upper.addComponent<PhysicsRecorder>();

    s.driver.advance(2);
    EXPECT_NEAR(leg.upper.transform().position().y, kOnTheShin, 0.01f);
    EXPECT_NEAR(leg.lower.transform().position().y, kOnTheShin - 0.5f, 0.01f); // moved with the body
    EXPECT_NEAR(leg.body().centerOfMass().y, kLegCentre, 1e-5f);

    // The ground meets the child: its object, its collider, and the body it belongs to.
    ASSERT_EQ(onGround.enters.size(), 1u);
    EXPECT_EQ(onGround.enters[0].other, &leg.lower);
    EXPECT_EQ(onGround.enters[0].otherCollider, &leg.shin());
    EXPECT_EQ(onGround.enters[0].otherBody, &leg.body());
    ASSERT_FALSE(onGround.enters[0].contacts.empty());
    EXPECT_NEAR(onGround.enters[0].contacts[0].normal.y, -1, 1e-3f);
    // The child's object and the body's object each hear it once, about the ground.
    for (PhysicsRecorder* r : {&onShin, &onLeg}) {
        EXPECT_EQ(r->journal, (std::vector<std::string>{"collisionEnter Ground"}));
        ASSERT_EQ(r->enters.size(), 1u);
        EXPECT_EQ(r->enters[0].otherCollider, ground.getComponent<PlaneCollider>());
        EXPECT_EQ(r->enters[0].otherBody, nullptr);
        ASSERT_FALSE(r->enters[0].contacts.empty());
        EXPECT_NEAR(r->enters[0].contacts[0].normal.y, 1, 1e-3f);
    }
    EXPECT_GT(onShin.collisionStays, 50);
    EXPECT_EQ(onShin.collisionStays, onLeg.collisionStays);

    // Rays name the collider they meet: the child's box from below the knee, the body's sphere beside it.
    auto hit = s.world.raycast({0, 0.1f, -2}, {0, 0, 1}, 5);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &leg.lower);
    EXPECT_EQ(hit->collider, &leg.shin());
    EXPECT_EQ(hit->body, &leg.body());
    // Bullet's rays meet a box's side up to a centimetre early, static ones too.
    EXPECT_NEAR(hit->point.z, leg.lower.transform().position().z - 0.1f, 0.015f);
    hit = s.world.raycast({0, kOnTheShin, -2}, {0, 0, 1}, 5);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &leg.upper);
    EXPECT_EQ(hit->collider, leg.upper.getComponent<SphereCollider>());
}

TEST(PhysicsChildColliders, TwoChildrenOnTheSameGroundAreTwoPairsThatEndApart) {
    PhysicsScene s;
    GameObject& ground = s.ground();
    GameObject& bench = s.scene.create("Bench");
    bench.transform().setPosition({0, 1, 0});
    auto& body = bench.addComponent<Rigidbody3D>();
    body.setAngularFactor({0, 0, 0}); // stands on one foot as well as on two
    bench.addComponent<BoxCollider>().setSize({1.2f, 0.1f, 0.3f});
    std::vector<GameObject*> feet;
    for (float x : {-0.5f, 0.5f}) {
        GameObject& foot = s.scene.create(x < 0 ? "FootLeft" : "FootRight", &bench);
        foot.transform().setLocalPosition({x, -0.3f, 0});
        foot.addComponent<BoxCollider>().setSize({0.1f, 0.4f, 0.1f});
        foot.addComponent<PhysicsRecorder>();
        feet.push_back(&foot);
    }
    auto& onGround = ground.addComponent<PhysicsRecorder>();
    auto& onBench = bench.addComponent<PhysicsRecorder>();
    s.driver.advance(2);
    EXPECT_NEAR(bench.transform().position().y, 0.5f, 0.01f);
    EXPECT_EQ(onGround.journal,
              (std::vector<std::string>{"collisionEnter FootLeft", "collisionEnter FootRight"}));
    EXPECT_EQ(onBench.journal, (std::vector<std::string>{"collisionEnter Ground", "collisionEnter Ground"}));
    EXPECT_EQ(onBench.collisionStays, 2 * componentOf<PhysicsRecorder>(*feet[0]).collisionStays);

    // One foot goes: its pair ends, the other one's carries on through the body's rebuild.
    feet[0]->setActive(false);
    s.driver.advance(1);
    EXPECT_NEAR(bench.transform().position().y, 0.5f, 0.01f);
    EXPECT_EQ(onGround.journal,
              (std::vector<std::string>{"collisionEnter FootLeft", "collisionEnter FootRight",
                                        "collisionExit FootLeft"}));
    EXPECT_EQ(onBench.journal, (std::vector<std::string>{"collisionEnter Ground", "collisionEnter Ground",
                                                         "collisionExit Ground"}));
    EXPECT_EQ(componentOf<PhysicsRecorder>(*feet[0]).journal,
              (std::vector<std::string>{"collisionEnter Ground", "collisionExit Ground"}));
    EXPECT_EQ(componentOf<PhysicsRecorder>(*feet[1]).journal,
              (std::vector<std::string>{"collisionEnter Ground"}));
}

TEST(PhysicsChildColliders, AChildShapeLeavesTheBodyAndComesBackWithItsObjectOrCollider) {
    struct Case {
        const char* name;
        void (*take)(Leg&);
        void (*give)(Leg&);
    };
    const Case cases[] = {
        {"object deactivated", [](Leg& l) { l.lower.setActive(false); },
         [](Leg& l) { l.lower.setActive(true); }},
        {"collider disabled", [](Leg& l) { l.shin().setEnabled(false); },
         [](Leg& l) { l.shin().setEnabled(true); }},
        {"collider made a trigger", [](Leg& l) { l.shin().setTrigger(true); },
         [](Leg& l) { l.shin().setTrigger(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        GameObject& ground = s.ground();
        Leg leg = makeLeg(s, {0, kFromAbove, 0});
        auto& onGround = ground.addComponent<PhysicsRecorder>();
        auto& onLeg = leg.upper.addComponent<PhysicsRecorder>();
        s.driver.advance(3); // asleep by now: taking the shape must wake it
        ASSERT_NEAR(leg.upper.transform().position().y, kOnTheShin, 0.01f);

        c.take(leg);
        s.driver.advance(2);
        EXPECT_NEAR(leg.upper.transform().position().y, kOnTheKnee, 0.01f); // fell onto its own sphere
        EXPECT_NEAR(leg.body().centerOfMass().y, 0, 1e-5f);
        ASSERT_GE(onGround.journal.size(), 2u);
        EXPECT_EQ(onGround.journal[1], "collisionExit LegLowerLeg_Right_jnt");
        EXPECT_EQ(onGround.journal.back(), "collisionEnter Leg");
        EXPECT_EQ(onLeg.collisionExits, 1);

        leg.body().setPosition({0, kFromAbove, 0});
        c.give(leg);
        s.driver.advance(2);
        EXPECT_NEAR(leg.upper.transform().position().y, kOnTheShin, 0.01f);
        EXPECT_EQ(onGround.journal.back(), "collisionEnter LegLowerLeg_Right_jnt");
    }
}

TEST(PhysicsChildColliders, DestroyingTheChildTellsTheOtherSideAndTheBodyAtOnce) {
    PhysicsScene s;
    GameObject& ground = s.ground();
    Leg leg = makeLeg(s, {0, kFromAbove, 0});
    auto& onGround = ground.addComponent<PhysicsRecorder>();
    auto& onLeg = leg.upper.addComponent<PhysicsRecorder>();
    s.driver.advance(2);

    s.scene.destroy(leg.lower);
    s.driver.frames(1);
    EXPECT_EQ(onGround.journal, (std::vector<std::string>{"collisionEnter LegLowerLeg_Right_jnt",
                                                          "collisionExit LegLowerLeg_Right_jnt"}));
    EXPECT_EQ(onLeg.journal, (std::vector<std::string>{"collisionEnter Ground", "collisionExit Ground"}));
    s.driver.advance(2);
    EXPECT_NEAR(leg.upper.transform().position().y, kOnTheKnee, 0.01f);
    EXPECT_EQ(onGround.journal.back(), "collisionEnter Leg");
}

TEST(PhysicsChildColliders, ChildrenOfTwoBodiesNameEachOtherInTheirContacts) {
    // Several shapes on each body, so a child index read from the wrong side or the wrong body shows.
    PhysicsScene s;
    s.ground();
    GameObject& bottom = s.scene.create("Bottom");
    bottom.transform().setPosition({0, 0.1f, 0});
    bottom.addComponent<Rigidbody3D>().setAngularFactor({0, 0, 0});
    bottom.addComponent<BoxCollider>().setSize({1, 0.2f, 1});
    GameObject& head = s.scene.create("BottomHead", &bottom);
    head.transform().setLocalPosition({0, 0.5f, 0});
    head.addComponent<BoxCollider>().setSize({0.4f, 0.2f, 0.4f});

    GameObject& top = s.scene.create("Top");
    top.transform().setPosition({0, 2, 0});
    top.addComponent<Rigidbody3D>().setAngularFactor({0, 0, 0});
    top.addComponent<SphereCollider>().setRadius(0.05f);
    GameObject& spare = s.scene.create("TopSpare", &top);
    spare.transform().setLocalPosition({0, 0.5f, 0});
    spare.addComponent<SphereCollider>().setRadius(0.05f);
    GameObject& foot = s.scene.create("TopFoot", &top);
    foot.transform().setLocalPosition({0, -0.3f, 0});
    foot.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});

    auto& onFoot = foot.addComponent<PhysicsRecorder>();
    auto& onHead = head.addComponent<PhysicsRecorder>();
    auto& onTop = top.addComponent<PhysicsRecorder>();
    s.driver.advance(2);
    EXPECT_NEAR(top.transform().position().y, 0.6f + 0.1f + 0.1f + 0.3f, 0.01f);
    EXPECT_EQ(onFoot.journal, (std::vector<std::string>{"collisionEnter BottomHead"}));
    EXPECT_EQ(onTop.journal, (std::vector<std::string>{"collisionEnter BottomHead"}));
    EXPECT_EQ(onHead.journal, (std::vector<std::string>{"collisionEnter TopFoot"}));
    ASSERT_EQ(onFoot.enters.size(), 1u);
    EXPECT_EQ(onFoot.enters[0].otherCollider, head.getComponent<BoxCollider>());
    EXPECT_EQ(onFoot.enters[0].otherBody, bottom.getComponent<Rigidbody3D>());
    EXPECT_EQ(onHead.enters[0].otherBody, top.getComponent<Rigidbody3D>());
    ASSERT_FALSE(onHead.enters[0].contacts.empty());
    EXPECT_NEAR(onHead.enters[0].contacts[0].normal.y, -1, 1e-3f); // from the foot above down to the head
}

TEST(PhysicsChildTriggers, ATriggerOnAChildFollowsTheBodyAndIgnoresItsOwnBody) {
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
    solid.setCenter({0, 0.5f, 0}); // above the ball, inside the reach
    GameObject& reach = s.scene.create("Reach", &foot);
    reach.transform().setLocalPosition({0, 0.2f, 0});
    auto& zone = reach.addComponent<BoxCollider>();
    zone.setSize({0.4f, 0.9f, 0.4f}); // clear of the ground by 5 cm
    zone.setTrigger(true);
    auto& onReach = reach.addComponent<PhysicsRecorder>();
    auto& onFoot = foot.addComponent<PhysicsRecorder>();
    auto& onBall = ball.addComponent<PhysicsRecorder>();
    s.steps(2);
    body.setVelocity({0, 0, 3});
    s.driver.advance(2);
    for (PhysicsRecorder* r : {&onReach, &onFoot})
        EXPECT_EQ(r->journal, (std::vector<std::string>{"triggerEnter Ball", "triggerExit Ball"}));
    EXPECT_EQ(onBall.journal,
              (std::vector<std::string>{"collisionEnter Ground", "triggerEnter Reach", "triggerExit Reach"}));
    EXPECT_NEAR(ball.transform().position().z, 3, 1e-3f);
    EXPECT_NEAR(body.centerOfMass().y, 0.5f, 1e-5f); // a trigger has no mass
}

TEST(PhysicsChildColliders, MassPropertiesIncludeChildrenPlacedByTheirTransforms) {
    PhysicsScene s;
    s.world.setGravity({0, 0, 0});
    GameObject& part = s.scene.create("Part");
    part.transform().setPosition({0, 1, 0});
    auto& body = part.addComponent<Rigidbody3D>();
    part.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    GameObject& child = s.scene.create("Child", &part);
    child.transform().setLocalPosition({0, -1, 0});
    child.transform().setLocalScale(Vec3(2)); // eight times the volume of the body's own box
    child.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    EXPECT_NEAR(body.centerOfMass().y, -8.0f / 9, 1e-5f);
    EXPECT_NEAR(body.worldCenterOfMass().y, 1 - 8.0f / 9, 1e-5f);
    body.setCenterOfMass({0, -0.1f, 0}); // an override still wins
    EXPECT_NEAR(body.centerOfMass().y, -0.1f, 1e-6f);
    body.resetCenterOfMass();
    EXPECT_NEAR(body.centerOfMass().y, -8.0f / 9, 1e-5f);
}

TEST(PhysicsChildColliders, AChildColliderActsAsTheSameColliderOnTheBodysOwnObject) {
    // Twins dropped spinning onto the ground: one carries the shape on its own object (centre offset,
    // capsule axis), the other on a child placed and turned to put it in the same spot. Shape, centre of
    // mass and inertia (turned with the child) must all agree for the twins to tumble alike.
    struct Case {
        const char* name;
        Quat childTurn;
        CapsuleCollider::Axis childAxis, ownAxis;
    };
    const Case cases[] = {
        {"straight below", Quat(1, 0, 0, 0), CapsuleCollider::Axis::Y, CapsuleCollider::Axis::Y},
        {"turned a quarter about z", glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)),
         CapsuleCollider::Axis::Y, CapsuleCollider::Axis::X},
        {"turned a quarter about x", glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)),
         CapsuleCollider::Axis::X, CapsuleCollider::Axis::X},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.ground();
        auto twin = [&](const std::string& name, float x, bool onChild) -> Rigidbody3D& {
            GameObject& o = s.scene.create(name);
            o.transform().setPosition({x, 2, 0});
            auto& b = o.addComponent<Rigidbody3D>();
            b.setMass(2);
            o.addComponent<BoxCollider>().setSize({0.3f, 0.2f, 0.2f});
            GameObject* holder = &o;
            if (onChild) {
                holder = &s.scene.create(name + "Arm", &o);
                holder->transform().setLocalPosition({0, -0.5f, 0});
                holder->transform().setLocalRotation(c.childTurn);
            }
            auto& cap = holder->addComponent<CapsuleCollider>();
            cap.setRadius(0.05f);
            cap.setHeight(0.8f);
            cap.setAxis(onChild ? c.childAxis : c.ownAxis);
            if (!onChild) cap.setCenter({0, -0.5f, 0});
            b.setAngularVelocity({1, 3, 0.5f});
            return b;
        };
        Rigidbody3D& own = twin("Own", 0, false);
        Rigidbody3D& child = twin("Child", 10, true);
        EXPECT_NEAR(glm::length(child.centerOfMass() - own.centerOfMass()), 0, 1e-6f);
        s.steps(40); // landed on the capsule or the box by now
        EXPECT_NEAR(glm::length(child.position() - own.position() - Vec3(10, 0, 0)), 0, 1e-3f);
        EXPECT_NEAR(glm::length(child.angularVelocity() - own.angularVelocity()), 0, 1e-2f);
        EXPECT_LT(own.position().y, 1.0f);
    }
}

TEST(PhysicsChildColliders, AChildTouchesWithItsOwnMaterial) {
    // The body's first collider is dead; only the child's bounce can send the leg back up.
    for (float bounciness : {0.0f, 0.9f}) {
        SCOPED_TRACE(bounciness);
        PhysicsScene s;
        s.ground();
        Leg leg = makeLeg(s, {0, kFromAbove, 0});
        leg.body().setAngularFactor({0, 0, 0});
        leg.shin().material.bounciness = bounciness;
        leg.shin().material.bounceCombine = PhysicsMaterial::Combine::Maximum;
        float lowest = kFromAbove, highestAfter = 0;
        for (int i = 0; i < 100; ++i) {
            s.steps(1);
            const float y = leg.upper.transform().position().y;
            lowest = std::min(lowest, y);
            if (lowest < kOnTheShin + 0.05f) highestAfter = std::max(highestAfter, y);
        }
        if (bounciness > 0)
            EXPECT_GT(highestAfter, 1.3f); // 0.9 of the 6.4 m/s landing speed climbs ~1.7 m of the 1.4 fallen
        else
            EXPECT_LT(highestAfter, kOnTheShin + 0.05f);
    }
}

TEST(PhysicsChildColliders, ABodyTakesTheStaticCollidersBelowItAndGivesThemBack) {
    PhysicsScene s;
    s.ground();
    GameObject& crate = s.scene.create("Crate");
    crate.transform().setPosition({0, 2, 0});
    GameObject& bottom = s.scene.create("CrateBottom", &crate);
    bottom.transform().setLocalPosition({0, -0.5f, 0});
    bottom.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    s.driver.advance(1);
    EXPECT_NEAR(bottom.transform().position().y, 1.5f, 1e-5f); // no body above: static where it is

    auto& body = crate.addComponent<Rigidbody3D>(); // a body with no collider of its own
    body.setAngularFactor({0, 0, 0});
    s.driver.advance(2);
    EXPECT_NEAR(crate.transform().position().y, 0.6f, 0.01f);
    EXPECT_NEAR(body.centerOfMass().y, -0.5f, 1e-5f);

    body.setEnabled(false); // static again, where the body left it
    GameObject& ball = s.ball({0, 2, 0}, 0.1f);
    s.driver.advance(2);
    EXPECT_NEAR(ball.transform().position().y, 0.2f + 0.1f, 0.01f); // on the box's top
    EXPECT_NEAR(crate.transform().position().y, 0.6f, 0.01f);
}

TEST(PhysicsChildColliders, ACollidersBodyIsTheNearestOneAboveIt) {
    PhysicsScene s;
    GameObject& ground = s.ground();
    // A hanging arm fixed in the air; its hand is a body of its own and the finger below the hand is the
    // hand's, not the arm's.
    GameObject& arm = s.scene.create("Arm");
    arm.transform().setPosition({0, 3, 0});
    auto& armBody = arm.addComponent<Rigidbody3D>();
    armBody.setKinematic(true);
    arm.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    GameObject& hand = s.scene.create("Hand", &arm);
    hand.transform().setLocalPosition({0, -1, 0});
    auto& handBody = hand.addComponent<Rigidbody3D>();
    handBody.setAngularFactor({0, 0, 0});
    hand.addComponent<SphereCollider>().setRadius(0.1f);
    GameObject& finger = s.scene.create("Finger", &hand);
    finger.transform().setLocalPosition({0, -0.3f, 0});
    finger.addComponent<BoxCollider>().setSize({0.1f, 0.1f, 0.1f});
    auto& onGround = ground.addComponent<PhysicsRecorder>();
    s.driver.advance(2);
    EXPECT_NEAR(armBody.centerOfMass().y, 0, 1e-6f);
    EXPECT_NEAR(hand.transform().position().y, 0.35f, 0.01f);
    ASSERT_EQ(onGround.enters.size(), 1u);
    EXPECT_EQ(onGround.enters[0].other, &finger);
    EXPECT_EQ(onGround.enters[0].otherBody, &handBody);
    EXPECT_NEAR(arm.transform().position().y, 3, 1e-6f);
}

namespace {

/// Two-part figures whose legs carry their shins on child objects, hopping on seeded presses; every body's
/// pose and the ground's journal after `seconds`.
std::pair<std::vector<float>, std::vector<std::string>> playSeeded(std::uint64_t seed, double seconds) {
    PhysicsScene s;
    s.scene.random().setSeed(seed);
    GameObject& ground = s.ground();
    auto& onGround = ground.addComponent<PhysicsRecorder>();
    std::vector<Rigidbody3D*> bodies;
    for (int f = 0; f < 3; ++f) {
        const float z = -2.0f + 2.0f * static_cast<float>(f);
        GameObject& torso = s.scene.create("Torso" + std::to_string(f));
        torso.transform().setPosition({0, 1.3f, z});
        auto& tb = torso.addComponent<Rigidbody3D>();
        tb.setMass(8);
        torso.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.3f});
        Leg leg = makeLeg(s, {0, 1.05f, z}, "Leg" + std::to_string(f));
        auto& j = leg.upper.addComponent<CharacterJoint3D>();
        j.setConnectedBody(&tb);
        j.setLowTwistLimit({-10, 0, 0});
        j.setHighTwistLimit({10, 0, 0});
        for (Rigidbody3D* b : {&tb, &leg.body()}) {
            b->setLinearFactor({0, 1, 1});
            b->setAngularFactor({1, 0, 0});
            b->setMaxAngularVelocity(70);
            bodies.push_back(b);
        }
    }
    pokeAtRandom(s, bodies, 5, seconds, 40, 15);
    return {posesOf(bodies), onGround.journal};
}

} // namespace

TEST(PhysicsChildColliders, FreshWorldsWithTheSameInputsAgreeToTheBit) {
    const auto [posesA, journalA] = playSeeded(11, 20);
    const auto [posesB, journalB] = playSeeded(11, 20);
    ASSERT_EQ(posesA.size(), posesB.size());
    EXPECT_EQ(std::memcmp(posesA.data(), posesB.data(), posesA.size() * sizeof(float)), 0);
    EXPECT_EQ(journalA, journalB);
    EXPECT_NE(std::find(journalA.begin(), journalA.end(), "collisionExit Leg2LowerLeg_Right_jnt"),
              journalA.end());
}
