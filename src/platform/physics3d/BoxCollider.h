#pragma once
// An axis-aligned box in the object's frame (goal frames, walls, the figures' torsos).

#include "platform/physics3d/Collider3D.h"

namespace wb {

class BoxCollider : public Cloneable<BoxCollider, Collider3D> {
public:
    /// Full edge lengths, m; a torso ~(0.5, 0.5, 0.3).
    Vec3 size() const { return size_; }
    void setSize(const Vec3& size);
    Shape shape() const override;

private:
    Vec3 size_{1, 1, 1};
};

} // namespace wb
