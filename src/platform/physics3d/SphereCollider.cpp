/*
 * Keeps a sphere's radius, calls shapeChanged() when it differs, and fills in a Shape on request.
 */
#include "platform/physics3d/SphereCollider.h"

namespace wb {

void SphereCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

Collider3D::Shape SphereCollider::shape() const {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

} // namespace wb
