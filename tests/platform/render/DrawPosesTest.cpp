// Where bodies are drawn between physics steps: between their last two step poses by the frame's share of
// a step, with what hangs below them riding along, and everything else where its Transform says.
#include "platform/render/DrawPoses.h"

#include "platform/physics3d/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <gtest/gtest.h>

using namespace wb;

TEST(DrawPoses, AFallingBodyIsDrawnBetweenItsLastTwoStepsAndItsChildrenRideAlong) {
    Scene scene;
    scene.addSystem<PhysicsWorld3D>();
    GameObject* ball = nullptr;
    GameObject* mark = nullptr;
    GameObject* post = nullptr;
    scene.load([&](Scene& s) {
        ball = &s.create("ball");
        ball->transform().setPosition({0, 10, 0});
        auto& body = ball->addComponent<Rigidbody3D>();
        body.setInterpolation(Rigidbody3D::Interpolation::Interpolate);
        ball->addComponent<SphereCollider>().setRadius(0.2f);
        mark = &s.create("mark", ball); // a piece riding on the ball, 0.5 m above its centre
        mark->transform().setLocalPosition({0, 0.5f, 0});
        post = &s.create("post");
        post->transform().setPosition({2, 1, 3});
        post->transform().setLocalScale({1, 2, 1});
    });
    HeadlessDriver(scene).frames(30); // half a second of falling
    auto& body = *ball->getComponent<Rigidbody3D>();

    DrawPoses poses;
    poses.begin(0);
    const float atLast = poses.world(ball->transform())[3].y;
    poses.begin(1);
    const float atNow = poses.world(ball->transform())[3].y;
    EXPECT_FLOAT_EQ(atNow, body.position().y);
    EXPECT_LT(atNow, atLast);                                 // one step further down
    EXPECT_NEAR(atLast - atNow, 9.81f * 0.5f * 0.02f, 0.03f); // a step's fall at about 5 m/s

    poses.begin(0.5f);
    const float half = poses.world(ball->transform())[3].y;
    EXPECT_NEAR(half, (atLast + atNow) / 2, 1e-4f);
    EXPECT_NEAR(poses.world(mark->transform())[3].y, half + 0.5f, 1e-4f); // rides along, in between too
    EXPECT_EQ(poses.world(post->transform()), post->transform().localToWorld());
}
