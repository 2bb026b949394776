// The side zones: the first entry of the ball "Top" only arms a zone, every later one slows the ball to a
// 3.6th of its velocity, after which the zone rests for 1 s; each zone keeps its own flags.
#include "match/areaEffector.h"

#include "platform/physics2d/Physics2DTestScene.h"

#include <gtest/gtest.h>

using namespace wb;
using namespace wb::test;

namespace {

struct ZoneScene : Physics2DScene {
    ZoneScene() : Physics2DScene(PhysicsWorld2D::Settings{.gravity = {0, 0}}) {}

    areaEffector& zone(const char* name, float x) {
        GameObject& o = scene.create(name);
        o.transform().setLocalPosition({x, 0, 0});
        auto& box = o.addComponent<BoxCollider2D>();
        box.setSize({1, 4});
        box.setTrigger(true);
        return o.addComponent<areaEffector>();
    }
};

} // namespace

TEST(areaEffector, TheFirstEntryArmsTheZoneAndEveryLaterOneSlowsTheBall) {
    ZoneScene s;
    areaEffector& right = s.zone(areaEffector::kRightName, 3);
    GameObject& top = s.ball("Top", {0, 0});
    auto& ball = *top.getComponent<Rigidbody2D>();

    // Through the zone at 9 m/s: armed, unchanged.
    ball.setVelocity({9, 3.6f});
    s.driver.advance(0.35);
    EXPECT_TRUE(right.rightFirstHit_inNewRound);
    EXPECT_TRUE(right.rightEffect);
    EXPECT_NEAR(ball.velocity().x, 9, 1e-3f);

    // Back in from the far side: slowed, then resting for 1 s.
    top.transform().setPosition({5, 0, 0});
    ball.setVelocity({-7.2f, 3.6f});
    s.driver.advance(0.2);
    EXPECT_NEAR(ball.velocity().x, -2, 1e-3f);
    EXPECT_NEAR(ball.velocity().y, 1, 1e-3f);
    EXPECT_FALSE(right.rightEffect);
    EXPECT_TRUE(right.leftEffect); // the other zone's flags are its own
    EXPECT_FALSE(right.leftFirstHit_inNewRound);

    // In again while it rests: nothing.
    right.onTriggerEnter2D(top);
    EXPECT_NEAR(ball.velocity().x, -2, 1e-3f);
    s.driver.advanceGameTime(1);
    EXPECT_TRUE(right.rightEffect);
    right.onTriggerEnter2D(top);
    EXPECT_NEAR(ball.velocity().x, -2 / 3.6f, 1e-3f);
}

TEST(areaEffector, EachZoneArmsOnItsOwnFirstEntryAndOnlyTheBallCounts) {
    ZoneScene s;
    areaEffector& left = s.zone(areaEffector::kLeftName, -3);
    areaEffector& other = s.zone("areaEffectorMiddle", 0);
    GameObject& top = s.ball("Top", {0, 8});
    GameObject& stranger = s.ball("SoccerBall", {2, 8});
    s.driver.frames(1);
    auto& ball = *top.getComponent<Rigidbody2D>();
    auto& strangerBody = *stranger.getComponent<Rigidbody2D>();

    strangerBody.setVelocity({3.6f, 0});
    left.onTriggerEnter2D(stranger);
    left.onTriggerEnter2D(stranger);
    EXPECT_FALSE(left.leftFirstHit_inNewRound);
    EXPECT_NEAR(strangerBody.velocity().x, 3.6f, 1e-4f);

    ball.setVelocity({3.6f, 0});
    left.onTriggerEnter2D(top);
    EXPECT_TRUE(left.leftFirstHit_inNewRound);
    EXPECT_FALSE(left.rightFirstHit_inNewRound);
    EXPECT_NEAR(ball.velocity().x, 3.6f, 1e-4f);
    left.onTriggerEnter2D(top);
    EXPECT_NEAR(ball.velocity().x, 1, 1e-4f);
    EXPECT_FALSE(left.leftEffect);
    EXPECT_TRUE(left.rightEffect);

    // A zone of another name does nothing at all.
    other.onTriggerEnter2D(top);
    other.onTriggerEnter2D(top);
    EXPECT_FALSE(other.rightFirstHit_inNewRound || other.leftFirstHit_inNewRound);
    EXPECT_NEAR(ball.velocity().x, 1, 1e-4f);
}
