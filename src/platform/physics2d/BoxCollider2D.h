#pragma once
// A rectangle collider, axis-aligned in its object's frame.

#include "platform/physics2d/Collider2D.h"

namespace wb {

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    /// m: whole width and height.
    Vec2 size() const { return size_; }
    void setSize(const Vec2& size);
    Shape shape() const override;

private:
    Vec2 size_{1, 1};
};

} // namespace wb
