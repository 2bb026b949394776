#pragma once
// The first collider a ray meets (PhysicsWorld3D::raycast).

#include "platform/scene/Math.h"

namespace wb {

class GameObject;
class Collider3D;
class Rigidbody3D;

struct RaycastHit {
    GameObject* object = nullptr;
    Collider3D* collider = nullptr; // for a body with several colliders: its first solid one
    Rigidbody3D* body = nullptr;    // nullptr for a static collider
    Vec3 point{0};                  // world
    Vec3 normal{0};                 // world, unit, facing the ray
    float distance = 0;             // m from the ray's origin
};

} // namespace wb
