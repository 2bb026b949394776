/*
 * Stores a disc's radius, reports real changes so the shape is rebuilt, and describes itself on
 * request.
 */
#include "platform/physics2d/CircleCollider2D.h"

namespace wb {

void CircleCollider2D::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

Collider2D::Shape CircleCollider2D::shape() const {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.radius = radius_;
    return s;
}

} // namespace wb
