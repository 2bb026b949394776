#pragma once
// The real match scene, built headless from assets/, for tests that need the authored arena and rig.

#include "content/MatchScene.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "players/PlayerController2.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wb::testing {

class ArenaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto assets = content::SceneAssets::load(error);
        ASSERT_TRUE(assets) << error;
        scene.random().setSeed(1);
        scene.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(*assets)));
    }

    GameObject& object(const char* name) {
        GameObject* o = scene.findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    PlayerController2& player(const char* name) { return *object(name).getComponent<PlayerController2>(); }
    /// Lean of a figure's torso in degrees, signed: positive leans its head towards +z.
    float lean(const char* name) {
        const float x = object(name).transform().eulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    int physicsFaults() {
        auto* w = scene.system<PhysicsWorld3D>();
        return w ? w->faultCount() : -1;
    }

    Scene scene;
    HeadlessDriver driver{scene};
};

} // namespace wb::testing
