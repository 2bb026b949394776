/*
 * Derives world position, rotation, scale and matrix from local values and the chain of parents,
 * and converts world values given to the setters back into local ones. Every change ends in
 * changed(), which clears the bits of known_ for the object and its descendants. A getter that
 * keeps its result tests its bit, asks the parent for its value if the bit is clear, then stores
 * the result and sets the bit.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace wb {

// Goes down the whole subtree even where known_ is already 0, because worldVersion_ has to grow in
// every descendant as well.
void Transform::changed() {
    ++worldVersion_;
    known_ = 0;
    for (Transform* c : children_)
        c->changed();
}

Transform::World& Transform::world() const {
    if (!world_) world_ = std::make_unique<World>();
    return *world_;
}

// Each kept value is worked out with the same operations in the same order as from scratch (the world matrix
// is the parent's times the local one, a child's position its local one carried up through the parents),
// so keeping it moves no float.
const Mat4& Transform::matrix() const {
    World& w = world();
    if (!(known_ & kMatrix)) {
        // Scale applies first, then rotation, then translation, the same order as in
        // transformPoint().
        const Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1), localScale_);
        w.matrix = parent_ ? parent_->matrix() * local : local;
        known_ |= kMatrix;
    }
    return w.matrix;
}

const Mat4& Transform::inverseMatrix() const {
    World& w = world();
    if (!(known_ & kInverse)) {
        w.inverse = glm::inverse(matrix());
        known_ |= kInverse;
    }
    return w.inverse;
}

Mat4 Transform::localToWorld() const { return matrix(); }

Vec3 Transform::position() const {
    // For a root the local value is the world value, so no World is allocated for it.
    if (!parent_) return localPosition_;
    World& w = world();
    if (!(known_ & kPosition)) {
        w.position = parent_->transformPoint(localPosition_);
        known_ |= kPosition;
    }
    return w.position;
}

void Transform::setPosition(const Vec3& world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    World& w = world();
    if (!(known_ & kRotation)) {
        w.rotation = parent_->rotation() * localRotation_;
        known_ |= kRotation;
    }
    return w.rotation;
}

void Transform::setRotation(const Quat& world) {
    // Solves world = parent * local for local; quaternion products do not commute, so the inverse
    // belongs on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// Writes both fields directly so that changed() walks the subtree once, not once per setter.
void Transform::setPositionAndRotation(const Vec3& world, const Quat& worldRotation) {
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(world);
        localRotation_ = glm::inverse(parent_->rotation()) * worldRotation;
    } else {
        localPosition_ = world;
        localRotation_ = worldRotation;
    }
    changed();
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    World& w = world();
    if (!(known_ & kScale)) {
        w.scale = parent_->lossyScale() * localScale_;
        known_ |= kScale;
    }
    return w.scale;
}

// Level by level up the hierarchy rather than through the 4×4 matrices: the same map, a fraction of the
// work (the physics reads every body's position on every step).
Vec3 Transform::transformPoint(const Vec3& local) const {
    // With scale 2, no rotation and position x = 5, a local x of 1 becomes 5 + 2 * 1 = 7 in the
    // parent's space.
    const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // Undoes the outermost ancestor first and this level last, each in reverse order: x = 7 from
    // the example above gives (7 - 5) / 2 = 1. A finite result needs non-zero scales.
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // isChildOf() is false for the object itself, hence the separate test. Accepting a descendant
    // would close a loop, and changed() would recurse without end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read before parent_ changes, since these values derive from the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    changed();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Per axis: a world scale of 6 under a parent scale of 2 gives a local scale of 3.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        setLocalScale(worldScale / ps);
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
