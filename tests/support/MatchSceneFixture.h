#pragma once
// The real match scene, built headless from assets/ (read once per test binary), seeded with 1. A test's
// fixture changes the scene in the builder, before anything awakes: its stand-ins take the places of the
// real components (swapTagged, listen), the arena's goal triggers are silenced so only the test scores.

#include "content/LoadedAssets.h"
#include "content/MatchScene.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "players/PlayerController2.h"
#include "support/Spies.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wb::testing {

/// The authored data, read once per test binary (content/LoadedAssets.h).
inline std::shared_ptr<const content::SceneAssets> matchAssets() {
    return test::loadedAssets();
}

/// Moves the tag off the object that has it and puts a stand-in of type S under that tag, on an object of
/// its own: the code that finds its partner by tag finds the stand-in.
template <class S> S& swapTagged(Scene& s, const char* tag, const char* name) {
    s.findWithTag(tag)->tag = "Untagged";
    GameObject& o = s.create(name);
    o.tag = tag;
    return o.addComponent<S>();
}

/// The arena's goal and out triggers no longer report: goals come only from the test.
inline void silenceGoalTriggers(Scene& s) {
    for (const char* tag : {"redGoalTrigger", "blueGoalTrigger", "redAutTrigger", "blueAutTrigger"})
        for (GameObject* t : s.findAllWithTag(tag))
            t->tag = "Untagged";
}

class MatchSceneFixture : public ::testing::Test {
protected:
    void SetUp() override { loadMatchScene(); }

    /// Seeds the random source and loads the match scene, `inBuilder` run in its builder after the real one.
    void loadMatchScene(std::function<void(Scene&)> inBuilder = {}) {
        const auto assets = matchAssets();
        ASSERT_TRUE(assets);
        scene.random().setSeed(1);
        auto real = content::matchSceneBuilder(assets);
        scene.load([real, inBuilder = std::move(inBuilder)](Scene& s) {
            real(s);
            if (inBuilder) inBuilder(s);
        });
    }
    /// A stand-in that records into `heard`.
    template <class T> T* listen(T& standIn) {
        standIn.heard = &heard;
        return &standIn;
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
    Heard heard;
};

} // namespace wb::testing
