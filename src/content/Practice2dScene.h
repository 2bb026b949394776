#pragma once
// The flat practice pitch, seen from the side: the ball "Top", a kicking figure ("RedPlayer1", Space) on
// the left facing right, a punching figure ("PunchPlayer", Right Arrow) on the right facing left, a
// shooter pad at each end ("shooterLeft", "shooterRight") and a side zone over each ("areaEffectorLeft",
// "areaEffectorRight"). The back key returns to the main menu. Everything lies in the x–y plane at z = 0
// and moves under the 2D physics; a fixed camera on the -z side looks along +z.

#include "platform/scene/Scene.h"

namespace wb::content {

struct Practice2dLayout {
    static constexpr float kHalfWidth = 8;      // m from the middle to each wall's face
    static constexpr float kWallHeight = 7;     // m
    static constexpr Vec2 kBallStart{-1.2f, 4}; // where the ball drops from
    static constexpr float kBallRadius = 0.3f;  // m
    static constexpr float kBallMass = 1;       // kg: a pad's throw sends it about 2 m up and 5 m/s across
    static constexpr float kKickerX = -2.5f;    // m: the kicker's torso
    static constexpr float kPuncherX = 2.5f;    // m: the puncher's torso
    static constexpr float kPadX = 7;           // m from the middle to each pad's centre
    static constexpr float kZoneX = 5.8f;       // m from the middle to each side zone's inner edge
    static constexpr float kKickerJump = 2200;  // N: the kicker's jump force (ziplama_factor)
    static constexpr int kKickerLayer = 8;      // the kicker's parts, which never touch each other
    static constexpr int kPuncherLayer = 9;     // the puncher's parts, likewise
};

/// Builds the practice pitch; adds the 2D physics world to the scene the first time.
Scene::Builder practice2dSceneBuilder();

} // namespace wb::content
