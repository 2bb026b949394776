#pragma once
// What the physics layers tell components after a step: the other object of a contact or trigger and, for
// contacts, the touching points. The physics layers fill these; the scene only carries them.

#include "platform/scene/Math.h"

#include <vector>

namespace wb {

class GameObject;
class Component;

struct ContactPoint {
    Vec3 point{0};      // world position of the touch
    Vec3 normal{0};     // world normal, pointing from the other body towards this one
    float separation = 0; // m; negative when the shapes overlap
};

/// A 3D contact as seen from one of the two objects.
struct Collision {
    GameObject* other = nullptr;     // the object that carries the other collider
    Component* otherCollider = nullptr;
    Component* otherBody = nullptr;  // the other rigid body, if any
    Vec3 relativeVelocity{0};        // m/s, other minus this
    std::vector<ContactPoint> contacts;
};

/// A 2D contact as seen from one of the two objects.
struct Collision2D {
    GameObject* other = nullptr;
    Component* otherCollider = nullptr;
    Component* otherBody = nullptr; // the other Rigidbody2D, if any
    Vec2 relativeVelocity{0};        // m/s, other minus this, as they met
    std::vector<Vec2> points;        // world points of the touch
    Vec2 normal{0};                  // world, pointing from the other body towards this one
};

} // namespace wb
