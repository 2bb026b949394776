#pragma once
// The common part of the 3D colliders: centre offset, trigger switch and material. A collider belongs to the
// body of the nearest object at or above its own that has a Rigidbody3D: all of them make one compound body
// (a collider on a child object sits where the child's Transform puts it relative to the body's object when
// the body's shapes are built, and moves with the body). Only a collider with no body anywhere above it is
// static. Sizes and centres are in the object's local units and follow its scale: a change of the world scale
// of the object that holds the shapes (its own or from above) rebuilds them at the next step. Contacts,
// triggers and rays name the collider's own object; the body's object also hears the contacts of colliders on
// its children. A body's shapes all filter by the body object's layer.

#include "platform/physics3d/PhysicsMaterial.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>

namespace wb {

class Collider3D : public Component {
public:
    /// What the world builds for a collider; the subclasses fill it.
    struct Shape {
        enum class Kind { Box, Sphere, Capsule, Plane };
        Kind kind = Kind::Box;
        Vec3 halfExtents{0.5f}; // box, m
        float radius = 0.5f;    // sphere and capsule, m
        float height = 2;       // capsule, m end to end (caps included)
        int axis = 1;           // capsule: 0 x, 1 y, 2 z
        Vec3 normal{0, 1, 0};   // plane, local
    };

    Collider3D() = default;
    Collider3D(const Collider3D& other);
    virtual Shape shape() const = 0;

    /// Local offset of the shape from the object's origin.
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& local);

    /// A trigger reports overlaps (onTriggerEnter/Stay/Exit) and pushes nothing. May be switched every frame.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);

    /// Read whenever Bullet makes or refreshes a contact point, so a change takes effect at the next step;
    /// each collider of a compound body touches with its own material.
    PhysicsMaterial material;

    void onEnable() override;
    void onDisable() override;

    /// Registered with a world: enabled on an active object in a scene that has a PhysicsWorld3D.
    bool isLive() const { return world_ != nullptr; }
    std::uint64_t physicsId() const { return id_; }

protected:
    /// A size changed: the world rebuilds this object's shapes.
    void shapeChanged();

private:
    friend class PhysicsWorld3D;
    friend struct PhysicsWorld3D::Impl;
    friend struct PhysicsWorld3D::ImplOps;
    Vec3 center_{0};
    bool isTrigger_ = false;
    PhysicsWorld3D* world_ = nullptr;
    std::uint64_t id_ = 0; // given by the world at first registration; orders contact pairs
};

} // namespace wb
