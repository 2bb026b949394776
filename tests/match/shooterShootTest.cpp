// The shooter pads: the ball "Top" hitting a ready pad is thrown up and away from the pad's wall with a
// four-fold bang, the pad shows red and is deaf for 1 s; anything else never sets it off, not even its sound.
#include "match/shooterShoot.h"

#include "players/FlatFigureRig.h"

#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

namespace {

struct PadScene : FlatScene {
    PadScene() : FlatScene(PhysicsWorld2D::Settings{.gravity = {0, 0}}) {}

    shooterShoot& pad(const char* name, float x) {
        GameObject& o = scene.create(name);
        o.transform().setLocalPosition({x, 0, 0});
        o.addComponent<BoxCollider2D>().setSize({1.4f, 0.3f});
        auto& p = o.addComponent<shooterShoot>();
        GameObject& face = scene.create(shooterShoot::kSpriteChild, &o);
        face.addComponent<MeshRenderer>();
        face.addComponent<SpriteRenderer>().sprite = "shooterPad";
        return p;
    }
    static const Color& tint(const shooterShoot& p) {
        return p.gameObject().child(shooterShoot::kSpriteChild)->getComponent<SpriteRenderer>()->color;
    }
    /// A ball dropped onto the pad from just above, moving down at 2 m/s.
    Rigidbody2D& drop(const char* name, float x, float mass = 1) {
        auto& b = *ball(name, {x, 0.6f}, 0.3f, mass).getComponent<Rigidbody2D>();
        b.setVelocity({0, -2});
        return b;
    }
};

} // namespace

TEST(shooterShoot, TheBallHittingAReadyPadIsThrownAndThePadRearmsAfterOneSecond) {
    struct Case {
        const char* pad;
        float throwX; // m/s across: 260 N × 0.02 s / 1 kg, towards +x for the left pad only
    } cases[] = {{"shooterLeft", 5.2f}, {"shooterRight", -5.2f}, {"anyPad", -5.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad);
        PadScene s;
        shooterShoot& pad = s.pad(c.pad, 0);
        s.driver.frames(1);
        EXPECT_TRUE(pad.canShoot);
        EXPECT_EQ(PadScene::tint(pad), (Color{1, 1, 1, 1}));

        Rigidbody2D& ball = s.drop("Top", 0);
        while (s.fx.padThrows == 0 && s.world.stepCount() < 100)
            s.steps(1);
        ASSERT_EQ(s.fx.padThrows, 4); // one loud bang: four one-shots at once
        EXPECT_FALSE(pad.canShoot);
        EXPECT_EQ(PadScene::tint(pad), (Color{1, 0, 0, 1}));
        s.steps(1); // the force acts in the next step
        EXPECT_NEAR(ball.velocity().x, c.throwX, 0.05f);
        EXPECT_GT(ball.velocity().y, 5); // 350 N × 0.02 s / 1 kg up, less what the bounce took

        s.driver.advanceGameTime(0.95);
        EXPECT_FALSE(pad.canShoot);
        EXPECT_EQ(PadScene::tint(pad), (Color{1, 0, 0, 1}));
        s.driver.advanceGameTime(0.1);
        EXPECT_TRUE(pad.canShoot);
        EXPECT_EQ(PadScene::tint(pad), (Color{1, 1, 1, 1}));
    }
}

TEST(shooterShoot, ASecondHitWithinTheSecondDoesNothingNotEvenASound) {
    PadScene s;
    shooterShoot& pad = s.pad("shooterLeft", 0);
    s.driver.frames(1);
    Collision2D hit;
    GameObject& ball = s.ball("Top", {5, 5});
    hit.other = &ball;
    hit.otherBody = ball.getComponent<Rigidbody2D>();
    pad.onCollisionEnter2D(hit);
    EXPECT_EQ(s.fx.padThrows, 4);
    s.driver.advanceGameTime(0.5);
    ball.getComponent<Rigidbody2D>()->setVelocity({0, 0});
    pad.onCollisionEnter2D(hit);
    s.steps(1);
    EXPECT_EQ(s.fx.padThrows, 4);
    EXPECT_EQ(ball.getComponent<Rigidbody2D>()->velocity(), Vec2(0));
    s.driver.advanceGameTime(0.55);
    pad.onCollisionEnter2D(hit); // re-armed
    EXPECT_EQ(s.fx.padThrows, 8);
}

TEST(shooterShoot, OnlyAnObjectNamedTopSetsItOff) {
    for (const char* name : {"SoccerBall", "top", "Top ", "RedPlayer1"}) {
        SCOPED_TRACE(name);
        PadScene s;
        shooterShoot& pad = s.pad("shooterLeft", 0);
        Rigidbody2D& other = s.drop(name, 0);
        s.driver.advance(0.5);
        EXPECT_EQ(s.fx.padThrows, 0);
        EXPECT_TRUE(pad.canShoot);
        EXPECT_EQ(PadScene::tint(pad), (Color{1, 1, 1, 1}));
        EXPECT_LT(other.velocity().y, 0.5f); // bounced off, no throw
    }
}
