#pragma once
// How Rigidbody3D::addForce and addTorque read their vector. Everything added before a fixed step is applied
// in that step; a press in a frame without a fixed step waits for the next one.

namespace wb {

enum class ForceMode {
    Force,          // N (N·m): acts for one step, Δv = F·dt/m
    Acceleration,   // m/s² (rad/s²): like Force, without the mass
    Impulse,        // N·s (N·m·s): Δv = F/m at once
    VelocityChange, // m/s (rad/s): Δv = F at once, whatever the mass
};

} // namespace wb
