#pragma once
// A camera on a scene object: the renderer draws the scene from the first camera that is active and
// enabled (the match switches its cameras by activating one object and deactivating the others). The
// camera looks along its object's forward (+z) with its up (+y).

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {

class Scene;

class Camera : public Cloneable<Camera> {
public:
    float fieldOfView = 50;                   // degrees, vertical
    float nearClip = 0.1f;                    // m
    float farClip = 300;                      // m
    Color background{0.62f, 0.80f, 0.96f, 1}; // what is behind everything: a clear sky

    /// The camera the scene is seen through: the first active and enabled one in the scene's order.
    static const Camera* active(const Scene& scene);

    Mat4 view() const;
    /// aspect: width over height of the picture.
    Mat4 projection(float aspect) const;
    /// Where a world point lands in the picture, in normalised device coordinates (-1..1, y up); false for
    /// a point behind the camera.
    bool project(const Vec3& world, float aspect, Vec2& ndc) const;
};

} // namespace wb
