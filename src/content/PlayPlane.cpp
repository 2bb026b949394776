/*
 * Each fixed step, returns the object's Rigidbody3D to the plane's x, keeping y and z; without a
 * body it does nothing.
 */
#include "content/PlayPlane.h"

#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace wb::content {

void PlayPlane::fixedUpdate() {
    auto* body = gameObject().getComponent<Rigidbody3D>();
    if (!body) return;
    Vec3 p = body->position();
    if (std::abs(p.x - x) < 1e-4f) return;
    p.x = x;
    body->setPosition(p);
}

} // namespace wb::content
