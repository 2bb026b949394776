/*
 * Stores a joint's settings and tells the world it is registered with about changes, by one of two
 * routes: structureChanged for the bodies, pivot, axes and collision between the two,
 * limitsChanged for limits and their correction shares. Without a world a setting is only stored.
 * The angles are read back from the Bullet constraint, not kept here.
 */
#include "platform/physics3d/CharacterJoint3D.h"

#include "platform/physics3d/PhysicsWorld3D_internal.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/CloneMap.h"

#include <algorithm>
#include <numbers>

namespace wb {

namespace {
float degrees(btScalar radians) {
    return static_cast<float>(radians) * 180 / std::numbers::pi_v<float>;
}
} // namespace

// World and record are left null, so the copy registers by itself when enabled. Its connected body
// is still the original's until remapReferences runs.
CharacterJoint3D::CharacterJoint3D(const CharacterJoint3D& other)
    : Cloneable<CharacterJoint3D>(other), connectedBody_(other.connectedBody_), anchor_(other.anchor_),
      axis_(other.axis_), swingAxis_(other.swingAxis_), lowTwist_(other.lowTwist_),
      highTwist_(other.highTwist_), swing1_(other.swing1_), swing2_(other.swing2_),
      twistLimitErp_(other.twistLimitErp_), swingLimitErp_(other.swingLimitErp_),
      enableCollision_(other.enableCollision_) {}

// The world lets go of a joint in onDisable, which the scene always calls before destroying it.
CharacterJoint3D::~CharacterJoint3D() = default;

void CharacterJoint3D::onEnable() {
    if (PhysicsWorld3D* w = PhysicsWorld3D::of(*this)) w->jointEnabled(*this);
}

void CharacterJoint3D::onDisable() {
    if (world_) world_->jointDisabled(*this);
}

void CharacterJoint3D::remapReferences(const CloneMap& map) {
    // Assigned directly, not by setConnectedBody, so the world is not notified from here.
    connectedBody_ = map.map(connectedBody_);
}

void CharacterJoint3D::structureChanged() {
    if (world_) world_->jointStructureChanged(*this);
}

void CharacterJoint3D::limitsChanged() {
    if (world_) world_->jointLimitsChanged(*this);
}

void CharacterJoint3D::setConnectedBody(Rigidbody3D* body) {
    if (connectedBody_ == body) return;
    connectedBody_ = body;
    structureChanged();
}

void CharacterJoint3D::setAnchor(const Vec3& local) {
    anchor_ = local;
    structureChanged();
}

void CharacterJoint3D::setAxis(const Vec3& local) {
    axis_ = local;
    structureChanged();
}

void CharacterJoint3D::setSwingAxis(const Vec3& local) {
    swingAxis_ = local;
    structureChanged();
}

void CharacterJoint3D::setLowTwistLimit(const SoftJointLimit& limit) {
    lowTwist_ = limit;
    limitsChanged();
}

void CharacterJoint3D::setHighTwistLimit(const SoftJointLimit& limit) {
    highTwist_ = limit;
    limitsChanged();
}

void CharacterJoint3D::setSwing1Limit(const SoftJointLimit& limit) {
    swing1_ = limit;
    limitsChanged();
}

void CharacterJoint3D::setSwing2Limit(const SoftJointLimit& limit) {
    swing2_ = limit;
    limitsChanged();
}

void CharacterJoint3D::setTwistLimitErp(float erp) {
    // A share outside 0..1 is cut to the nearer end: 1.5 is kept as 1.
    twistLimitErp_ = std::clamp(erp, 0.0f, 1.0f);
    limitsChanged();
}

void CharacterJoint3D::setSwingLimitErp(float erp) {
    swingLimitErp_ = std::clamp(erp, 0.0f, 1.0f);
    limitsChanged();
}

void CharacterJoint3D::setEnableCollision(bool on) {
    if (enableCollision_ == on) return;
    enableCollision_ = on;
    structureChanged();
}

bool CharacterJoint3D::isBuilt() const {
    // Being registered is not enough: the record can exist while its constraint does not.
    return record_ && record_->constraint;
}

namespace {
float angleOf(detail::JointRecord* r, int axis) {
    if (!r || !r->constraint) return 0;
    // getAngle only returns what the last calculateTransforms stored, so without this call the
    // angle could be out of date. With the sign turned, -0.5 rad from Bullet reads as about 28.6
    // degrees.
    r->constraint->calculateTransforms();
    return -degrees(r->constraint->getAngle(axis)); // Bullet measures the other way round
}
} // namespace

float CharacterJoint3D::twistAngle() const {
    // Constraint axis 0 is the twist; 1 and 2 are the swings.
    return angleOf(record_, 0);
}
float CharacterJoint3D::swing1Angle() const {
    return angleOf(record_, 1);
}
float CharacterJoint3D::swing2Angle() const {
    return angleOf(record_, 2);
}

} // namespace wb
