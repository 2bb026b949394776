// The world: material combining and the bounce threshold, the layer matrix, raycasts and determinism.
#include "platform/physics3d/PhysicsWorld3D.h"

#include "platform/physics3d/Physics.h"
#include "platform/physics3d/PhysicsTestScene.h"
#include "platform/random/Random.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

namespace {

/// Drops a ball (r 0.2 m) from `drop` m above a plane and returns the height of its first bounce over the
/// drop height (bottom of the ball measured).
float bounceRatio(float ballBounciness, float groundBounciness, float drop = 2,
                  PhysicsMaterial::Combine ballCombine = PhysicsMaterial::Combine::Average) {
    PhysicsScene s;
    s.ground(groundBounciness);
    GameObject& ball = s.ball({0, drop + 0.2f, 0});
    componentOf<SphereCollider>(ball).material.bounciness = ballBounciness;
    componentOf<SphereCollider>(ball).material.bounceCombine = ballCombine;
    Rigidbody3D& body = bodyOf(ball);
    bool rising = false;
    float apex = 0;
    for (int i = 0; i < 400; ++i) {
        s.steps(1);
        const float vy = body.velocity().y;
        if (!rising && vy > 0.05f) rising = true;
        if (rising) {
            apex = std::max(apex, ball.transform().position().y - 0.2f);
            if (vy < 0) break;
        }
    }
    return apex / drop;
}

} // namespace

struct BounceCase {
    const char* name;
    float ball, ground, drop;
    float low, high; // expected bounce height over drop height
    PhysicsMaterial::Combine combine = PhysicsMaterial::Combine::Average; // the ball's
};

class PhysicsBounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(PhysicsBounce, BouncinessIsAveragedAndNeedsTwoMetresPerSecond) {
    const BounceCase& c = GetParam();
    const float r = bounceRatio(c.ball, c.ground, c.drop, c.combine);
    EXPECT_GE(r, c.low) << c.name;
    EXPECT_LE(r, c.high) << c.name;
}

// Height ratio is about the square of the combined bounciness: (0.9 + 0) / 2 = 0.45 gives ~0.2; a product
// would give 0. A 0.1 m drop meets the ground at 1.4 m/s, under the threshold: no bounce at all.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBounce,
    ::testing::Values(
        BounceCase{"BallOnDeadGround", 0.9f, 0, 2, 0.16f, 0.25f},
        BounceCase{"BothLively", 0.9f, 0.9f, 2, 0.70f, 0.86f}, BounceCase{"DeadBall", 0, 0, 2, 0, 0.01f},
        BounceCase{"BelowTheThreshold", 1, 1, 0.1f, 0, 0.01f},
        BounceCase{"JustAboveTheThreshold", 1, 1, 0.3f, 0.6f, 1.1f},
        // A ball that asks for the larger value bounces on dead ground
        // as if both were lively; one that asks for the smaller is dead.
        BounceCase{"MaximumBallOnDeadGround", 0.9f, 0, 2, 0.70f, 0.86f, PhysicsMaterial::Combine::Maximum},
        BounceCase{"MinimumBallOnDeadGround", 0.9f, 0, 2, 0, 0.01f, PhysicsMaterial::Combine::Minimum},
        BounceCase{"MultiplyLively", 0.9f, 0.9f, 2, 0.55f, 0.72f, PhysicsMaterial::Combine::Multiply}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PhysicsMaterial, BouncinessChangedAtRunTimeTakesEffectAtTheNextContact) {
    PhysicsScene s;
    s.ground();
    GameObject& ball = s.ball({0, 2.2f, 0});
    auto& sphere = componentOf<SphereCollider>(ball);
    Rigidbody3D& body = bodyOf(ball);
    s.driver.advance(2);
    ASSERT_LT(glm::length(body.velocity()), 0.05f); // landed dead
    body.setPosition({0, 2.2f, 0});
    for (int i = 0; i < 40; ++i) {
        sphere.material.bounciness = 0.9f; // the game sets it every frame
        s.driver.frames(1);
    }
    float apex = 0;
    bool rising = false;
    for (int i = 0; i < 200; ++i) {
        sphere.material.bounciness = 1.0f;
        s.steps(1);
        rising = rising || body.velocity().y > 0.05f;
        if (rising) apex = std::max(apex, ball.transform().position().y - 0.2f);
    }
    // (1 + 0) / 2 = 0.5: about a quarter of the 2 m drop.
    EXPECT_GT(apex, 0.35f);
    EXPECT_LT(apex, 0.65f);
}

TEST(PhysicsMaterial, FrictionIsAveragedSoAnIcyBallSlidesFurther) {
    auto slide = [](float friction) {
        PhysicsScene s;
        GameObject& g = s.ground();
        componentOf<PlaneCollider>(g).material.friction = 0;
        GameObject& box = s.scene.create("Crate");
        box.transform().setPosition({0, 0.25f, 0});
        auto& b = box.addComponent<Rigidbody3D>();
        auto& c = box.addComponent<BoxCollider>();
        c.setSize(Vec3(0.5f));
        c.material.friction = friction;
        s.steps(5);
        b.setVelocity({4, 0, 0});
        s.driver.advance(4);
        return box.transform().position().x;
    };
    // Average with the frictionless ground: 0.4 against a product's 0 (which would slide for ever).
    const float grippy = slide(0.8f);
    EXPECT_GT(grippy, 1.0f);
    EXPECT_LT(grippy, 3.0f); // v²/(2·μ·g) = 16/(2·0.4·9.81) ≈ 2.0 m
    EXPECT_GT(slide(0.2f), 3.0f);
}

struct LayerCase {
    int groundLayer;
    bool ballLands;
};

class PhysicsLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(PhysicsLayers, ABallThatReactsOnlyToLayers26To29) {
    PhysicsScene s;
    constexpr int kBallLayer = 9;
    for (int layer = 0; layer < PhysicsWorld3D::kLayerCount; ++layer)
        s.world.setLayerCollision(kBallLayer, layer, layer >= 26 && layer <= 29);
    s.ground(0, GetParam().groundLayer);
    GameObject& ball = s.ball({0, 1, 0});
    ball.layer = kBallLayer;
    s.driver.advance(1.5);
    const float y = ball.transform().position().y;
    if (GetParam().ballLands)
        EXPECT_NEAR(y, 0.2f, 0.01f);
    else
        EXPECT_LT(y, -2.0f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsLayers,
                         ::testing::Values(LayerCase{0, false}, LayerCase{25, false}, LayerCase{26, true},
                                           LayerCase{29, true}, LayerCase{30, false}, LayerCase{31, false}));

TEST(PhysicsLayers, MatrixChangesAndLayerChangesApplyToObjectsAlreadyInTheWorld) {
    PhysicsScene s;
    GameObject& g = s.ground(0, 4);
    GameObject& ball = s.ball({0, 0.2f, 0});
    ball.layer = 31; // the top bit of the mask
    s.driver.advance(0.5);
    ASSERT_NEAR(ball.transform().position().y, 0.2f, 0.01f);
    EXPECT_TRUE(s.world.layersCollide(31, 4));
    s.world.setLayerCollision(4, 31, false);
    EXPECT_FALSE(s.world.layersCollide(31, 4));
    s.driver.advance(0.5);
    EXPECT_LT(ball.transform().position().y, 0.0f); // drops through
    bodyOf(ball).setPosition({0, 0.3f, 0});
    bodyOf(ball).setVelocity({0, 0, 0});
    g.layer = 5; // moving the ground to another layer is picked up at the next step
    s.driver.advance(0.5);
    EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.01f);
}

TEST(PhysicsRaycast, FindsTheNearestColliderOnTheAskedLayers) {
    PhysicsScene s;
    s.ground();
    GameObject& box = s.staticBox("Crossbar", {0, 2, 0}, {1, 0.2f, 1});
    box.layer = 27;
    s.staticBox("Sensor", {0, 3, 0}, {1, 0.2f, 1}, true);
    auto hit = s.world.raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &box); // the trigger above it is skipped
    EXPECT_NEAR(hit->distance, 2.9f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    hit = s.world.raycast({0, 5, 0}, {0, -1, 0}, 10, ~(1u << 27));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name, "Ground");
    EXPECT_NEAR(hit->point.y, 0, 1e-4f);
    EXPECT_EQ(hit->body, nullptr);
    hit = s.world.raycast({0, 5, 0}, {0, -1, 0}, 10, ~0u, true);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name, "Sensor");
    EXPECT_FALSE(s.world.raycast({0, 5, 0}, {0, 1, 0}, 10).has_value());
}

namespace {

/// Four jointed two-part figures, a ball and goal posts, with seeded random presses; returns every body's
/// pose after `seconds` of play.
std::vector<float> playSeeded(std::uint64_t seed, double seconds) {
    PhysicsScene s;
    s.scene.random().setSeed(seed);
    s.ground();
    s.staticBox("PostLeft", {-3, 1, 8}, {0.2f, 2, 0.2f});
    s.staticBox("PostRight", {3, 1, 8}, {0.2f, 2, 0.2f});
    GameObject& ball = s.ball({0, 2, 0});
    componentOf<SphereCollider>(ball).material.bounciness = 0.9f;
    bodyOf(ball).setMaxAngularVelocity(25);
    std::vector<Rigidbody3D*> bodies{&bodyOf(ball)};
    for (int f = 0; f < 4; ++f) {
        const float z = -3.0f + 2.0f * static_cast<float>(f);
        GameObject& torso = s.scene.create("Torso");
        torso.transform().setPosition({0, 1, z});
        auto& tb = torso.addComponent<Rigidbody3D>();
        tb.setMass(8);
        torso.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.3f});
        GameObject& leg = s.scene.create("Leg");
        leg.transform().setPosition({0, 0.75f, z});
        auto& lb = leg.addComponent<Rigidbody3D>();
        lb.setMass(6);
        auto& cap = leg.addComponent<CapsuleCollider>();
        cap.setRadius(0.1f);
        cap.setHeight(0.5f);
        cap.setCenter({0, -0.25f, 0});
        auto& j = leg.addComponent<CharacterJoint3D>();
        j.setConnectedBody(&tb);
        j.setLowTwistLimit({-10, 0, 0});
        j.setHighTwistLimit({10, 0, 0});
        for (Rigidbody3D* b : {&tb, &lb}) {
            b->setLinearFactor({0, 1, 1});
            b->setAngularFactor({1, 0, 0});
            b->setMaxAngularVelocity(70);
            bodies.push_back(b);
        }
    }
    pokeAtRandom(s, bodies, 9, seconds, 300, 100);
    return posesOf(bodies);
}

} // namespace

TEST(PhysicsDeterminism, TwoFreshWorldsWithTheSameInputsAgreeToTheBitAfterAMinute) {
    const std::vector<float> a = playSeeded(7, 60);
    const std::vector<float> b = playSeeded(7, 60);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // And the inputs matter: another seed plays out differently.
    const std::vector<float> c = playSeeded(8, 60);
    EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(float)), 0);
}

TEST(PhysicsScale, AScaleSetAtRunTimeResizesTheShapesAtTheNextStepAndKeepsTheBodyMoving) {
    test::PhysicsScene p;
    p.ground();
    GameObject& ball = p.ball({0, 0.2f, 0});
    GameObject& wall = p.staticBox("Wall", {0, 0.5f, -5}, {2, 1, 0.2f});
    p.driver.advance(1);
    EXPECT_NEAR(ball.transform().position().y, 0.2f, 0.01f);

    ball.transform().setLocalScale(Vec3(2)); // a sphere of 0.4 m now
    ball.getComponent<Rigidbody3D>()->setVelocity({0, 0, 1});
    p.driver.frames(1);
    EXPECT_GT(ball.getComponent<Rigidbody3D>()->velocity().z, 0.5f) << "a rebuilt body keeps its speed";
    p.driver.advance(1);
    EXPECT_NEAR(ball.transform().position().y, 0.4f, 0.01f) << "it stands on the larger sphere";

    // A static shape follows its parent's scale the same way.
    GameObject& holder = p.scene.create("Holder");
    holder.transform().setPosition({0, 0.5f, -5});
    wall.setParent(&holder, true);
    holder.transform().setLocalScale({1, 1, 20}); // the wall 4 m thick, from z = -7 to -3
    GameObject& dropped = p.ball({0, 3, -3.5f}, 0.2f, 1.25f, "Dropped");
    p.driver.advance(1.5);
    EXPECT_GT(dropped.transform().position().y, 1.1f) << "it lands on the thickened wall";
}

TEST(PhysicsPoses, MovingOrTurningAnObjectAboveABodyOrAStaticMovesItAtTheNextStep) {
    test::PhysicsScene p;
    p.ground();
    GameObject& carrier = p.scene.create("Carrier");
    GameObject& box = p.staticBox("Box", {0, 2, 0}, {1, 0.2f, 1});
    GameObject& ball = p.ball({0, 0.2f, 3});
    box.setParent(&carrier, true);
    ball.setParent(&carrier, true);
    p.driver.advance(0.5); // the world has written and seen both poses

    carrier.transform().setLocalPosition({5, 0, 0}); // only the parent changes
    p.driver.advance(0.05);
    EXPECT_NEAR(ball.transform().position().x, 5, 0.01f) << "the body went with its parent";
    EXPECT_NEAR(ball.getComponent<Rigidbody3D>()->position().x, 5, 0.01f);
    auto hit = p.world.raycast({5, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &box) << "the static went with its parent";
    EXPECT_FALSE(p.world.raycast({0, 5, 0}, {0, -1, 0}, 4).has_value());

    carrier.transform().setLocalEulerAngles({0, 90, 0}); // the ball, 3 m along z, swings round to +x
    p.driver.advance(0.05);
    EXPECT_NEAR(ball.transform().position().x, 8, 0.02f);
    EXPECT_NEAR(ball.transform().position().z, 0, 0.02f);
}
