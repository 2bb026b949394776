// Joints: built between two built bodies in their frames, their limits and softness, rebuilt when a side
// changes.
#include "platform/physics3d/PhysicsWorld3D_ops.h"

namespace wb {

namespace {

btTransform jointFrame(const CharacterJoint3D& j, const Vec3& sc) {
    Vec3 x = glm::length(j.axis()) > 0 ? glm::normalize(j.axis()) : Vec3(1, 0, 0);
    Vec3 y = j.swingAxis() - x * glm::dot(j.swingAxis(), x);
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(0, 0, 1) - x * x.z;
    y = glm::normalize(y);
    const Vec3 z = glm::cross(x, y);
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, toBt(j.anchor() * sc));
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

namespace detail {

namespace {

/// A body's spin as the solver's rows first see it: with this step's torques added (the balance's, a
/// kick's).
btVector3 spinAfterTorques(const btRigidBody& b, btScalar dt) {
    return b.getAngularVelocity() + b.getTotalTorque() * b.getInvInertiaTensorWorld() * dt;
}

} // namespace

void LimitJoint::holdAllRows() {
    heldSteps_ = static_cast<int>(std::lround(rows_.hold / kStep));
}

bool LimitJoint::mayLeaveOut() {
    if (heldSteps_ > 0) {
        --heldSteps_;
        return false;
    }
    if (!(rows_.margin > 0) || !(info_.m_timeStep > 0)) return false;
    // A body in touch with anything keeps all its rows: a contact's push within the solve is what most often
    // turns a limb towards a limit the velocities before it said it was clear of.
    if (getRigidBodyA().getUserIndex3() != 0 || getRigidBodyB().getUserIndex3() != 0) return false;
    // So does a joint past one of its limits (a kick's swing moves the hip's past the leg): while one row
    // drives it, the others hold it in line.
    for (int i = 0; i < 3; ++i) {
        const btRotationalLimitMotor2& m = *getRotationalLimitMotor(i);
        if (m.m_currentLimit == 4 && !(m.m_currentLimitError > 0 && m.m_currentLimitErrorHi < 0)) return false;
    }
    return true;
}

void LimitJoint::getInfo1(btConstraintInfo1* out) {
    btGeneric6DofSpring2Constraint::getInfo1(out);
    bulletRows_ = out->m_numConstraintRows;
    oneRows_ = 0;
    if (out->m_numConstraintRows == 0 || !mayLeaveOut()) return;
    // A row is kept while the axis turns towards its limit fast enough that, times the margin, it would use
    // the row's allowance (the stop ERP's share of the gap in one step; the slack for what the rest of the
    // step's solve adds): the spins are the bodies' own with this step's torques (the balance's, a kick's),
    // before any contact or joint.
    const btScalar fps = 1 / info_.m_timeStep;
    // The rows' own measure: the lower row pushes while this is below minus its allowance, the upper one
    // while it is above its allowance.
    const btVector3 relative = spinAfterTorques(getRigidBodyA(), info_.m_timeStep) -
                               spinAfterTorques(getRigidBodyB(), info_.m_timeStep);
    for (int i = 0; i < 3; ++i) {
        btRotationalLimitMotor2& m = *getRotationalLimitMotor(i);
        if (m.m_currentLimit != 4 || m.m_enableMotor || m.m_enableSpring || m.m_bounce != 0) continue;
        const btScalar u = relative.dot(getAxis(i));
        const btScalar lowGap = m.m_currentLimitError, highGap = -m.m_currentLimitErrorHi;
        const bool low = !(lowGap > 0) || (rows_.slack - u) * rows_.margin >= fps * m.m_stopERP * lowGap;
        const bool high = !(highGap > 0) || (rows_.slack + u) * rows_.margin >= fps * m.m_stopERP * highGap;
        if (low && high) continue;
        m.m_currentLimit = 0; // Bullet writes nothing for this axis
        bulletRows_ -= 2;
        out->m_numConstraintRows -= 2;
        if (low || high) {
            oneRow_[static_cast<std::size_t>(oneRows_++)] = {i, high};
            ++out->m_numConstraintRows;
        }
    }
}

void LimitJoint::getInfo2(btConstraintInfo2* info) {
    btGeneric6DofSpring2Constraint::getInfo2(info);
    // The kept row after Bullet's own, as Bullet writes it for a ranged axis: the same Jacobian, error and
    // bounds.
    for (int k = 0; k < oneRows_; ++k) {
        const OneRow& one = oneRow_[static_cast<std::size_t>(k)];
        const btRotationalLimitMotor2& m = *getRotationalLimitMotor(one.axis);
        const int row = (bulletRows_ + k) * info->rowskip;
        const btVector3 axis = getAxis(one.axis);
        for (int c = 0; c < 3; ++c) {
            info->m_J1angularAxis[row + c] = axis[c];
            info->m_J2angularAxis[row + c] = -axis[c];
        }
        const btScalar error = one.upper ? m.m_currentLimitErrorHi : m.m_currentLimitError;
        info->m_constraintError[row] = -info->fps * m.m_stopERP * error;
        info->m_lowerLimit[row] = one.upper ? -SIMD_INFINITY : 0;
        info->m_upperLimit[row] = one.upper ? 0 : SIMD_INFINITY;
        info->cfm[row] = m.m_stopCFM;
    }
}

} // namespace detail

bool PhysicsWorld3D::ImplOps::jointTouches(const JointRecord& j, const GameObject& o) {
    const CharacterJoint3D& cj = *j.joint;
    return &cj.gameObject() == &o || (cj.connectedBody_ && &cj.connectedBody_->gameObject() == &o);
}

void PhysicsWorld3D::ImplOps::unbuildJoint(JointRecord& j) {
    if (!j.constraint) return;
    im.world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.self = nullptr;
    j.connected = nullptr;
}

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
        j.connectedFrame = connObject.inverse() * selfObject * jointFrame(cj, absScale(cj.gameObject()));
        j.connectedFrameKnown = true;
    }
    btTransform inConn, inSelf;
    framesFor(j, inConn, inSelf);
    // This body is Bullet's B, the connected one (or the world) A.
    const btContactSolverInfo& info = im.world.getSolverInfo();
    if (conn)
        j.constraint =
            std::make_unique<LimitJoint>(*conn->rigid, *self->rigid, inConn, inSelf, info, w.limitRows_);
    else
        j.constraint = std::make_unique<LimitJoint>(*self->rigid, inSelf, info, w.limitRows_);
    j.constraint->setFrames(inConn, inSelf);
    for (int i = 0; i < 3; ++i)
        j.constraint->setLimit(i, 0, 0);
    applyLimits(j);
    im.world.addConstraint(j.constraint.get(), !cj.enableCollision_);
}

void PhysicsWorld3D::ImplOps::applyLimits(JointRecord& j) {
    if (!j.constraint) return;
    const CharacterJoint3D& cj = *j.joint;
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    const float lo = std::min(cj.lowTwist_.limit, cj.highTwist_.limit);
    const float hi = std::max(cj.lowTwist_.limit, cj.highTwist_.limit);
    // Bullet's angles turn the other way from ours (this part relative to its parent, right-handed).
    c.setLimit(3, radians(-hi), radians(-lo));
    const float s1 = std::clamp(cj.swing1_.limit, 0.0f, 89.0f);
    const float s2 = std::clamp(cj.swing2_.limit, 0.0f, 180.0f);
    c.setLimit(4, radians(-s1), radians(s1));
    c.setLimit(5, radians(-s2), radians(s2));
    c.setBounce(3, std::max(cj.lowTwist_.bounciness, cj.highTwist_.bounciness));
    c.setBounce(4, cj.swing1_.bounciness);
    c.setBounce(5, cj.swing2_.bounciness);
    setJointErp(j);
    j.constraint->holdAllRows();
    if (j.self) j.self->rigid->activate(true);
    if (j.connected) j.connected->rigid->activate(true);
}

void PhysicsWorld3D::ImplOps::setJointErp(JointRecord& j) {
    const CharacterJoint3D& cj = *j.joint;
    j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, cj.twistLimitErp_, 3);
    j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, cj.swingLimitErp_, 4);
    j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, cj.swingLimitErp_, 5);
}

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
