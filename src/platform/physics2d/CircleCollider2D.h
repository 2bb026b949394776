#pragma once
// A disc collider (the ball).

#include "platform/physics2d/Collider2D.h"

namespace wb {

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    /// m.
    float radius() const { return radius_; }
    void setRadius(float radius);
    Shape shape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace wb
