#pragma once
// The arena's dimensions as authored in assets/arena.json.

#include <array>
#include <optional>
#include <string>

namespace wb::content {

struct ArenaData {
    float halfWidth = 3.0f;  // m, side walls at x = +-halfWidth
    float goalLineZ = 9.74f; // m, Blue's goal line at -goalLineZ, Red's at +goalLineZ
    float endWallZ = 14.0f;  // m
    float ceilingY = 12.0f;  // m
    float groundFriction = 0.8f;
    float groundBounciness = 0;
    float wallBounciness = 0.5f;
    float mouthHalfWidth = 2.6f; // m, posts at x = +-mouthHalfWidth
    float goalHeight = 2.3f;     // m, underside of the crossbar
    float goalDepth = 1.3f;      // m, from the goal line to the back net
    float postRadius = 0.08f;    // m, posts and bar are boxes of twice this
    float netBounciness = 0.1f;
    float frameBounciness = 0.6f; // posts and crossbar
    int goalFrameLayer = 26;
    int wallLayer = 27;
    int netLayer = 28;
    int ballLayer = 8;
    std::array<int, 4> figureLayers{10, 11, 12, 13}; // BluePlayer1, BluePlayer2, RedPlayer1, RedPlayer2
};

std::optional<ArenaData> parseArena(const std::string& json, std::string& error);

} // namespace wb::content
