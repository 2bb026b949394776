/*
 * Holds a capsule's dimensions and axis, and calls shapeChanged only when a setter brings a
 * different value.
 */
#include "platform/physics3d/CapsuleCollider.h"

namespace wb {

void CapsuleCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setAxis(Axis axis) {
    if (axis_ == axis) return;
    axis_ = axis;
    shapeChanged();
}

Collider3D::Shape CapsuleCollider::shape() const {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    // Shape takes the axis as a number, Y being 1, so renumbering the enum would turn the capsule.
    s.axis = static_cast<int>(axis_);
    return s;
}

} // namespace wb
