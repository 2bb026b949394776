#pragma once
// The common part of the 2D colliders: offset, trigger switch and material. A collider belongs to the body
// of the nearest object at or above its own that has a live Rigidbody2D; its shape sits where the object's
// Transform puts it relative to the body's object when the shapes are built, and then moves with the body.
// A collider with no body above it is static (moving its object moves it, at the next step). Sizes and
// offsets are in the object's local units and follow its world scale as it is when the shape is built.

#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>

namespace wb {

class Rigidbody2D;

class Collider2D : public Component {
public:
    /// What the world builds for a collider; the subclasses fill it.
    struct Shape {
        enum class Kind { Box, Circle, Capsule };
        Kind kind = Kind::Box;
        Vec2 size{1, 1};     // box and capsule, m: the whole width and height (a capsule's caps included)
        float radius = 0.5f; // circle, m
    };

    Collider2D() = default;
    Collider2D(const Collider2D& other);
    virtual Shape shape() const = 0;

    Vec2 offset() const { return offset_; }
    void setOffset(const Vec2& local);

    /// A trigger reports overlaps (onTriggerEnter2D/Stay2D/Exit2D) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);

    /// Friction mixes as sqrt(a·b), bounciness as max(a, b).
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    /// The body this collider moves with, or nullptr (static) — as last built.
    Rigidbody2D* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    bool isLive() const { return world_ != nullptr; }
    std::uint64_t physicsId() const { return id_; }

protected:
    /// A size changed: the world rebuilds the shape before the next step.
    void shapeChanged();

private:
    friend class PhysicsWorld2D;
    friend struct PhysicsWorld2D::Impl;
    Vec2 offset_{0};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    PhysicsWorld2D* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    std::uint64_t id_ = 0; // given by the world at first registration; orders contact pairs
};

} // namespace wb
