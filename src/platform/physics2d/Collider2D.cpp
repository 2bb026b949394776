/*
 * Keeps a collider's settings and passes changes and enable events on to the physics world. Until
 * a world has registered the collider, shapeChanged does nothing, so setters only store values for
 * the first build to read.
 */
#include "platform/physics2d/Collider2D.h"

namespace wb {

// Leaves out world_, attached_ and id_: the copy starts unregistered and gets its own id when
// enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), offset_(other.offset_), isTrigger_(other.isTrigger_), friction_(other.friction_),
      bounciness_(other.bounciness_) {}

void Collider2D::setOffset(const Vec2& local) {
    if (offset_ == local) return;
    offset_ = local;
    shapeChanged();
}

void Collider2D::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider2D::setFriction(float f) {
    friction_ = f;
    shapeChanged();
}

void Collider2D::setBounciness(float b) {
    bounciness_ = b;
    shapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return attached_;
}

void Collider2D::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

void Collider2D::onEnable() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::of(*this)) w->colliderEnabled(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->colliderDisabled(*this);
}

} // namespace wb
