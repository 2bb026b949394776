#pragma once
// Where a scene object is: local position, rotation and scale relative to its parent, and the world values
// derived from them. The local values change only through their setters, so the world values can be kept
// between changes: each is worked out on first use, exactly as it would be from scratch, and dropped for the
// object and everything below it when a local value or the parent changes.

#include "platform/scene/Math.h"

#include <cstdint>
#include <memory>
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
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        changed();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = q;
        changed();
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        changed();
    }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    /// setPosition and setRotation in one change.
    void setPositionAndRotation(const Vec3& world, const Quat& worldRotation);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }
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

    /// Grows whenever the world values may have changed (a local value here or above, or the parent): the
    /// same count twice means the same world position, rotation and scale, to the bit.
    std::uint64_t worldVersion() const { return worldVersion_; }

private:
    // Which world values are kept (bits of known_).
    enum : std::uint8_t { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16 };

    /// Drops the kept world values here and below.
    void changed();
    const Mat4& matrix() const;
    const Mat4& inverseMatrix() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    // The kept world values, in storage of their own made on first use: most objects (panels that are
    // off) are never asked, and stay small.
    struct World {
        Mat4 matrix{1};
        Mat4 inverse{1};
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };
    World& world() const;

    mutable std::uint8_t known_ = 0;
    std::uint64_t worldVersion_ = 0;
    mutable std::unique_ptr<World> world_;
};

} // namespace wb
