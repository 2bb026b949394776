// Character joints: moving the twist limits swings a leg (the kick), limits survive the game's
// read–change–write, swing limits hold, and a joint without a connected body hangs from the world.
#include "platform/physics3d/CharacterJoint3D.h"

#include "platform/physics3d/Physics.h"
#include "platform/physics3d/PhysicsTestScene.h"

#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

namespace {

/// Tweens a joint's twist range linearly in fixed updates, as the game's kick does: it reads each limit,
/// replaces the angle and writes it back.
class TwistTween : public Component {
public:
    CharacterJoint3D* joint = nullptr;
    float fromLow = -5, fromHigh = 5, toLow = 98, toHigh = 100;
    float duration = 0.35f; // s
    float elapsed = -1;     // < 0: not started
    void fixedUpdate() override {
        if (elapsed < 0) return;
        elapsed += time().fixedDeltaTime();
        const float k = clamp01(elapsed / duration);
        SoftJointLimit lo = joint->lowTwistLimit();
        lo.limit = lerp(fromLow, toLow, k);
        joint->setLowTwistLimit(lo);
        SoftJointLimit hi = joint->highTwistLimit();
        hi.limit = lerp(fromHigh, toHigh, k);
        joint->setHighTwistLimit(hi);
    }
};

struct Leg {
    GameObject* torso;
    GameObject* leg;
    CharacterJoint3D* joint;
    TwistTween* tween;
};

/// A kinematic torso and a 3 kg leg hanging from the hip at its object's origin.
Leg makeLeg(PhysicsScene& s, float erp) {
    GameObject& torso = s.scene.create("Torso");
    torso.transform().setPosition({0, 0.95f, 0});
    auto& tb = torso.addComponent<Rigidbody3D>();
    tb.setKinematic(true);
    torso.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.3f});

    GameObject& leg = s.scene.create("UpperLeg");
    leg.transform().setPosition({0.13f, 0.7f, 0});
    auto& lb = leg.addComponent<Rigidbody3D>();
    lb.setMass(3);
    lb.setAngularDamping(0.3f);
    lb.setMaxAngularVelocity(70);
    auto& cap = leg.addComponent<CapsuleCollider>();
    cap.setRadius(0.08f);
    cap.setHeight(0.46f);
    cap.setCenter({0, -0.23f, 0});
    auto& j = leg.addComponent<CharacterJoint3D>();
    j.setConnectedBody(&tb);
    j.setAxis({1, 0, 0});
    j.setLowTwistLimit({-5, 0.3f, 2});
    j.setHighTwistLimit({5, 0.3f, 2});
    j.setSwing1Limit({5, 0, 0});
    j.setSwing2Limit({5, 0, 0});
    j.setTwistLimitErp(erp);
    auto& tween = leg.addComponent<TwistTween>();
    tween.joint = &j;
    return {&torso, &leg, &j, &tween};
}

/// Seconds from the start of the tween until the twist first reaches `angle`, or -1.
float timeToReach(float erp, float angle) {
    PhysicsScene s;
    Leg leg = makeLeg(s, erp);
    s.driver.advance(0.5);
    EXPECT_NEAR(leg.joint->twistAngle(), 0, 5.5f);
    leg.tween->elapsed = 0;
    const long start = s.world.stepCount();
    while (s.world.stepCount() - start < 100) {
        s.steps(1);
        if (leg.joint->twistAngle() >= angle) return static_cast<float>(s.world.stepCount() - start) * 0.02f;
    }
    return -1;
}

} // namespace

TEST(PhysicsJoint, MovingTheTwistLimitsSwingsTheLegToTheNewRange) {
    PhysicsScene s;
    Leg leg = makeLeg(s, 0.8f);
    s.driver.advance(0.5);
    leg.tween->elapsed = 0;
    s.driver.advance(1);
    EXPECT_GE(leg.joint->twistAngle(), 97.5f);
    EXPECT_LE(leg.joint->twistAngle(), 100.5f);
    // Positive twist about +x turns the hanging leg (down, −y) forward and up towards −z.
    const Vec3 along = leg.leg->transform().rotation() * Vec3(0, -1, 0);
    EXPECT_LT(along.z, -0.95f);
    EXPECT_GT(along.y, 0.05f);
    // The hip stays together.
    EXPECT_NEAR(glm::length(leg.leg->transform().position() - Vec3(0.13f, 0.7f, 0)), 0, 0.01f);
    // The game changed only the angles: bounciness and contact distance are what they were.
    EXPECT_EQ(leg.joint->lowTwistLimit(), (SoftJointLimit{98, 0.3f, 2}));
    EXPECT_EQ(leg.joint->highTwistLimit(), (SoftJointLimit{100, 0.3f, 2}));
}

TEST(PhysicsJoint, AKickReachesNinetySevenDegreesInAboutOneTween) {
    // 0.35 s tween to 98/100: with the raised stop ERP the leg keeps up; at the solver's 0.2 it lags.
    const float fast = timeToReach(0.8f, 97);
    EXPECT_GT(fast, 0.3f);
    EXPECT_LE(fast, 0.44f);
    const float slow = timeToReach(0.2f, 97);
    EXPECT_GT(slow, fast + 0.1f);
}

TEST(PhysicsJoint, SwingLimitsHoldAgainstAPush) {
    PhysicsScene s;
    Leg leg = makeLeg(s, 0.8f);
    s.driver.advance(0.3);
    Rigidbody3D& body = bodyOf(*leg.leg);
    for (int i = 0; i < 25; ++i) {
        body.addTorque({0, 0, 40}, ForceMode::Force); // sideways, out of the kicking plane
        s.steps(1);
        EXPECT_LE(std::abs(leg.joint->swing2Angle()), 8.0f);
        EXPECT_LE(std::abs(leg.joint->twistAngle()), 8.0f);
    }
}

TEST(PhysicsJoint, WithoutAConnectedBodyTheLimbHangsFromTheWorld) {
    PhysicsScene s;
    GameObject& arm = s.scene.create("Arm");
    arm.transform().setPosition({0, 2, 0});
    auto& body = arm.addComponent<Rigidbody3D>();
    auto& cap = arm.addComponent<CapsuleCollider>();
    cap.setRadius(0.06f);
    cap.setHeight(0.55f);
    cap.setCenter({0, 0, 0.3f});
    cap.setAxis(CapsuleCollider::Axis::Z);
    auto& j = arm.addComponent<CharacterJoint3D>();
    j.setLowTwistLimit({-90, 0, 0});
    j.setHighTwistLimit({90, 0, 0});
    ASSERT_TRUE(j.isBuilt());
    s.driver.advance(2);
    // It swings down about the shoulder (twist about x) and the shoulder stays where it was.
    EXPECT_NEAR(glm::length(arm.transform().position() - Vec3(0, 2, 0)), 0, 0.01f);
    EXPECT_LT(body.worldCenterOfMass().y, 1.85f);
    EXPECT_GT(j.twistAngle(), 45.0f);
}

TEST(PhysicsJoint, AJointWaitsForItsConnectedBodyAndLetsGoWhenItIsDestroyed) {
    PhysicsScene s;
    GameObject& torso = s.scene.create("Torso");
    torso.transform().setPosition({0, 1, 0});
    GameObject& head = s.scene.create("Head");
    head.transform().setPosition({0, 1.4f, 0});
    auto& hb = head.addComponent<Rigidbody3D>();
    head.addComponent<SphereCollider>().setRadius(0.17f);
    auto& neck = head.addComponent<CharacterJoint3D>();
    neck.setAnchor({0, -0.17f, 0});
    auto& tb = torso.addComponent<Rigidbody3D>();
    tb.setKinematic(true);
    torso.setActive(false);
    neck.setConnectedBody(&tb);
    EXPECT_FALSE(neck.isBuilt()); // the torso is not in the world yet
    torso.setActive(true);
    torso.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.3f});
    EXPECT_TRUE(neck.isBuilt());
    s.driver.advance(1);
    EXPECT_NEAR(head.transform().position().y, 1.4f, 0.02f); // held up by the neck

    s.scene.destroy(torso);
    s.driver.frames(1);
    EXPECT_FALSE(neck.isBuilt());
    EXPECT_EQ(neck.connectedBody(), nullptr);
    s.driver.advance(0.5);
    EXPECT_LT(hb.position().y, 1.0f); // falls freely
}
