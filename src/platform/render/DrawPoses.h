#pragma once
// Where things are drawn this frame: a body with interpolation at its pose between the last two physics
// steps (so motion is smooth at any frame rate while physics steps at 50 Hz), everything below a body
// riding along with it, and everything else where its Transform says. Worked out once per object a frame.
// While a DrawOverride shows (a replay), the poses it gives come first.

#include "platform/scene/Math.h"

#include <unordered_map>

namespace wb {

class Transform;
class DrawOverride;

class DrawPoses {
public:
    /// A new frame, alpha (0..1) of a physics step past the last step (PhysicsWorld3D::interpolationAlpha).
    void begin(float alpha, const DrawOverride* override = nullptr);
    /// The object's local-to-world matrix as drawn.
    const Mat4& world(const Transform& t);

    /// A Transform's own matrix in its parent's space.
    static Mat4 local(const Transform& t);

private:
    float alpha_ = 0;
    const DrawOverride* override_ = nullptr;
    std::unordered_map<const Transform*, Mat4> cache_;
};

} // namespace wb
