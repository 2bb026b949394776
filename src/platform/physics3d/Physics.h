#pragma once
// platform/physics3d: the game's 3D physics — a world stepped once per fixed step, rigid bodies, box, sphere,
// capsule and plane colliders with materials and triggers, character joints whose twist limits drive the
// limbs, contact and trigger callbacks into components, forces in the modes the game uses.
// Depends on platform/scene, platform/time and platform/log; Bullet only inside its .cpp files.
// Must never include Bullet headers in a public header (game code sees our types only), and never game code.

#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/CapsuleCollider.h"
#include "platform/physics3d/CharacterJoint3D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/ForceMode.h"
#include "platform/physics3d/PhysicsMaterial.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/PlaneCollider.h"
#include "platform/physics3d/RaycastHit.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/physics3d/SoftJointLimit.h"
#include "platform/physics3d/SphereCollider.h"
