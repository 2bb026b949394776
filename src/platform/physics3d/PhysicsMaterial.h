#pragma once
// Surface values of a collider. Two touching colliders use the average of their values; a bounce needs a
// relative speed above the world's bounce threshold (2 m/s), so resting objects never jitter.

namespace wb {

struct PhysicsMaterial {
    float friction = 0.6f; // 0 ice .. 1 rubber; figures' feet ~0.8
    float bounciness = 0;  // 0 dead .. 1 keeps all speed; the ball 0.86–0.98
    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

} // namespace wb
