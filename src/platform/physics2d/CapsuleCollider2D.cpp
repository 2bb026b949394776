/*
 * Stores a capsule's size, reports real changes so the shape is rebuilt, and describes itself on
 * request.
 */
#include "platform/physics2d/CapsuleCollider2D.h"

namespace wb {

void CapsuleCollider2D::setSize(const Vec2& size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

Collider2D::Shape CapsuleCollider2D::shape() const {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.size = size_;
    return s;
}

} // namespace wb
