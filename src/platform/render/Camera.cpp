/*
 * Picks the scene's camera and builds its matrices: view() from the object's pose, projection()
 * from the lens fields, and project() applies both to one world point.
 */
#include "platform/render/Camera.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wb {

const Camera* Camera::active(const Scene& scene) {
    for (const auto& o : scene.objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        if (const auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    }
    return nullptr;
}

Mat4 Camera::view() const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    // Left-handed, as the scene is: x right, y up, z ahead of the camera.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

bool Camera::project(const Vec3& world, float aspect, Vec2& ndc) const {
    const Vec4 clip = projection(aspect) * view() * Vec4(world, 1);
    // With this projection w is the depth ahead of the camera; at or below zero the division would
    // fail or mirror the point.
    if (clip.w <= 1e-6f) return false;
    ndc = Vec2(clip) / clip.w;
    return true;
}

} // namespace wb
