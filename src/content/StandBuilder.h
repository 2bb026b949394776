#pragma once
// The stands round the arena, for the look only (nothing in them collides): stepped concrete along the far
// touchline and behind both goals, each step with a row of fans. Blue's fans fill the Blue half and the
// stand behind Blue's goal, Red's the rest. The rows hang under four crowd objects, "crowd1" and "crowd1_1"
// (Blue's front and back rows), "crowd2" and "crowd2_1" (Red's), each bobbing with a StandCrowd.

#include "content/ArenaData.h"

namespace wb {
class Scene;
class GameObject;
} // namespace wb

namespace wb::content {

class StandBuilder {
public:
    explicit StandBuilder(const ArenaData& data) : data_(data) {}
    void build(Scene& scene) const;

    static constexpr int kTiers = 4;
    static constexpr float kTierDepth = 0.9f; // m of each step
    static constexpr float kTierRise = 0.55f; // m each step stands higher than the one before
    static constexpr float kRowHeight = 0.9f; // m: a row of fans

private:
    const ArenaData& data_;
};

} // namespace wb::content
