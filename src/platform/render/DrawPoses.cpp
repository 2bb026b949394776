/*
 * Works out one drawn matrix per Transform and keeps it until begin() starts the next frame.
 * world() asks, in turn, the cache, the override, a live physics body and last the parent chain,
 * so a child without a pose of its own inherits whatever its parent is drawn at.
 */
#include "platform/render/DrawPoses.h"

#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/render/DrawOverride.h"
#include "platform/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wb {

void DrawPoses::begin(float alpha, const DrawOverride* override) {
    alpha_ = alpha;
    override_ = override && override->overriding() ? override : nullptr;
    cache_.clear();
}

Mat4 DrawPoses::local(const Transform& t) {
    return glm::translate(Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Mat4(1), t.localScale());
}

const Mat4& DrawPoses::world(const Transform& t) {
    if (auto it = cache_.find(&t); it != cache_.end()) return it->second;
    if (override_)
        if (const Mat4* shown = override_->drawnWorld(t)) return cache_.emplace(&t, *shown).first->second;
    Mat4 m;
    const auto* body = t.gameObject().getComponent<Rigidbody3D>();
    const auto* flat = body ? nullptr : t.gameObject().getComponent<Rigidbody2D>();
    if (body && body->isLive() && body->isActiveAndEnabled()) {
        // The parent's matrix is left out here: the body's pose stands for the whole chain, with
        // just the object's own scale added.
        m = glm::translate(Mat4(1), body->interpolatedPosition(alpha_)) *
            glm::mat4_cast(body->interpolatedRotation(alpha_)) * glm::scale(Mat4(1), t.localScale());
    } else if (flat && flat->isLive() && flat->isActiveAndEnabled()) {
        m = glm::translate(Mat4(1), flat->interpolatedPosition(alpha_)) *
            glm::mat4_cast(flat->interpolatedRotation(alpha_)) * glm::scale(Mat4(1), t.localScale());
    } else {
        // The recursion caches the ancestors too. References handed out earlier survive these
        // inserts, as unordered_map does not move its elements when it grows.
        m = t.parent() ? world(*t.parent()) * local(t) : local(t);
    }
    return cache_.emplace(&t, m).first->second;
}

} // namespace wb
