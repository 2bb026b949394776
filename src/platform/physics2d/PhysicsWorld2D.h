#pragma once
// The 2D physics world, a scene system: steps the simulation once per fixed step (0.02 s), then writes the
// bodies' poses into their Transforms (x, y and the turn about z; z itself is left as it is) and delivers
// contacts and triggers to the components of both objects (every component on the object gets them,
// enabled or not). Add it to the scene before any 2D physics component is enabled:
// `scene.addSystem<PhysicsWorld2D>()`.
//
// A pair is two colliders. Each side is heard by the collider's object and, for a collider on an object
// below its body, also by the body's object; Collision2D::other is the other collider's object. Colliders
// of one body never touch each other, nor do two bodies held by a hinge joint.
//
// Contacts and triggers come from comparing the touching pairs after each step with those of the step
// before: enter on the first step a pair touches, stay on each later one, exit on the first step it no
// longer does. Exits come first, then enters, then stays, each in the order of the colliders' ids (the order
// they first joined the world). A collider that leaves the world (disabled, its object deactivated) ends its
// pairs with an exit on both sides after the next step; when its object is destroyed the other side hears
// the exit at once and the destroyed side nothing. Trigger–trigger pairs and pairs of two static colliders
// report nothing (nor do a kinematic body and a static collider, which never touch).
//
// Layers: an object's layer (0..15 here) filters what its colliders meet, as setLayerCollision says.
// Same inputs in a fresh world give the same results, bit for bit: nothing here depends on addresses.

#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <memory>

namespace wb {

class Rigidbody2D;
class Collider2D;
class HingeJoint2D;

class PhysicsWorld2D : public SceneSystem {
public:
    static constexpr int kLayerCount = 16;

    struct Settings {
        Vec2 gravity{0, -9.81f}; // m/s²
        int velocityIterations = 8;
        int positionIterations = 3;
    };

    PhysicsWorld2D();
    explicit PhysicsWorld2D(const Settings& settings);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    Vec2 gravity() const { return settings_.gravity; }
    void setGravity(const Vec2& g);

    /// Whether objects on layers a and b collide (and trigger); every pair does by default. Seen by colliders
    /// built from then on: set it before the scene's bodies are made.
    bool layersCollide(int a, int b) const;
    void setLayerCollision(int a, int b, bool collide);

    /// Fixed steps taken.
    long stepCount() const { return stepCount_; }

    // ---- SceneSystem ----
    void fixedStep(Scene& scene, double dt) override;
    void objectDestroyed(GameObject& object) override;

    // ---- used by the components ----
    /// The world of a component's scene; logs when the scene has none.
    static PhysicsWorld2D* of(const Component& c);
    void bodyEnabled(Rigidbody2D& b);
    void bodyDisabled(Rigidbody2D& b);
    void bodyChanged(Rigidbody2D& b);     // damping, gravity scale, kinematic switch
    void bodyMassChanged(Rigidbody2D& b); // mass or centre of mass
    void colliderEnabled(Collider2D& c);
    void colliderDisabled(Collider2D& c);
    void colliderChanged(Collider2D& c); // size, offset, trigger, material: rebuilt before the next step
    void jointEnabled(HingeJoint2D& j);
    void jointDisabled(HingeJoint2D& j);
    void jointChanged(HingeJoint2D& j);          // motor or limits, applied at once
    void jointStructureChanged(HingeJoint2D& j); // connected body or anchor: built again at the next step

    // Box2D side, in the .cpp files only.
    struct Impl;

private:
    Settings settings_;
    std::unique_ptr<Impl> impl_;
    long stepCount_ = 0;
};

} // namespace wb
