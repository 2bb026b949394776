#pragma once
// Where a scene object is: local position, rotation and scale relative to its parent, and the world values
// derived from them. World values are computed on demand (scenes here hold a few hundred objects).

#include "platform/scene/Math.h"

#include <string_view>
#include <vector>

namespace wb {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values, relative to the parent (world values for a root object).
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation); }
    void setLocalEulerAngles(const Vec3& degrees) { localRotation = quatFromEuler(degrees); }
    /// Product of the scales up the hierarchy (ignores the shear a rotated parent can add).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    Mat4 localToWorld() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with keepWorld the world position, rotation and scale stay as they are.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child by object name, or nullptr.
    Transform* find(std::string_view childName) const;
    bool isChildOf(const Transform& ancestor) const;

private:
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace wb
