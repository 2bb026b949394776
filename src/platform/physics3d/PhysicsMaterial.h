#pragma once
// Surface values of a collider. Two touching colliders use the average of their values (for bounciness,
// unless one of them asks for another combine mode); a bounce needs a relative speed above the world's
// bounce threshold (2 m/s), so resting objects never jitter.

namespace wb {

struct PhysicsMaterial {
    /// How two bouncinesses make the bounce of a contact. When the two colliders ask for different modes,
    /// the later one in this list wins: a ball with Maximum bounces on dead ground with its own value.
    enum class Combine { Average, Minimum, Multiply, Maximum };

    float friction = 0.6f; // 0 ice .. 1 rubber; figures' feet ~0.8
    float bounciness = 0;  // 0 dead .. 1 keeps all speed; the ball 0.86–0.98
    Combine bounceCombine = Combine::Average;
    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

} // namespace wb
