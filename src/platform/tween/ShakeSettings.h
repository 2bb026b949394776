#pragma once
// How a shake moves: see TweenManager::shake.

#include "platform/scene/Math.h"

namespace wb {

struct ShakeSettings {
    Vec3 strength{1, 1, 1}; // largest offset per axis, in the value's units (canvas units for UI, e.g. 20)
    int vibrato = 10;       // direction changes per second
    float randomness = 90;  // degrees: how far each swing may turn away from straight back (0..180)
    bool snapping = false;  // offsets rounded to whole units
    bool fadeOut = true;    // swings shrink towards the end
};

} // namespace wb
