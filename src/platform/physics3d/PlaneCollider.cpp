/*
 * Keeps a plane's normal, calls shapeChanged() when it really differs, and fills in a Shape on
 * request.
 */
#include "platform/physics3d/PlaneCollider.h"

namespace wb {

void PlaneCollider::setNormal(const Vec3& normal) {
    if (normal_ == normal) return;
    normal_ = normal;
    shapeChanged();
}

Collider3D::Shape PlaneCollider::shape() const {
    Shape s;
    s.kind = Shape::Kind::Plane;
    s.normal = normal_;
    return s;
}

} // namespace wb
