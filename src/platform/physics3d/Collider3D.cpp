/*
 * Reports enabling, disabling and changed values of a collider to its physics world; while world_
 * is null, a setter only stores the value.
 */
#include "platform/physics3d/Collider3D.h"

namespace wb {

// world_ and id_ are not copied: a copy starts unregistered and without a number.
Collider3D::Collider3D(const Collider3D& other)
    : Component(other), material(other.material), center_(other.center_), isTrigger_(other.isTrigger_) {}

void Collider3D::setCenter(const Vec3& local) {
    if (center_ == local) return;
    center_ = local;
    shapeChanged();
}

void Collider3D::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider3D::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

void Collider3D::onEnable() {
    if (PhysicsWorld3D* w = PhysicsWorld3D::of(*this)) w->colliderEnabled(*this);
}

void Collider3D::onDisable() {
    if (world_) world_->colliderDisabled(*this);
}

} // namespace wb
