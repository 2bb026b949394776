/*
 * Describes a box by half its edge lengths (2 m becomes 1) and reports real size changes through
 * shapeChanged.
 */
#include "platform/physics3d/BoxCollider.h"

namespace wb {

void BoxCollider::setSize(const Vec3& size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

Collider3D::Shape BoxCollider::shape() const {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.halfExtents = size_ * 0.5f;
    return s;
}

} // namespace wb
