#pragma once
// The white lines on the pitch, in metres on the ground (x across, z along): touchlines, goal lines, the
// halfway line with its circle and spot, and at each end a goal box and a penalty box round the goal
// mouth. The pitch texture is painted from it, one texel every few centimetres.

#include "content/ArenaData.h"

namespace wb::content {

class PitchMarkings {
public:
    static constexpr int kTextureWidth = 256;   // texels across the pitch
    static constexpr int kTextureHeight = 1024; // texels along it

    explicit PitchMarkings(const ArenaData& arena);

    float width;     // m, touchline to touchline (the side walls)
    float length;    // m, end wall to end wall: the texture covers the ground inside the walls
    float goalLineZ; // m
    float lineWidth = 0.08f;
    float circleRadius = 1.5f;
    float goalBoxHalfWidth;    // m: just outside the posts
    float goalBoxDepth = 1.0f; // m from the goal line
    float penaltyBoxHalfWidth;
    float penaltyBoxDepth = 3.0f;

    /// Whether the ground point (x, z) lies on a line.
    bool isLine(float x, float z) const;
};

} // namespace wb::content
