/*
 * Works out from the arena's measures where the pitch's lines run, then answers point by point
 * whether the ground is painted there. The constructor fits the two boxes between goal mouth and
 * side walls; isLine tests the markings in turn and stops at the first hit.
 */
#include "content/PitchMarkings.h"

#include <algorithm>
#include <cmath>

namespace wb::content {

PitchMarkings::PitchMarkings(const ArenaData& arena)
    : width(2 * arena.halfWidth), length(2 * arena.endWallZ), goalLineZ(arena.goalLineZ),
      goalBoxHalfWidth(std::min(arena.mouthHalfWidth + 0.15f, arena.halfWidth - 0.2f)),
      penaltyBoxHalfWidth(std::min(arena.mouthHalfWidth + 0.3f, arena.halfWidth - 0.1f)) {
    goalBoxHalfWidth = std::min(goalBoxHalfWidth, penaltyBoxHalfWidth - 0.25f);
}

bool PitchMarkings::isLine(float x, float z) const {
    const float h = lineWidth / 2;
    // The markings are symmetric, so absolute values serve both sides and ends.
    const float ax = std::fabs(x), az = std::fabs(z);
    auto near = [h](float a, float b) { return std::fabs(a - b) <= h; };
    const float touch = width / 2 - lineWidth; // the touchline sits just inside the wall
    if (az <= goalLineZ + h && near(ax, touch)) return true;
    if (ax <= touch + h && near(az, goalLineZ)) return true;
    if (ax <= touch + h && near(z, 0)) return true;
    const float r = std::sqrt(x * x + z * z);
    if (near(r, circleRadius) || r <= 0.12f) return true;
    // A box: its front line at goalLineZ - depth, its sides from there back to the goal line.
    auto box = [&](float halfWidth, float depth) {
        const float front = goalLineZ - depth;
        if (near(az, front) && ax <= halfWidth + h) return true;
        return near(ax, halfWidth) && az >= front - h && az <= goalLineZ;
    };
    if (box(goalBoxHalfWidth, goalBoxDepth) || box(penaltyBoxHalfWidth, penaltyBoxDepth)) return true;
    const float spot = goalLineZ - 2.0f; // the penalty spot
    return std::sqrt(x * x + (az - spot) * (az - spot)) <= 0.1f;
}

} // namespace wb::content
