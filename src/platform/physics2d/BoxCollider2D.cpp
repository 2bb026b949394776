/*
 * Stores a box's size, calls shapeChanged only when it really changes, and describes it as a Box
 * shape.
 */
#include "platform/physics2d/BoxCollider2D.h"

namespace wb {

void BoxCollider2D::setSize(const Vec2& size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

Collider2D::Shape BoxCollider2D::shape() const {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.size = size_;
    return s;
}

} // namespace wb
