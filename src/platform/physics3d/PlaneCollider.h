#pragma once
// An infinite static plane through the object's origin (plus centre), solid on the far side of its normal.
// The pitch is one: unlike a thick box, nothing sinks through it however deep a fallen figure is pushed.
// Only for objects without a Rigidbody3D.

#include "platform/physics3d/Collider3D.h"

namespace wb {

class PlaneCollider : public Cloneable<PlaneCollider, Collider3D> {
public:
    /// Local normal (normalised when built); (0, 1, 0) is a floor.
    Vec3 normal() const { return normal_; }
    void setNormal(const Vec3& normal);
    Shape shape() const override;

private:
    Vec3 normal_{0, 1, 0};
};

} // namespace wb
