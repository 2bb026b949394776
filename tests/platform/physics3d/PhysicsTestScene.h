#pragma once
// A scene with a physics world and a few ready-made objects, and a component that records what the world
// tells it. Shared by the physics3d tests.

#include "platform/physics3d/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace wb::test {

/// Counts and keeps every contact and trigger callback its object gets.
class PhysicsRecorder : public Component {
public:
    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    std::vector<Collision> enters;    // every onCollisionEnter, in order
    std::vector<std::string> journal; // "collisionEnter Other", "triggerExit Other", … in order

    void onCollisionEnter(const Collision& c) override {
        ++collisionEnters;
        enters.push_back(c);
        note("collisionEnter", c.other);
    }
    void onCollisionStay(const Collision&) override { ++collisionStays; }
    void onCollisionExit(const Collision& c) override {
        ++collisionExits;
        note("collisionExit", c.other);
    }
    void onTriggerEnter(GameObject& o) override {
        ++triggerEnters;
        note("triggerEnter", &o);
    }
    void onTriggerStay(GameObject&) override { ++triggerStays; }
    void onTriggerExit(GameObject& o) override {
        ++triggerExits;
        note("triggerExit", &o);
    }

private:
    void note(const char* what, const GameObject* other) {
        journal.push_back(std::string(what) + " " + (other ? other->name : "?"));
    }
};

struct PhysicsScene {
    Scene scene;
    PhysicsWorld3D& world;
    HeadlessDriver driver{scene};

    explicit PhysicsScene(const PhysicsWorld3D::Settings& settings = {})
        : world(scene.addSystem<PhysicsWorld3D>(settings)) {}

    /// The pitch: a static plane at y = 0.
    GameObject& ground(float bounciness = 0, int layer = 0) {
        GameObject& g = scene.create("Ground");
        g.layer = layer;
        g.addComponent<PlaneCollider>().material.bounciness = bounciness;
        return g;
    }

    GameObject& ball(const Vec3& position, float radius = 0.2f, float mass = 1.25f,
                     const std::string& name = "Ball") {
        GameObject& b = scene.create(name);
        b.transform().setPosition(position);
        auto& body = b.addComponent<Rigidbody3D>();
        body.setMass(mass);
        b.addComponent<SphereCollider>().setRadius(radius);
        return b;
    }

    GameObject& staticBox(const std::string& name, const Vec3& position, const Vec3& size,
                          bool trigger = false) {
        GameObject& o = scene.create(name);
        o.transform().setPosition(position);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(trigger);
        return o;
    }

    /// Runs frames until the world has taken n more fixed steps.
    void steps(long n) {
        const long target = world.stepCount() + n;
        while (world.stepCount() < target)
            driver.frames(1);
    }
};

/// A component the tests know the object has.
template <class T> T& componentOf(GameObject& o) {
    T* c = o.getComponent<T>();
    if (!c) std::abort();
    return *c;
}
inline Rigidbody3D& bodyOf(GameObject& o) {
    return componentOf<Rigidbody3D>(o);
}

/// Plays `seconds` of steps, giving one of the first `pickFrom` bodies (picked by the scene's random source)
/// a random upward and sideways impulse every tenth step: the same seed, the same pokes.
inline void pokeAtRandom(PhysicsScene& s, const std::vector<Rigidbody3D*>& bodies, int pickFrom,
                         double seconds, float maxUp, float maxSide) {
    const long steps = static_cast<long>(seconds / 0.02);
    for (long i = 0; i < steps; ++i) {
        if (i % 10 == 0) {
            Rigidbody3D& b = *bodies[static_cast<std::size_t>(s.scene.random().range(0, pickFrom))];
            b.addForce({0, s.scene.random().range(0.0f, maxUp), s.scene.random().range(-maxSide, maxSide)},
                       ForceMode::Impulse);
        }
        s.steps(1);
    }
}

/// Every body's position and rotation, one after another, for comparing two runs bit for bit.
inline std::vector<float> posesOf(const std::vector<Rigidbody3D*>& bodies) {
    std::vector<float> poses;
    for (Rigidbody3D* b : bodies) {
        const Vec3 p = b->position();
        const Quat q = b->rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
}

} // namespace wb::test
