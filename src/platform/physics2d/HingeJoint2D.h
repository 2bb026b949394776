#pragma once
// A pin between this object's body and a connected body (or the world when there is none), at an anchor
// given in this object's frame. Its angle is this body's turn relative to the connected one since the joint
// was built, counter-clockwise positive, in degrees; the motor drives that angle at a speed (deg/s) with at
// most its torque, and the limits hold it within a range. Motor and limits may change every step.
// Needs a Rigidbody2D on its own object; built at the step after both bodies are.

#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {

class Rigidbody2D;

struct JointMotor2D {
    float motorSpeed = 0;         // deg/s of the joint angle
    float maxMotorTorque = 10000; // N·m the motor may use
};

struct JointAngleLimits2D {
    float min = 0; // deg
    float max = 0; // deg
};

namespace detail {
struct JointRecord2D;
}

class HingeJoint2D : public Cloneable<HingeJoint2D> {
public:
    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D& other);

    Rigidbody2D* connectedBody() const { return connected_; }
    void setConnectedBody(Rigidbody2D* body);
    /// Local point of this object where the pin sits.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(const Vec2& local);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void setMotor(const JointMotor2D& motor);

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(const JointAngleLimits2D& limits);

    /// deg and deg/s (0 while not built).
    float jointAngle() const;
    float jointSpeed() const;
    bool isBuilt() const;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;

private:
    friend class PhysicsWorld2D;
    friend struct PhysicsWorld2D::Impl;
    void changed(bool structure);

    Rigidbody2D* connected_ = nullptr;
    Vec2 anchor_{0};
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    PhysicsWorld2D* world_ = nullptr;
    detail::JointRecord2D* record_ = nullptr;
};

} // namespace wb
