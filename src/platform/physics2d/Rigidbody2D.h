#pragma once
// A simulated flat body: the 2D colliders on the same object, and on the objects below it down to the next
// body, are its shape (see Collider2D). After every fixed step the world writes the body's pose into the
// object's Transform, so game code always reads the pose of the last step; a body on an object below
// another body (a figure's limbs under its torso) is written after it, so it keeps its own pose. Moving the
// Transform (or calling setPosition/setRotation) teleports the body at the next step, velocity kept.

#include "platform/physics2d/ForceMode2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {

namespace detail {
struct BodyRecord2D;
}

class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);

    // ---- settings ----
    /// kg; spread over the body's colliders by their areas.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Local point (object units). Without an override: the area-weighted centre of the solid colliders.
    /// Moving it keeps the body's turning inertia about its centre of mass.
    Vec2 centerOfMass() const;
    void setCenterOfMass(const Vec2& local);
    void resetCenterOfMass();
    bool hasCenterOfMassOverride() const { return comOverride_; }

    /// Drag per second, as Box2D damps: v shrinks by 1 / (1 + drag·dt) each step. 0 by default.
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    /// As linearDrag, for the spin; 0.05 by default.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    /// 1: full gravity; 0: none.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// deg/s; the spin is clamped to ±this before every step. 0: no limit (the default).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float degPerSecond);

    /// A kinematic body is moved by game code only, ignores forces and pushes dynamic bodies. Switching
    /// either way drops the body's velocity and anything added this step.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);

    // ---- state ----
    /// m/s, world.
    Vec2 velocity() const;
    void setVelocity(const Vec2& v);
    /// deg/s, counter-clockwise positive (as seen from +z).
    float angularVelocity() const;
    void setAngularVelocity(float degPerSecond);

    /// The object's origin and its turn about z (deg, counter-clockwise) after the last step.
    Vec2 position() const;
    float rotation() const;
    void setPosition(const Vec2& world);
    void setRotation(float degrees);
    /// The world point of the centre of mass.
    Vec2 worldCenterOfMass() const;
    /// The object's axes in the world: up is local +y.
    Vec2 up() const;

    /// The pose to draw a fraction alpha (0..1) of a step after the last step, between the last two step
    /// poses (PhysicsWorld3D::interpolationAlpha gives alpha; its clock is the same). A teleported body
    /// shows where it went, without blending across.
    Vec3 interpolatedPosition(float alpha) const;
    Quat interpolatedRotation(float alpha) const;

    bool isSleeping() const;
    void wakeUp();

    // ---- forces (see ForceMode2D) ----
    void addForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// A force at a world point: the force plus the torque it makes about the centre of mass.
    void addForceAtPosition(const Vec2& force, const Vec2& worldPoint, ForceMode2D mode = ForceMode2D::Force);

    // ---- lifecycle ----
    void onEnable() override;
    void onDisable() override;

    /// Registered with a world (enabled on an active object).
    bool isLive() const { return record_ != nullptr; }

private:
    friend class PhysicsWorld2D;
    friend struct PhysicsWorld2D::Impl;

    float mass_ = 1;
    Vec2 com_{0};
    bool comOverride_ = false;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    float maxAngularVelocity_ = 0;
    bool kinematic_ = false;

    // Velocity given while the body is not built; taken over when it is.
    Vec2 velocity_{0};
    float angularVelocity_ = 0; // deg/s

    // Added since the last step, applied just before it.
    Vec2 pendingForce_{0};
    Vec2 pendingImpulse_{0};
    float pendingTorque_ = 0;
    float pendingAngularImpulse_ = 0;

    PhysicsWorld2D* world_ = nullptr;
    detail::BodyRecord2D* record_ = nullptr;
};

} // namespace wb
