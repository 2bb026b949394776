#pragma once
// The first collider a ray meets (PhysicsWorld3D::raycast).

#include "platform/scene/Math.h"

namespace wb {

class GameObject;
class Collider3D;
class Rigidbody3D;

struct RaycastHit {
    GameObject* object = nullptr; // the collider's object (a child of the body's object for a child collider)
    Collider3D* collider = nullptr; // the one hit; on the body's own object: its first solid one
    Rigidbody3D* body = nullptr;    // the collider's body; nullptr for a static collider
    Vec3 point{0};                  // world
    Vec3 normal{0};                 // world, unit, facing the ray
    float distance = 0;             // m from the ray's origin
};

} // namespace wb
