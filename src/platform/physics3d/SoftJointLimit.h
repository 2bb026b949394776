#pragma once
// One limit of a CharacterJoint3D. Game code reads a limit, replaces the angle and writes it back, so the
// other fields must survive that round trip.

namespace wb {

struct SoftJointLimit {
    float limit = 0;           // degrees; twist limits are signed, swing limits are a half-range (0..89)
    float bounciness = 0;      // 0..1, how much of the speed into the limit comes back out of it
    float contactDistance = 0; // degrees; kept for the game's data, the solver enforces limits exactly
    friend bool operator==(const SoftJointLimit&, const SoftJointLimit&) = default;
};

} // namespace wb
