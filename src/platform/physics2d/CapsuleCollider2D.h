#pragma once
// A capsule collider, upright in its object's frame: a rectangle with a half disc at each end. The world
// builds it from a box and two discs of the same collider, so it touches as one.

#include "platform/physics2d/Collider2D.h"

namespace wb {

class CapsuleCollider2D : public Cloneable<CapsuleCollider2D, Collider2D> {
public:
    /// m: the whole width (the caps' diameter) and height, caps included; a height under the width is a disc.
    Vec2 size() const { return size_; }
    void setSize(const Vec2& size);
    Shape shape() const override;

private:
    Vec2 size_{0.5f, 1};
};

} // namespace wb
