#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace wb {

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1), localScale);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const Quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

// Level by level up the hierarchy rather than through the 4×4 matrices: the same map, a fraction of the
// work (the physics reads every body's position on every step).
Vec3 Transform::transformPoint(const Vec3& local) const {
    const Vec3 inParent = localPosition + localRotation * (localScale * local);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    return (glm::inverse(localRotation) * (inParent - localPosition)) / localScale;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        localScale = worldScale / ps;
    }
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

} // namespace wb
