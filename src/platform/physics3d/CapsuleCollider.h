#pragma once
// A capsule along one local axis (limbs, the strikers' blocking capsule).

#include "platform/physics3d/Collider3D.h"

namespace wb {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider3D> {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    /// m; a leg ~0.08–0.10.
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// m end to end, caps included (never less than two radii); a leg ~0.46.
    float height() const { return height_; }
    void setHeight(float height);
    Axis axis() const { return axis_; }
    void setAxis(Axis axis);
    Shape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    Axis axis_ = Axis::Y;
};

} // namespace wb
