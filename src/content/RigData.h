#pragma once
// The figure rig as authored in the "rig" section of assets/tuning.json: one figure facing +z, mirrored for
// Red by the builder.

#include "platform/physics3d/PhysicsMaterial.h"
#include "platform/scene/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace wb::content {

struct RigPart {
    enum class Shape { Box, Sphere, Capsule };
    enum class Sensor { None, Leg, Arm, Spine, Head };
    std::string name;   // suffix after the player's name, e.g. "LowerLeg_Right_jnt"; "Head_jnt" as is
    std::string parent; // "torso" or another part's name
    Shape shape = Shape::Box;
    Vec3 size{0.1f};     // box, m
    float radius = 0.1f; // sphere and capsule, m
    float length = 0.3f; // capsule end to end, m
    bool alongZ = false; // capsule axis z (arms pointing ahead) instead of y
    Vec3 center{0};      // from the figure's root, m
    float mass = 1;      // start mass, kg
    Vec3 anchor{0};      // joint pivot, from the figure's root, m
    Vec2 twist{0, 0};    // low, high twist limit, degrees
    Vec2 swing{0, 0};    // swing 1, swing 2 half ranges, degrees
    Sensor sensor = Sensor::None;
    std::string side; // "Left" or "Right" for legs and arms
    /// A part of its own (a body, joined to its parent) or a piece of its parent's body: a collider on a
    /// child object, which keeps its name and sensor but costs no joint (the spine, the locked shins).
    bool body = true;
};

struct RigData {
    float rootHeight = 0.36f; // m above the ground at a kick-off
    Vec3 torsoBox{0.44f, 0.34f, 0.28f};
    Vec3 torsoCenter{0, 0.49f, 0};
    float torsoMass = 4;
    std::vector<RigPart> parts;
    float friction = 0.8f;
    /// Every part's bounce and how it meets another collider's (see PhysicsMaterial).
    float bounciness = 0;
    PhysicsMaterial::Combine bounceCombine = PhysicsMaterial::Combine::Average;
    float angularDamping = 1.0f;
    float maxAngularVelocity = 70;
    float kickTwistErp = 0.8f;
    int solverIterations = 10;
    float solverResidual = 0;
    int solverBatch = 128;
    float blockerRadius = 0.26f;
    float blockerLength = 1.1f;
    Vec3 blockerCenter{0, 0.55f, 0};

    const RigPart* part(const std::string& name) const;
};

/// Parses the rig (the "rig" section of the tuning file, or a rig document); nullopt with `error` set when it
/// is not a valid rig.
std::optional<RigData> parseRig(const std::string& json, std::string& error);

} // namespace wb::content
