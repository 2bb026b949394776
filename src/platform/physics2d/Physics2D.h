#pragma once
// platform/physics2d: the game's flat physics — a world in the x–y plane stepped once per fixed step, rigid
// bodies turning about z, box, circle and capsule colliders with triggers, hinge joints with motors and
// limits, contact and trigger callbacks into components (the 2D hooks of Component), continuous forces and
// impulses. Angles are degrees and spins degrees per second, as everywhere in the 2D game code.
// Depends on platform/scene, platform/time and platform/log; Box2D only inside its .cpp files and
// PhysicsWorld2D_internal.h. Must never include a Box2D header in a public header, and never game code.

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CapsuleCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/ForceMode2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
