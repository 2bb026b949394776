#pragma once
// A simulated body: the colliders on the same object, and on the objects below it down to the next body,
// are its shape (see Collider3D). Re-parenting or moving a child object by hand is seen at the next rebuild
// of the body's shapes (a collider enabled, disabled or changed, the body itself rebuilt). After every fixed
// step the world writes the body's pose into the object's Transform, so game code always reads the pose of
// the last step. Drawing between steps uses interpolatedPosition/Rotation: the Transform is never given an
// in-between pose, so fixed updates and teleport detection see exactly what the simulation has. Moving the
// Transform (or calling setPosition/setRotation) teleports the body; a kinematic body is moved instead,
// pushing what is in its way.

#include "platform/physics3d/ForceMode.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>

namespace wb {

namespace detail {
struct ObjectRecord;
}

class Rigidbody3D : public Cloneable<Rigidbody3D> {
public:
    enum class Interpolation { None, Interpolate };

    Rigidbody3D() = default;
    Rigidbody3D(const Rigidbody3D& other);
    ~Rigidbody3D() override;

    // ---- settings ----
    /// kg; the ball ~1.25, a figure's parts 0.3–5.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Local point, in the units of collider centres. Without an override: the volume-weighted centre of
    /// the solid colliders, those on child objects included.
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    void resetCenterOfMass();
    bool hasCenterOfMassOverride() const { return comOverride_; }

    /// Drag per second: each step the speed shrinks by 1 / (1 + drag·0.02). 0 by default.
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float drag);
    /// As linearDamping, for the spin; 0.05 by default.
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float drag);
    /// rad/s; the spin is clamped to it before every step. 7 by default; the ball 25, figures' parts 70.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radPerSecond);
    /// Per world axis, 1 free and 0 locked; figures move in the y–z plane: linear (0, 1, 1), angular (1, 0,
    /// 0).
    Vec3 linearFactor() const { return linearFactor_; }
    void setLinearFactor(const Vec3& factor);
    Vec3 angularFactor() const { return angularFactor_; }
    void setAngularFactor(const Vec3& factor);

    /// A kinematic body is moved by game code only and pushes dynamic bodies. Switching either way drops
    /// the body's velocity and any force added this step.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// Keeps the body awake forever: a static trigger sees nothing from a sleeping body (the ball).
    bool neverSleep() const { return neverSleep_; }
    void setNeverSleep(bool on);
    Interpolation interpolation() const { return interpolation_; }
    void setInterpolation(Interpolation mode) { interpolation_ = mode; }

    // ---- state ----
    /// m/s, world.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    /// rad/s, world.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);

    /// Pose of the object's origin after the last step (or teleport).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;
    /// Teleports the body and its Transform; the velocity is kept, the drawn pose does not blend across.
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    /// Kinematic: moves there during the next step (pushing what it meets). Dynamic: a teleport.
    void movePosition(const Vec3& world);
    void moveRotation(const Quat& world);

    /// The pose to draw a fraction alpha (0..1) of a step after the last step: between the last two step
    /// poses (see PhysicsWorld3D::interpolationAlpha). Without interpolation, the last step's pose.
    Vec3 interpolatedPosition(float alpha) const;
    Quat interpolatedRotation(float alpha) const;

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    // ---- forces (see ForceMode) ----
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: the force plus the torque it makes about the centre of mass.
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // ---- lifecycle ----
    void onEnable() override;
    void onDisable() override;

    bool isLive() const { return record_ != nullptr; }
    std::uint64_t physicsId() const { return id_; }

private:
    friend class PhysicsWorld3D;
    friend struct PhysicsWorld3D::Impl;
    friend struct PhysicsWorld3D::ImplOps;
    friend struct detail::ObjectRecord;

    float mass_ = 1;
    Vec3 com_{0};
    bool comOverride_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    float maxAngularVelocity_ = 7;
    Vec3 linearFactor_{1, 1, 1};
    Vec3 angularFactor_{1, 1, 1};
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool neverSleep_ = false;
    Interpolation interpolation_ = Interpolation::None;

    // Velocity given before the body is live; taken over when it is built.
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};

    // Added since the last step (world units), already converted to force, impulse or direct change.
    Vec3 pendingForce_{0};
    Vec3 pendingImpulse_{0};
    Vec3 pendingTorque_{0};
    Vec3 pendingTorqueImpulse_{0};
    Vec3 pendingSpinChange_{0};

    // The last two step poses of the object's origin, for drawing.
    Vec3 previousPosition_{0};
    Quat previousRotation_{1, 0, 0, 0};
    Vec3 currentPosition_{0};
    Quat currentRotation_{1, 0, 0, 0};

    PhysicsWorld3D* world_ = nullptr;
    detail::ObjectRecord* record_ = nullptr;
    std::uint64_t id_ = 0;
    bool faultLogged_ = false;
};

} // namespace wb
