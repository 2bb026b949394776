#pragma once
// What the computer brains share: the rhythm of their presses, and finding the objects they watch.

#include "platform/scene/Scene.h"

namespace wb::rhythm {

// A hold of 0.1–0.4 s, then a pause of 1–2.5 s before the next press may start.
inline constexpr float kHoldMin = 0.1f, kHoldMax = 0.4f;
inline constexpr float kPauseMin = 1.0f, kPauseMax = 2.5f;
// While the ball is near, a fresh press interrupts the rhythm at most every 0.4–1.0 s.
inline constexpr float kNearGapMin = 0.4f, kNearGapMax = 1.0f;
// The first touch of a kick-off hands over to regular play after 0.32–0.42 s plus the turn to normal.
inline constexpr float kHandOverMin = 0.32f, kHandOverMax = 0.42f;
// After the single first kick, regular play starts this late.
inline constexpr double kTurnNormal = 2.5;
// A kick-off's two presses: the pause between them, and the second one's length.
inline constexpr double kBetweenKickOffHolds = 0.5;
inline constexpr double kKickOffLongHold = 1.0;

/// The transform of an active object by name, or nullptr.
inline Transform* transformOf(Scene& scene, const char* name) {
    GameObject* o = scene.find(name);
    return o ? &o->transform() : nullptr;
}

} // namespace wb::rhythm
