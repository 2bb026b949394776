/*
 * Holds a hinge's settings and passes changes on to the physics world while the joint is
 * registered there. A new connected body or anchor has the joint built again, while motor and
 * limits go to the live one. Values set earlier are only stored, and read when the joint is built.
 */
#include "platform/physics2d/HingeJoint2D.h"

#include "platform/physics2d/PhysicsWorld2D_internal.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/scene/CloneMap.h"

namespace wb {

// world_ and record_ stay null, so a copy never shares the original's Box2D joint.
HingeJoint2D::HingeJoint2D(const HingeJoint2D& other)
    : Cloneable<HingeJoint2D>(other), connected_(other.connected_), anchor_(other.anchor_),
      useMotor_(other.useMotor_), motor_(other.motor_), useLimits_(other.useLimits_), limits_(other.limits_) {
}

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
    if (connected_ == body) return;
    connected_ = body;
    changed(true);
}

void HingeJoint2D::setAnchor(const Vec2& local) {
    if (anchor_ == local) return;
    anchor_ = local;
    changed(true);
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    changed(false);
}

void HingeJoint2D::setMotor(const JointMotor2D& motor) {
    motor_ = motor;
    changed(false);
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    changed(false);
}

void HingeJoint2D::setLimits(const JointAngleLimits2D& limits) {
    limits_ = limits;
    changed(false);
}

float HingeJoint2D::jointAngle() const {
    return isBuilt() ? record_->b2->GetJointAngle() / detail::kRadPerDeg : 0;
}

float HingeJoint2D::jointSpeed() const {
    return isBuilt() ? record_->b2->GetJointSpeed() / detail::kRadPerDeg : 0;
}

bool HingeJoint2D::isBuilt() const {
    return record_ && record_->b2;
}

void HingeJoint2D::changed(bool structure) {
    if (!world_) return;
    structure ? world_->jointStructureChanged(*this) : world_->jointChanged(*this);
}

void HingeJoint2D::onEnable() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::of(*this)) w->jointEnabled(*this);
}

void HingeJoint2D::onDisable() {
    if (world_) world_->jointDisabled(*this);
}

// The copy constructor takes over the original's connected body, so the pointer has to go through
// the clone map here.
void HingeJoint2D::remapReferences(const CloneMap& map) {
    connected_ = map.map(connected_);
}

} // namespace wb
