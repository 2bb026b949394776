#pragma once
// A sphere (the ball, the heads).

#include "platform/physics3d/Collider3D.h"

namespace wb {

class SphereCollider : public Cloneable<SphereCollider, Collider3D> {
public:
    /// m; the ball ~0.2, a head ~0.17.
    float radius() const { return radius_; }
    void setRadius(float radius);
    Shape shape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace wb
