#pragma once
// The 3D physics world, a scene system: steps the simulation once per fixed step (0.02 s), then writes the
// bodies' poses into their Transforms and delivers contacts and triggers to the components of both objects
// (every component on the object gets them, enabled or not). Add it to the scene before any physics
// component is enabled: `scene.addSystem<PhysicsWorld3D>()`.
//
// A pair is two colliders: the colliders on a body's own object count as one side (the body's), each
// collider on an object below its body as a side of its own, so two children of one body on the same
// ground are two pairs. Each side is heard by the collider's object and, for a child collider, also by its
// body's object; Collision::other is the other collider's object, otherBody that collider's body. Colliders
// of one body never pair with each other. A collider that joins or leaves a body (a body enabled or disabled
// above it) ends its pairs as one that leaves the world does, and starts new ones.
//
// Contacts and triggers come from comparing the touching pairs after each step with those of the step
// before (touching: closer than 1 cm): enter on the first step a pair touches, stay on each later one, exit
// on the first step it no longer does. When a collider leaves the world (disabled, its object deactivated),
// each pair it was in ends with an exit on both sides after the next step. When its object is destroyed, the
// other side hears the exit at once (during the end-of-frame destruction) and the destroyed side hears
// nothing (but the body's object of a destroyed child collider, when it stays, hears it too). Trigger–trigger
// pairs and pairs of two static colliders report nothing.
//
// Same inputs in a fresh world give the same results, bit for bit: nothing here depends on addresses.

#include "platform/physics3d/RaycastHit.h"
#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace wb {

class Time;
class Rigidbody3D;
class Collider3D;
class CharacterJoint3D;

class PhysicsWorld3D : public SceneSystem {
public:
    static constexpr int kLayerCount = 32;

    struct Settings {
        Vec3 gravity{0, -9.81f, 0};     // m/s²
        int solverIterations = 10;      // 6 is cheaper and softer
        /// The solve stops before its last iteration once an iteration's largest squared row change (in
        /// (m/s)²) is no more than this; 0: every iteration runs.
        float solverResidual = 0;
        /// Islands of bodies that touch or are jointed are solved together until they hold this many joints
        /// and contact manifolds: 1 solves each island alone, so each stops at its own residual.
        int solverBatch = 128;
        float bounceThreshold = 2;      // m/s of approach below which nothing bounces
        float sleepLinearSpeed = 0.1f;  // m/s; a body slower than this (and the angular one) for 2 s sleeps
        float sleepAngularSpeed = 0.1f; // rad/s
    };

    PhysicsWorld3D();
    explicit PhysicsWorld3D(const Settings& settings);
    ~PhysicsWorld3D() override;
    PhysicsWorld3D(const PhysicsWorld3D&) = delete;
    PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

    Vec3 gravity() const { return settings_.gravity; }
    void setGravity(const Vec3& g);
    int solverIterations() const { return settings_.solverIterations; }
    void setSolverIterations(int n);
    float solverResidual() const { return settings_.solverResidual; }
    void setSolverResidual(float residual);
    int solverBatch() const { return settings_.solverBatch; }
    void setSolverBatch(int size);

    /// Whether objects on layers a and b collide (and trigger); every pair does by default.
    bool layersCollide(int a, int b) const;
    void setLayerCollision(int a, int b, bool collide);
    /// Whether a trigger on either layer and a collider on the other are paired at all; every pair is by
    /// default. A pair left out reports nothing: for overlaps whose events nobody hears, which would
    /// otherwise be tested each step while they last.
    bool layersTrigger(int a, int b) const;
    void setLayerTriggers(int a, int b, bool report);

    /// The closest collider on the layers of layerMask (bit per layer) along the ray, within maxDistance m.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      std::uint32_t layerMask = 0xffffffffu, bool hitTriggers = false);

    /// Bodies reset after a position or velocity stopped being finite (the match runner's physics faults).
    int faultCount() const { return faultCount_; }
    /// Fixed steps taken.
    long stepCount() const { return stepCount_; }

    /// Where the fixed steps' time went, phase by phase: wall seconds summed over the steps since the
    /// last reset (a benchmark reads it; nothing in the game depends on it).
    struct StepProfile {
        double prepare = 0;   // layers, scales, moved and kinematic bodies, joints' softness
        double simulate = 0;  // the solver's step
        double writeBack = 0; // poses back to the objects, non-finite bodies reset
        double contacts = 0;  // the touching pairs and their enter/stay/exit deliveries
        long steps = 0;
    };
    const StepProfile& profile() const { return profile_; }
    void resetProfile() { profile_ = {}; }

    /// How far the frame is past the last fixed step, 0..1: the alpha for interpolated drawing.
    static float interpolationAlpha(const Time& time);

    // ---- SceneSystem ----
    void fixedStep(Scene& scene, double dt) override;
    void objectDestroyed(GameObject& object) override;

    // ---- used by the components ----
    /// The world of a component's scene; logs (once per scene object) when the scene has none.
    static PhysicsWorld3D* of(const Component& c);
    void colliderEnabled(Collider3D& c);
    void colliderDisabled(Collider3D& c);
    void colliderChanged(Collider3D& c);
    void bodyEnabled(Rigidbody3D& b);
    void bodyDisabled(Rigidbody3D& b);
    void bodyChanged(Rigidbody3D& b);
    void bodyMassChanged(Rigidbody3D& b);
    void bodyKinematicChanged(Rigidbody3D& b);
    void jointEnabled(CharacterJoint3D& j);
    void jointDisabled(CharacterJoint3D& j);
    void jointStructureChanged(CharacterJoint3D& j);
    void jointLimitsChanged(CharacterJoint3D& j);
    /// Game code set the body's pose: a teleport (the Transform already shows it).
    void bodyTeleported(Rigidbody3D& b);
    /// Game code moves a kinematic body there during the next step; nullptr keeps that part of the pose.
    void bodyMoveTo(Rigidbody3D& b, const Vec3* position, const Quat* rotation);

    // Bullet side, in the .cpp files only.
    struct Impl;
    struct ImplOps;

private:
    Settings settings_;
    std::unique_ptr<Impl> impl_;
    int faultCount_ = 0;
    long stepCount_ = 0;
    StepProfile profile_;
};

} // namespace wb
