#pragma once
// A scene with a 2D physics world, a few ready-made objects, and a component that records what the world
// tells it. Shared by the physics2d tests and the tests of the flat game pieces.

#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <string>
#include <vector>

namespace wb::test {

/// Counts and keeps every 2D contact and trigger callback its object gets.
class Physics2DRecorder : public Component {
public:
    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    std::vector<Collision2D> enters;
    std::vector<std::string> journal; // "collisionEnter Other", "triggerExit Other", … in order

    void onCollisionEnter2D(const Collision2D& c) override {
        ++collisionEnters;
        enters.push_back(c);
        note("collisionEnter", c.other);
    }
    void onCollisionStay2D(const Collision2D&) override { ++collisionStays; }
    void onCollisionExit2D(const Collision2D& c) override {
        ++collisionExits;
        note("collisionExit", c.other);
    }
    void onTriggerEnter2D(GameObject& o) override {
        ++triggerEnters;
        note("triggerEnter", &o);
    }
    void onTriggerStay2D(GameObject&) override { ++triggerStays; }
    void onTriggerExit2D(GameObject& o) override {
        ++triggerExits;
        note("triggerExit", &o);
    }

private:
    void note(const char* what, const GameObject* other) {
        journal.push_back(std::string(what) + " " + (other ? other->name : "?"));
    }
};

struct Physics2DScene {
    Scene scene;
    PhysicsWorld2D& world;
    HeadlessDriver driver{scene};

    explicit Physics2DScene(const PhysicsWorld2D::Settings& settings = {})
        : world(scene.addSystem<PhysicsWorld2D>(settings)) {}

    /// A static box whose top is at `top`, 40 m wide.
    GameObject& ground(const char* name = "Ground", float top = 0, const char* tag = "Ground") {
        GameObject& g = scene.create(name);
        g.tag = tag;
        g.transform().setLocalPosition({0, top - 0.5f, 0});
        g.addComponent<BoxCollider2D>().setSize({40, 1});
        return g;
    }
    GameObject& ball(const char* name, const Vec2& at, float radius = 0.3f, float mass = 1) {
        GameObject& o = scene.create(name);
        o.transform().setLocalPosition({at.x, at.y, 0});
        o.addComponent<Rigidbody2D>().setMass(mass);
        o.addComponent<CircleCollider2D>().setRadius(radius);
        return o;
    }
    GameObject& box(const char* name, const Vec2& at, const Vec2& size, float mass,
                    GameObject* parent = nullptr) {
        GameObject& o = scene.create(name, parent);
        o.transform().setPosition({at.x, at.y, 0});
        o.addComponent<Rigidbody2D>().setMass(mass);
        o.addComponent<BoxCollider2D>().setSize(size);
        return o;
    }
    /// Runs n fixed steps' worth of frames (a frame of 1/60 s holds 0 or 1 steps of 0.02 s).
    void steps(long n) {
        const long until = world.stepCount() + n;
        while (world.stepCount() < until)
            driver.frames(1);
    }
};

} // namespace wb::test
