// The camera the scene is seen through, and how it sees: left-handed, like the scene, so that from the near
// touchline (+x, looking along -x) Blue's end (-z) is on the left of the picture.
#include "platform/render/Camera.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

/// Where a world point lands in the picture: x and y from -1 (left, bottom) to 1.
Vec2 onScreen(const Camera& c, const Vec3& world) {
    const Vec4 clip = c.projection(16.0f / 9.0f) * c.view() * Vec4(world, 1);
    return Vec2(clip) / clip.w;
}

} // namespace

TEST(Camera, TheFirstActiveCameraIsTheOneInUseAndSwitchingObjectsSwitchesIt) {
    Scene scene;
    EXPECT_EQ(Camera::active(scene), nullptr);
    GameObject& a = scene.create("cam1");
    GameObject& b = scene.create("cam2");
    auto& ca = a.addComponent<Camera>();
    auto& cb = b.addComponent<Camera>();
    EXPECT_EQ(Camera::active(scene), &ca);
    a.setActive(false);
    EXPECT_EQ(Camera::active(scene), &cb);
    cb.setEnabled(false);
    EXPECT_EQ(Camera::active(scene), nullptr);
}

TEST(Camera, SeesLeftHandedFromTheTouchline) {
    Scene scene;
    GameObject& o = scene.create("Main Camera");
    o.transform().setPosition({14, 8, 0});
    o.transform().setEulerAngles({30, -90, 0}); // looking along -x, tilted down
    const auto& cam = o.addComponent<Camera>();

    const Vec2 centre = onScreen(cam, {14 - 8 / std::tan(glm::radians(30.0f)), 0, 0});
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    EXPECT_LT(onScreen(cam, {0, 0, -9.74f}).x, -0.2f);                 // Blue's goal on the left
    EXPECT_GT(onScreen(cam, {0, 0, 9.74f}).x, 0.2f);                   // Red's on the right
    EXPECT_GT(onScreen(cam, {0, 3, 0}).y, onScreen(cam, {0, 0, 0}).y); // up is up
    const Vec4 behind = cam.projection(1) * cam.view() * Vec4(20, 8, 0, 1);
    EXPECT_LT(behind.w, 0); // behind the camera: not drawn
}
