// The authored rig on the real arena, driven headless: figures stand, hop, swing their legs and get up.
#include "support/MatchSceneFixture.h"
#include "match/CheckOnGorund.h"
#include "match/MainScript.h"
#include "match/ballStart.h"
#include "platform/physics3d/CharacterJoint3D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using namespace wb;
using ArenaFixture = wb::testing::MatchSceneFixture;

namespace {
const char* const kFigures[] = {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"};
}

TEST_F(ArenaFixture, FiguresLeftAloneComeToRestLeaningTowardsTheGoalTheyAttack) {
    // The arms drop from their build pose (pointing ahead) to hanging and the figures rock on their forward
    // centre of mass before they come to rest, a little bent towards the goal they attack (Blue's heads
    // towards +z, Red's towards -z).
    float rocking = 0;
    std::map<std::string, std::pair<float, float>> resting; // lowest and highest lean in the last 10 s
    for (int i = 0; i < 30 * 10; ++i) {
        driver.advance(0.1);
        for (const char* n : kFigures) {
            const float ahead = n[0] == 'B' ? lean(n) : -lean(n);
            rocking = std::max(rocking, std::abs(ahead));
            if (i < 200) continue;
            auto [it, fresh] = resting.try_emplace(n, ahead, ahead);
            it->second = {std::min(it->second.first, ahead), std::max(it->second.second, ahead)};
        }
    }
    EXPECT_LT(rocking, 25.0f) << "degrees of the widest rock";
    for (const char* n : kFigures) {
        const auto [low, high] = resting[n];
        EXPECT_GT(low, 6.0f) << n << " leans ahead";
        EXPECT_LT(high, 15.0f) << n << " leans only a little";
        EXPECT_LT(high - low, 0.5f) << n << " is at rest";
        EXPECT_NEAR(object(n).transform().position().y, 0.36f, 0.03f) << n << " still stands on its feet";
    }
    EXPECT_EQ(physicsFaults(), 0);
}

TEST_F(ArenaFixture, APressHopsAndSwingsTheKickingLegAndAReleaseSwingsItBack) {
    driver.advance(1);
    for (const char* n : kFigures) {
        auto& pc = player(n);
        const std::string hip = std::string(n) + (n[0] == 'B' ? "UpperLeg_Right_jnt" : "UpperLeg_Left_jnt");
        auto* leg = object(hip.c_str()).getComponent<CharacterJoint3D>();
        ASSERT_EQ(pc.shooterLeg, &object(hip.c_str()));
        const float startY = object(n).transform().position().y;
        pc.KickHold();
        EXPECT_TRUE(pc.jumpOnCD);
        float apex = 0, swing = 0;
        for (int f = 0; f < 27; ++f) { // 0.45 s
            driver.frames(1);
            apex = std::max(apex, object(n).transform().position().y - startY);
            swing = std::max(swing, leg->twistAngle());
            if (f == 7) {
                EXPECT_FALSE(pc.jumpOnCD) << n << ": the cooldown lasts 0.1 s";
            }
        }
        EXPECT_GT(apex, 0.12f) << n << " hops";
        EXPECT_LT(apex, 0.8f) << n << " only hops";
        EXPECT_GT(swing, 90.0f) << n << " swings its leg up";
        pc.KickRelease();
        driver.advance(0.6);
        EXPECT_NEAR(leg->twistAngle(), 0.0f, 12.0f) << n << " swings it back (the limits are -5/5)";
        driver.advance(4); // settle before the next figure
    }
    EXPECT_EQ(physicsFaults(), 0);
}

TEST_F(ArenaFixture, AFigureKnockedFlatByAHeaderLiesThroughTheStunAndGetsUpWhilePressing) {
    driver.advance(0.5);
    auto& pc = player("BluePlayer2");
    pc.yikilFunc(); // a fast ball to the head
    float deepest = 0;
    for (int i = 0; i < 15; ++i) {
        driver.advance(0.1);
        deepest = std::min(deepest, lean("BluePlayer2"));
    }
    EXPECT_LT(deepest, -70.0f) << "thrown on its back";
    EXPECT_LT(lean("BluePlayer2"), -35.0f) << "and still down";
    EXPECT_TRUE(pc.isStunnedKafaPunch);
    // Pressing as a player would: a stunned figure neither hops nor swings; once the stun is over the
    // restoring torque and the hops bring it up.
    float worstAfter = 0;
    for (int press = 0; press < 8; ++press) {
        pc.KickHold();
        driver.advance(0.15);
        pc.KickRelease();
        driver.advance(0.5);
        if (press >= 6) worstAfter = std::max(worstAfter, std::abs(lean("BluePlayer2")));
    }
    EXPECT_FALSE(pc.isStunnedKafaPunch);
    EXPECT_LT(worstAfter, 45.0f) << "up again within about five seconds of the header";
    driver.advance(4);
    EXPECT_LT(std::abs(lean("BluePlayer2")), 15.0f);
    EXPECT_EQ(physicsFaults(), 0);
}

TEST_F(ArenaFixture, AHeldPressKicksABallInReachAhead) {
    driver.advance(1);
    // A ball at rest on the grass half a metre ahead of each striker, one at a time.
    for (const char* n : {"BluePlayer2", "RedPlayer2"}) {
        auto& pc = player(n);
        const float ahead = n[0] == 'B' ? 1.0f : -1.0f; // towards the goal it attacks
        auto* ball = object("SoccerBall").getComponent<Rigidbody3D>();
        const float z = object(n).transform().position().z;
        ball->setPosition({0, 0.217f, z + 0.5f * ahead}); // resting on the grass
        ball->setVelocity({0, 0, 0});
        float fastest = 0;
        pc.KickHold();
        for (int f = 0; f < 60; ++f) {
            if (f == 20) pc.KickRelease();
            driver.frames(1);
            fastest = std::max(fastest, ball->velocity().z * ahead);
        }
        EXPECT_GT(fastest, 8.0f) << n << ": m/s towards the goal it attacks, past the midfield minimum";
        EXPECT_GT(object("SoccerBall").transform().position().z * ahead, z * ahead + 3)
            << n << ": on its way";
        driver.advance(3); // the figure settles before the next one
    }
}

/// Presses a figure's button on a fixed rhythm: held for `hold` s every `period` s.
struct Rhythm {
    float period, hold, phase;
    bool heldAt(double t) const {
        const double u = std::fmod(t + phase, period);
        return u < hold;
    }
};

TEST_F(ArenaFixture, SandboxAStrikerKicksAPlacedBallIntoTheGoal) {
    // Red's figures leave the pitch; Blue's striker kicks a ball dropped in front of it, then keeps hopping
    // after it until it is in the goal.
    object("RedPlayer1").setActive(false);
    object("RedPlayer2").setActive(false);
    driver.advance(1);
    object("SoccerBall").getComponent<ballStart>()->goalEnable =
        true; // as at a match start: the ball may score
    auto& striker = player("BluePlayer2");
    auto* main = object("MainObj").getComponent<MainScript>();
    auto* ball = object("SoccerBall").getComponent<Rigidbody3D>();
    ball->setPosition({0, 1.0f, -2.4f});
    ball->setVelocity({0, 0, 0});
    const Rhythm rhythm{0.65f, 0.35f, 0};
    bool held = false, scored = false;
    for (int f = 0; f < 60 * 30 && !scored; ++f) {
        const bool want = rhythm.heldAt(f / 60.0);
        if (want && !held) striker.KickHold();
        if (!want && held) striker.KickRelease();
        held = want;
        driver.frames(1);
        scored = !main->canGoal; // the goal trigger closes the goal window as it starts the goal
    }
    EXPECT_TRUE(scored) << "ball ended at z " << object("SoccerBall").transform().position().z;
    EXPECT_GT(object("SoccerBall").transform().position().z, 9.74f);
    EXPECT_EQ(physicsFaults(), 0);
}

TEST_F(ArenaFixture, TheSamePressesGiveTheSamePositionsAfterAMinute) {
    auto play = [](Scene& s) {
        HeadlessDriver d(s);
        const char* names[] = {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"};
        const Rhythm rhythms[] = {
            {0.9f, 0.2f, 0}, {0.65f, 0.35f, 0.1f}, {1.1f, 0.25f, 0.3f}, {0.7f, 0.3f, 0.5f}};
        bool held[4] = {};
        s.find("SoccerBall")->getComponent<Rigidbody3D>()->setPosition({0, 3, 0.3f});
        for (int f = 0; f < 60 * 60; ++f) {
            for (int i = 0; i < 4; ++i) {
                const bool want = rhythms[i].heldAt(f / 60.0);
                auto* pc = s.find(names[i])->getComponent<PlayerController2>();
                if (want && !held[i]) pc->KickHold();
                if (!want && held[i]) pc->KickRelease();
                held[i] = want;
            }
            d.frames(1);
        }
        std::vector<Vec3> poses;
        for (const auto& o : s.objects())
            if (o->getComponent<Rigidbody3D>()) poses.push_back(o->transform().position());
        return poses;
    };
    std::string error;
    auto assets = std::make_shared<content::SceneAssets>(*content::SceneAssets::load(error));
    Scene other;
    other.random().setSeed(1);
    other.load(content::matchSceneBuilder(assets));
    const auto a = play(scene);
    const auto b = play(other);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]) << "body " << i;
    EXPECT_EQ(physicsFaults(), 0);
}

TEST_F(ArenaFixture, EveryPartOfAFigureCarriesItsTagASensorAndTheSkinWearsTheUniform) {
    struct Case {
        const char* figure;
        const char* tag;
        const char* kickingShin;
        const char* uniform; // the side's own uniform 0
    };
    const Case cases[] = {{"BluePlayer1", "player1_1", "BluePlayer1LowerLeg_Right_jnt", "Blue_forma0"},
                          {"BluePlayer2", "player1_2", "BluePlayer2LowerLeg_Right_jnt", "Blue_forma0"},
                          {"RedPlayer1", "player2_1", "RedPlayer1LowerLeg_Left_jnt", "Red_forma1"},
                          {"RedPlayer2", "player2_2", "RedPlayer2LowerLeg_Left_jnt", "Red_forma1"}};
    for (const Case& c : cases) {
        GameObject& root = object(c.figure);
        auto& pc = player(c.figure);
        ASSERT_GE(pc.physicsParts_.size(), 2u);
        EXPECT_EQ(pc.physicsParts_[1]->name, "Head_jnt");
        EXPECT_TRUE(object(c.kickingShin).transform().isChildOf(pc.shooterLeg->transform()))
            << "the kicking shin hangs on the swinging hip";
        int sensors = 0;
        std::vector<Transform*> stack{&root.transform()};
        while (!stack.empty()) {
            GameObject& o = stack.back()->gameObject();
            stack.pop_back();
            for (Transform* t : o.transform().children())
                stack.push_back(t);
            if (!o.getComponent<Collider3D>()) continue;
            EXPECT_EQ(o.tag, c.tag) << o.name;
            EXPECT_NE(o.getComponent<CheckOnGorund>(), nullptr) << o.name;
            ++sensors;
        }
        EXPECT_GE(sensors, 9) << c.figure << ": torso, chest, head, two arms, two thighs and two shins";
        auto* look = root.child("Base_mesh")->getComponent<MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->material.mainTexture, c.uniform);
    }
}

TEST(MatchWorld, SolvesWithTheRigsAuthoredSolverSettings) {
    std::string error;
    auto assets = std::make_shared<content::SceneAssets>(*content::SceneAssets::load(error));
    assets->rig.solverIterations = 7;
    assets->rig.solverResidual = 0.5f;
    assets->rig.solverBatch = 1;
    Scene s;
    s.load(content::matchSceneBuilder(assets));
    const PhysicsWorld3D& world = *s.system<PhysicsWorld3D>();
    EXPECT_EQ(world.solverIterations(), 7);
    EXPECT_FLOAT_EQ(world.solverResidual(), 0.5f);
    EXPECT_EQ(world.solverBatch(), 1);
}
