#pragma once
// The flat practice pitch, seen from the side: the ball "Top", a kicking figure ("RedPlayer1", Space) on
// the left facing right, a punching figure ("PunchPlayer", Right Arrow) on the right facing left, a
// shooter pad at each end ("shooterLeft", "shooterRight") and a side zone over each ("areaEffectorLeft",
// "areaEffectorRight"). The back key returns to the main menu. Everything lies in the x–y plane at z = 0
// and moves under the 2D physics; a fixed camera on the -z side looks along +z.

#include "platform/scene/Scene.h"

#include <optional>
#include <string>

namespace wb::content {

/// The pitch's authored values (assets/practice2d.json, each with a note on what it does to play).
struct Practice2dLayout {
    static constexpr int kKickerLayer = 8;  // the kicker's parts, which never touch each other
    static constexpr int kPuncherLayer = 9; // the puncher's parts, likewise

    float halfWidth = 8;         // m from the middle to each wall's face
    float wallHeight = 7;        // m
    Vec2 ballStart{-1.2f, 4};    // where the ball drops from
    float ballRadius = 0.3f;     // m
    float ballMass = 1;          // kg
    float ballBounciness = 0.6f; //
    float kickerX = -2.5f;       // m: the kicker's torso
    float puncherX = 2.5f;       // m: the puncher's torso
    float padX = 7;              // m from the middle to each pad's centre
    float zoneX = 5.8f;          // m from the middle to each side zone's inner edge
    float kickerJump = 2200;     // N: the kicker's ziplama_factor

    /// The values of practice2d.json over the defaults above; a file that is missing or broken is logged
    /// and leaves the defaults, so the pitch still opens.
    static Practice2dLayout load();
    /// The same from a text; nullopt and `error` naming the key when a value is of the wrong kind.
    static std::optional<Practice2dLayout> parse(const std::string& text, std::string& error);
};

/// Builds the practice pitch from practice2d.json (read at every load); adds the 2D physics world to the
/// scene the first time.
Scene::Builder practice2dSceneBuilder();

} // namespace wb::content
