/*
 * Fronts a Bullet rigid body with plain fields that also work before the body is live. Velocity
 * calls go straight to the Bullet body once record_ holds one; until then they wait in velocity_
 * and angularVelocity_. Forces are not applied here but summed in the pending fields, sorted by
 * how they act. world_ and record_ are read but not set in these methods, so each use tests them
 * for null first.
 */
#include "platform/physics3d/Rigidbody3D.h"

#include "platform/physics3d/PhysicsWorld3D_internal.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace wb {

namespace {
// Length of one fixed step in seconds; addTorque needs it to turn an angular acceleration into a
// change of spin.
constexpr float kStep = static_cast<float>(Time::kFixedDeltaTime);
}

// Velocities are read through the getters, so a live source gives its present Bullet velocity and
// not its stale fields. Pending forces, step poses, world_, record_ and id_ keep their defaults:
// the copy starts out not live.
Rigidbody3D::Rigidbody3D(const Rigidbody3D& other)
    : Cloneable<Rigidbody3D>(other), mass_(other.mass_), com_(other.com_), comOverride_(other.comOverride_),
      linearDamping_(other.linearDamping_), angularDamping_(other.angularDamping_),
      maxAngularVelocity_(other.maxAngularVelocity_), linearFactor_(other.linearFactor_),
      angularFactor_(other.angularFactor_), kinematic_(other.kinematic_), useGravity_(other.useGravity_),
      neverSleep_(other.neverSleep_), interpolation_(other.interpolation_), velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

// The world lets go of a body in onDisable, which the scene always calls before destroying it.
Rigidbody3D::~Rigidbody3D() = default;

void Rigidbody3D::onEnable() {
    if (PhysicsWorld3D* w = PhysicsWorld3D::of(*this)) w->bodyEnabled(*this);
}

void Rigidbody3D::onDisable() {
    if (world_) world_->bodyDisabled(*this);
}

// ---- settings ----

void Rigidbody3D::setMass(float kg) {
    // Clamped before the comparison, so the mass stays above zero and a repeated setMass(0) tells
    // the world only once.
    kg = std::max(kg, 1e-4f);
    if (mass_ == kg) return;
    mass_ = kg;
    if (world_) world_->bodyMassChanged(*this);
}

Vec3 Rigidbody3D::centerOfMass() const {
    // Without an override the centre is known only from the record, so a body that is not live
    // reports zero.
    if (comOverride_ || !record_) return comOverride_ ? com_ : Vec3(0);
    // Dividing by the scale gives local units: a record centre of 0.5 at scale 2 returns 0.25. The
    // floor avoids dividing by zero on a flattened axis.
    const Vec3 sc = glm::max(glm::abs(gameObject().transform().lossyScale()), Vec3(1e-6f));
    return record_->com / sc;
}

void Rigidbody3D::setCenterOfMass(const Vec3& local) {
    com_ = local;
    comOverride_ = true;
    if (world_) world_->bodyMassChanged(*this);
}

void Rigidbody3D::resetCenterOfMass() {
    comOverride_ = false;
    com_ = Vec3(0);
    if (world_) world_->bodyMassChanged(*this);
}

void Rigidbody3D::setLinearDamping(float drag) {
    linearDamping_ = std::max(0.0f, drag);
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody3D::setAngularDamping(float drag) {
    angularDamping_ = std::max(0.0f, drag);
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody3D::setMaxAngularVelocity(float radPerSecond) {
    maxAngularVelocity_ = std::max(0.0f, radPerSecond);
}

void Rigidbody3D::setLinearFactor(const Vec3& factor) {
    linearFactor_ = factor;
    if (world_) world_->bodyChanged(*this);
    setVelocity(velocity()); // a newly locked axis stops at once
}

void Rigidbody3D::setAngularFactor(const Vec3& factor) {
    angularFactor_ = factor;
    if (world_) world_->bodyChanged(*this);
    // Writing the spin back multiplies it by the new factor, so a newly locked axis stops turning
    // at once.
    setAngularVelocity(angularVelocity());
}

void Rigidbody3D::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    // Cleared before the world is told, so nothing gathered in the old mode carries over into the
    // new one.
    velocity_ = angularVelocity_ = Vec3(0);
    pendingForce_ = pendingImpulse_ = pendingTorque_ = pendingTorqueImpulse_ = pendingSpinChange_ = Vec3(0);
    if (world_) world_->bodyKinematicChanged(*this);
}

void Rigidbody3D::setUseGravity(bool on) {
    useGravity_ = on;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody3D::setNeverSleep(bool on) {
    neverSleep_ = on;
    if (world_) world_->bodyChanged(*this);
}

// ---- state ----

Vec3 Rigidbody3D::velocity() const {
    return record_ && record_->rigid ? toVec(record_->rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody3D::setVelocity(const Vec3& v) {
    if (kinematic_) return;
    if (record_ && record_->rigid) {
        // Bullet stores the velocity as given, so locked axes are masked here: (2, 0, 3) with
        // factor (0, 1, 1) becomes (0, 0, 3).
        record_->rigid->setLinearVelocity(toBt(v * linearFactor_));
        // Setting a velocity does not wake a sleeping Bullet body; a zero velocity leaves it
        // asleep.
        if (v != Vec3(0)) record_->rigid->activate(true);
    } else {
        velocity_ = v;
    }
}

Vec3 Rigidbody3D::angularVelocity() const {
    return record_ && record_->rigid ? toVec(record_->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody3D::setAngularVelocity(const Vec3& w) {
    if (kinematic_) return;
    if (record_ && record_->rigid) {
        record_->rigid->setAngularVelocity(toBt(w * angularFactor_));
        if (w != Vec3(0)) record_->rigid->activate(true);
    } else {
        angularVelocity_ = w;
    }
}

Vec3 Rigidbody3D::position() const {
    return record_ ? currentPosition_ : gameObject().transform().position();
}
Quat Rigidbody3D::rotation() const {
    return record_ ? currentRotation_ : gameObject().transform().rotation();
}

Vec3 Rigidbody3D::worldCenterOfMass() const {
    if (record_ && record_->rigid) return toVec(record_->rigid->getCenterOfMassPosition());
    return gameObject().transform().transformPoint(centerOfMass());
}

void Rigidbody3D::setPosition(const Vec3& world) {
    // The Transform goes first, because bodyTeleported is handed no pose.
    transform().setPosition(world);
    if (world_) {
        world_->bodyTeleported(*this);
    } else {
        // Both poses are set alike, leaving nothing to blend between.
        previousPosition_ = currentPosition_ = world;
    }
}

void Rigidbody3D::setRotation(const Quat& world) {
    transform().setRotation(world);
    if (world_) {
        world_->bodyTeleported(*this);
    } else {
        previousRotation_ = currentRotation_ = world;
    }
}

void Rigidbody3D::movePosition(const Vec3& world) {
    // The null rotation means only the position is given. A kinematic body without a world is
    // teleported like a dynamic one.
    if (kinematic_ && world_)
        world_->bodyMoveTo(*this, &world, nullptr);
    else
        setPosition(world);
}

void Rigidbody3D::moveRotation(const Quat& world) {
    if (kinematic_ && world_)
        world_->bodyMoveTo(*this, nullptr, &world);
    else
        setRotation(world);
}

Vec3 Rigidbody3D::interpolatedPosition(float alpha) const {
    if (!record_) return gameObject().transform().position();
    if (interpolation_ == Interpolation::None) return currentPosition_;
    // From height 1 to 2, alpha 0.25 draws 1.25; the clamp keeps the result from running past
    // either pose.
    return glm::mix(previousPosition_, currentPosition_, std::clamp(alpha, 0.0f, 1.0f));
}

Quat Rigidbody3D::interpolatedRotation(float alpha) const {
    if (!record_) return gameObject().transform().rotation();
    if (interpolation_ == Interpolation::None) return currentRotation_;
    return glm::slerp(previousRotation_, currentRotation_, std::clamp(alpha, 0.0f, 1.0f));
}

bool Rigidbody3D::isSleeping() const {
    return record_ && record_->rigid && record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody3D::wakeUp() {
    if (record_ && record_->rigid) record_->rigid->activate(true);
}

void Rigidbody3D::sleep() {
    if (!record_ || !record_->rigid || neverSleep_ || kinematic_) return;
    btRigidBody& rb = *record_->rigid;
    // Zeroed first, so the body does not resume its old motion when woken.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

// ---- forces ----

void Rigidbody3D::addForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pendingForce_ += force;
        break;
    case ForceMode::Acceleration:
        // Uses the mass at the time of the call: 10 m/s² on 2 kg adds 20 N, and a later setMass
        // does not alter it.
        pendingForce_ += force * mass_;
        break;
    case ForceMode::Impulse:
        pendingImpulse_ += force;
        break;
    case ForceMode::VelocityChange:
        pendingImpulse_ += force * mass_;
        break;
    }
}

void Rigidbody3D::addTorque(const Vec3& torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pendingTorque_ += torque;
        break;
    case ForceMode::Acceleration:
        // Kept as a change of spin, so no inertia is needed: 10 rad/s² over a 0.02 s step adds 0.2
        // rad/s.
        pendingSpinChange_ += torque * kStep;
        break;
    case ForceMode::Impulse:
        pendingTorqueImpulse_ += torque;
        break;
    case ForceMode::VelocityChange:
        pendingSpinChange_ += torque;
        break;
    }
}

void Rigidbody3D::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    // The massless modes scale by the mass first, so the torque has the units of its linear part.
    Vec3 f = force;
    if (mode == ForceMode::Acceleration) {
        f *= mass_;
        mode = ForceMode::Force;
    } else if (mode == ForceMode::VelocityChange) {
        f *= mass_;
        mode = ForceMode::Impulse;
    }
    addForce(f, mode);
    // Only Force or Impulse gets this far. A force of (0, 0, 10) applied 0.5 m above the centre of
    // mass adds a torque of (5, 0, 0).
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), f), mode);
}

} // namespace wb
