#pragma once
// A ball-and-socket joint between this object's Rigidbody3D and a connected body (or the world when there is
// none), with a limited twist about `axis` and limited swings about `swingAxis` (swing 1) and the axis
// normal to both (swing 2). Moving the twist limits at run time drives the limb into the new range: that is
// how a figure kicks. The twist angle is this body's rotation relative to the connected one, right-handed
// about the axis, zero at the pose both bodies had when the joint was made.

#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/SoftJointLimit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {

class Rigidbody3D;
namespace detail {
struct JointRecord;
}

class CharacterJoint3D : public Cloneable<CharacterJoint3D> {
public:
    CharacterJoint3D() = default;
    CharacterJoint3D(const CharacterJoint3D& other);
    ~CharacterJoint3D() override;

    /// The parent part (a hip's torso); nullptr joins this body to the world.
    Rigidbody3D* connectedBody() const { return connectedBody_; }
    void setConnectedBody(Rigidbody3D* body);

    /// The pivot in this object's local frame, m (a hip: the top of the upper leg).
    Vec3 anchor() const { return anchor_; }
    void setAnchor(const Vec3& local);
    /// Twist axis and first swing axis in this object's local frame (made orthogonal when built).
    Vec3 axis() const { return axis_; }
    void setAxis(const Vec3& local);
    Vec3 swingAxis() const { return swingAxis_; }
    void setSwingAxis(const Vec3& local);

    /// Degrees. Take effect at once and wake both bodies.
    SoftJointLimit lowTwistLimit() const { return lowTwist_; }
    void setLowTwistLimit(const SoftJointLimit& limit);
    SoftJointLimit highTwistLimit() const { return highTwist_; }
    void setHighTwistLimit(const SoftJointLimit& limit);
    /// Half-ranges; swing 1 stays under 90° (the solver's middle axis), larger values are cut to 89°.
    SoftJointLimit swing1Limit() const { return swing1_; }
    void setSwing1Limit(const SoftJointLimit& limit);
    SoftJointLimit swing2Limit() const { return swing2_; }
    void setSwing2Limit(const SoftJointLimit& limit);

    /// Share of a twist-limit violation corrected per step, 0..1: 0.8 brings a kicking leg to its new limit
    /// in about one tween (0.2, the solver's default, lags by a quarter of a second).
    float twistLimitErp() const { return twistLimitErp_; }
    void setTwistLimitErp(float erp);
    /// The same for the swing limits; 0.2 by default.
    float swingLimitErp() const { return swingLimitErp_; }
    void setSwingLimitErp(float erp);

    /// Whether the two joined bodies collide with each other (not by default).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    /// Degrees, as of the last step; 0 while the joint is not built.
    float twistAngle() const;
    float swing1Angle() const;
    float swing2Angle() const;
    bool isBuilt() const;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;

private:
    friend class PhysicsWorld3D;
    friend struct PhysicsWorld3D::Impl;
    friend struct PhysicsWorld3D::ImplOps;
    void limitsChanged();
    void structureChanged();

    Rigidbody3D* connectedBody_ = nullptr;
    Vec3 anchor_{0};
    Vec3 axis_{1, 0, 0};
    Vec3 swingAxis_{0, 1, 0};
    SoftJointLimit lowTwist_{-20, 0, 0};
    SoftJointLimit highTwist_{70, 0, 0};
    SoftJointLimit swing1_{40, 0, 0};
    SoftJointLimit swing2_{40, 0, 0};
    float twistLimitErp_ = 0.8f;
    float swingLimitErp_ = 0.2f;
    bool enableCollision_ = false;

    PhysicsWorld3D* world_ = nullptr;
    detail::JointRecord* record_ = nullptr;
};

} // namespace wb
