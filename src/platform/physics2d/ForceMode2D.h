#pragma once
// How Rigidbody2D::addForce and addTorque read their value. Everything added before a fixed step is applied
// in that step; a press in a frame without a fixed step waits for the next one.

namespace wb {

enum class ForceMode2D {
    Force,   // N (N·m): acts for one step, Δv = F·dt/m
    Impulse, // N·s (N·m·s): Δv = F/m at once
};

} // namespace wb
