/*
 * Keeps a body's settings and passes changes on to the world it is registered with. Velocity reads
 * go to the Box2D body once it is built and to the stored fields before that, while position and
 * rotation come from the Transform in either case. Forces are only summed here, for the world to
 * apply before its step. Without a world or record the setters just remember their values, so
 * every use checks for null.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include "platform/physics2d/PhysicsWorld2D_internal.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace wb {

using detail::kRadPerDeg;
using detail::toB2;
using detail::toVec;

namespace {
// A registered body still has no Box2D body until the next step, so both pointers are tested.
b2Body* built(const detail::BodyRecord2D* r) {
    return r ? r->b2 : nullptr;
}
} // namespace

// Velocities go through the accessors because a built original's current ones are in Box2D, not in
// its fields. World, record and pending forces are not copied: the clone starts unregistered.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable<Rigidbody2D>(other), mass_(other.mass_), com_(other.com_), comOverride_(other.comOverride_),
      linearDrag_(other.linearDrag_), angularDrag_(other.angularDrag_), gravityScale_(other.gravityScale_),
      maxAngularVelocity_(other.maxAngularVelocity_), kinematic_(other.kinematic_),
      velocity_(other.velocity()), angularVelocity_(other.angularVelocity()) {}

void Rigidbody2D::onEnable() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::of(*this)) w->bodyEnabled(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) world_->bodyDisabled(*this);
}

// ---- settings ----

void Rigidbody2D::setMass(float kg) {
    mass_ = std::max(kg, 1e-4f);
    if (world_) world_->bodyMassChanged(*this);
}

// Box2D's centre does not include the object's scale, so that is divided out: 1 m on an object
// scaled by 2 gives 0.5. With neither an override nor a built body the answer is the origin.
Vec2 Rigidbody2D::centerOfMass() const {
    if (comOverride_) return com_;
    b2Body* b = built(record_);
    if (!b) return Vec2(0);
    const Vec3 s = gameObject().transform().lossyScale();
    return toVec(b->GetLocalCenter()) / Vec2(s.x, s.y);
}

void Rigidbody2D::setCenterOfMass(const Vec2& local) {
    com_ = local;
    comOverride_ = true;
    if (world_) world_->bodyMassChanged(*this);
}

void Rigidbody2D::resetCenterOfMass() {
    comOverride_ = false;
    com_ = Vec2(0);
    if (world_) world_->bodyMassChanged(*this);
}

void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag_ = std::max(0.0f, drag);
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody2D::setMaxAngularVelocity(float degPerSecond) {
    // A negative limit becomes 0, which lifts the limit instead of stopping the spin.
    maxAngularVelocity_ = std::max(0.0f, degPerSecond);
}

void Rigidbody2D::setKinematic(bool on) {
    // Without this, setting the current mode again would wipe the velocity and the waiting forces.
    if (kinematic_ == on) return;
    kinematic_ = on;
    velocity_ = Vec2(0);
    angularVelocity_ = 0;
    pendingForce_ = pendingImpulse_ = Vec2(0);
    pendingTorque_ = pendingAngularImpulse_ = 0;
    if (world_) world_->bodyChanged(*this);
}

// ---- state ----

Vec2 Rigidbody2D::velocity() const {
    b2Body* b = built(record_);
    return b ? toVec(b->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(const Vec2& v) {
    velocity_ = v;
    if (b2Body* b = built(record_)) b->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    b2Body* b = built(record_);
    return b ? b->GetAngularVelocity() / kRadPerDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degPerSecond) {
    angularVelocity_ = degPerSecond;
    if (b2Body* b = built(record_)) b->SetAngularVelocity(degPerSecond * kRadPerDeg);
}

Vec2 Rigidbody2D::position() const {
    const Vec3 p = gameObject().transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return detail::angleOf(gameObject()) / kRadPerDeg;
}

// Changes only the Transform; the world finds the move by comparing it with the pose it last
// wrote.
void Rigidbody2D::setPosition(const Vec2& world) {
    Transform& t = gameObject().transform();
    t.setPosition({world.x, world.y, t.position().z});
}

void Rigidbody2D::setRotation(float degrees) {
    gameObject().transform().setRotation(glm::angleAxis(degrees * kRadPerDeg, Vec3(0, 0, 1)));
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (b2Body* b = built(record_)) return toVec(b->GetWorldCenter());
    const Vec3 p = gameObject().transform().transformPoint(Vec3(centerOfMass(), 0));
    return {p.x, p.y};
}

Vec2 Rigidbody2D::up() const {
    const Vec3 u = gameObject().transform().up();
    return {u.x, u.y};
}

Vec3 Rigidbody2D::interpolatedPosition(float alpha) const {
    const Vec3 now = gameObject().transform().position();
    // Before the first step there is nothing to blend. After it, x going from 2 to 4 gives 2.5 at
    // alpha 0.25.
    if (!record_ || !record_->stepped) return now;
    const Vec2 p =
        glm::mix(record_->previousPosition, record_->currentPosition, std::clamp(alpha, 0.0f, 1.0f));
    return {p.x, p.y, now.z};
}

Quat Rigidbody2D::interpolatedRotation(float alpha) const {
    if (!record_ || !record_->stepped) return gameObject().transform().rotation();
    // A plain lerp works because the angles count whole turns: 350 to 370 degrees passes through
    // 360, not back through 180.
    const float angle = lerp(record_->previousAngle, record_->currentAngle, std::clamp(alpha, 0.0f, 1.0f));
    return glm::angleAxis(angle, Vec3(0, 0, 1));
}

bool Rigidbody2D::isSleeping() const {
    b2Body* b = built(record_);
    return b && !b->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (b2Body* b = built(record_)) b->SetAwake(true);
}

// ---- forces ----

void Rigidbody2D::addForce(const Vec2& force, ForceMode2D mode) {
    // Dropped, not saved for when the body turns dynamic.
    if (kinematic_) return;
    (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (kinematic_) return;
    (mode == ForceMode2D::Force ? pendingTorque_ : pendingAngularImpulse_) += torque;
}

void Rigidbody2D::addForceAtPosition(const Vec2& force, const Vec2& worldPoint, ForceMode2D mode) {
    const Vec2 arm = worldPoint - worldCenterOfMass();
    addForce(force, mode);
    // The z part of arm × force: arm (2, 0) and force (0, 3) give +6, counter-clockwise.
    addTorque(arm.x * force.y - arm.y * force.x, mode);
}

} // namespace wb
