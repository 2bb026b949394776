// Joints: built between two built bodies in their frames, their limits and softness, rebuilt when a side
// changes.
#include "platform/physics3d/PhysicsWorld3D_ops.h"

namespace wb {

namespace {

// The frame's x axis is the twist axis and y the swing axis made square to it. It sits in the
// object's frame at the anchor, in world units since the scale is already applied. A zero axis
// falls back to x.
btTransform jointFrame(const CharacterJoint3D& j, const Vec3& sc) {
    Vec3 x = glm::length(j.axis()) > 0 ? glm::normalize(j.axis()) : Vec3(1, 0, 0);
    Vec3 y = j.swingAxis() - x * glm::dot(j.swingAxis(), x);
    // A swing axis parallel to the twist axis leaves nothing to normalize, so another direction is
    // picked. For a twist axis of (0, 1, 0) that gives y = (0, 0, 1) and z = (1, 0, 0).
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(0, 0, 1) - x * x.z;
    y = glm::normalize(y);
    const Vec3 z = glm::cross(x, y);
    // btMatrix3x3 takes its elements row by row, so x, y and z become the columns.
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, toBt(j.anchor() * sc));
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

bool PhysicsWorld3D::ImplOps::jointTouches(const JointRecord& j, const GameObject& o) {
    const CharacterJoint3D& cj = *j.joint;
    return &cj.gameObject() == &o || (cj.connectedBody_ && &cj.connectedBody_->gameObject() == &o);
}

// The constraint leaves the world before it is freed, because the world keeps a raw pointer to it.
// The connected frame stays recorded, so a later rebuild keeps the same rest pose.
void PhysicsWorld3D::ImplOps::unbuildJoint(JointRecord& j) {
    if (!j.constraint) return;
    im.world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.self = nullptr;
    j.connected = nullptr;
}

// Bullet measures frames from the centre of mass, hence the shift by each com. Needs j.self set.
// Without a connected body the recorded frame is already in world space.
void PhysicsWorld3D::ImplOps::framesFor(JointRecord& j, btTransform& inConnected, btTransform& inSelf) {
    const CharacterJoint3D& cj = *j.joint;
    const btTransform frame = jointFrame(cj, absScale(cj.gameObject()));
    inSelf = translation(-j.self->com) * frame;
    inConnected = j.connected ? translation(-j.connected->com) * j.connectedFrame : j.connectedFrame;
}

void PhysicsWorld3D::ImplOps::tryBuildJoint(JointRecord& j) {
    CharacterJoint3D& cj = *j.joint;
    if (j.constraint || j.connectedGone || !cj.world_) return;
    ObjectRecord* self = recordOf(cj.gameObject());
    if (!self || !self->rigid) return;
    ObjectRecord* conn = nullptr;
    if (cj.connectedBody_) {
        // Returning here matters: going on with a null conn would pin the joint to the world
        // instead.
        if (!cj.connectedBody_->isLive()) return;
        conn = recordOf(cj.connectedBody_->gameObject());
        if (!conn || !conn->rigid || conn == self) return;
    }
    j.self = self;
    j.connected = conn;
    if (!j.connectedFrameKnown) {
        // The joint rests at zero where both bodies are now.
        const btTransform selfObject = self->rigid->getWorldTransform() * translation(-self->com);
        const btTransform connObject =
            conn ? conn->rigid->getWorldTransform() * translation(-conn->com) : btTransform::getIdentity();
        // Maps the joint frame through this object and the world into the connected object.
        // Unrotated, with a zero anchor, this object at (0, 2, 0) and the other at (0, 1, 0) give
        // an origin of (0, 1, 0).
        j.connectedFrame = connObject.inverse() * selfObject * jointFrame(cj, absScale(cj.gameObject()));
        j.connectedFrameKnown = true;
    }
    btTransform inConn, inSelf;
    framesFor(j, inConn, inSelf);
    // This body is Bullet's B, the connected one (or the world) A.
    if (conn)
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*conn->rigid, *self->rigid, inConn,
                                                                        inSelf, RO_XYZ);
    else
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*self->rigid, inSelf, RO_XYZ);
    // The one-body constructor derives the world-side frame from the current pose; this puts the
    // recorded one back.
    j.constraint->setFrames(inConn, inSelf);
    // Equal limits lock the three linear axes.
    for (int i = 0; i < 3; ++i)
        j.constraint->setLimit(i, 0, 0);
    applyLimits(j);
    im.world.addConstraint(j.constraint.get(), !cj.enableCollision_);
}

void PhysicsWorld3D::ImplOps::applyLimits(JointRecord& j) {
    if (!j.constraint) return;
    const CharacterJoint3D& cj = *j.joint;
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    // Sorted because Bullet treats a lower limit above the upper one as a free axis. Limits of -20
    // and 70 reach it as -70 to 20.
    const float lo = std::min(cj.lowTwist_.limit, cj.highTwist_.limit);
    const float hi = std::max(cj.lowTwist_.limit, cj.highTwist_.limit);
    // Bullet's angles turn the other way from ours (this part relative to its parent, right-handed).
    c.setLimit(3, radians(-hi), radians(-lo));
    // Axis 4 is the middle Euler angle, which degenerates at 90 degrees, so 120 becomes 89.
    const float s1 = std::clamp(cj.swing1_.limit, 0.0f, 89.0f);
    const float s2 = std::clamp(cj.swing2_.limit, 0.0f, 180.0f);
    c.setLimit(4, radians(-s1), radians(s1));
    c.setLimit(5, radians(-s2), radians(s2));
    c.setBounce(3, std::max(cj.lowTwist_.bounciness, cj.highTwist_.bounciness));
    c.setBounce(4, cj.swing1_.bounciness);
    c.setBounce(5, cj.swing2_.bounciness);
    setJointErp(j);
    // A sleeping body would not respond to the new limits.
    if (j.self) j.self->rigid->activate(true);
    if (j.connected) j.connected->rigid->activate(true);
}

// Requires a built constraint. The ERP is the share of a limit's error corrected per step; both
// swings use one value.
void PhysicsWorld3D::ImplOps::setJointErp(JointRecord& j) {
    const CharacterJoint3D& cj = *j.joint;
    j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, cj.twistLimitErp_, 3);
    j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, cj.swingLimitErp_, 4);
    j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, cj.swingLimitErp_, 5);
}

// A built joint only gets new frames, following a changed scale or centre of mass. It still refers
// to the bodies it was built with, so replacing one calls for unbuildJoint first.
void PhysicsWorld3D::ImplOps::refreshJoints(const GameObject& o) {
    for (auto& j : im.joints) {
        if (!jointTouches(*j, o)) continue;
        if (j->constraint) {
            btTransform inConn, inSelf;
            framesFor(*j, inConn, inSelf);
            j->constraint->setFrames(inConn, inSelf);
        } else {
            tryBuildJoint(*j);
        }
    }
}

JointRecord* PhysicsWorld3D::ImplOps::jointRecordOf(const CharacterJoint3D& cj) {
    for (auto& j : im.joints)
        if (j->joint == &cj) return j.get();
    return nullptr;
}

} // namespace wb
