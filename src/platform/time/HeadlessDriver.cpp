/*
 * Turns spans of real or game time into whole scene frames of one fixed length, so a run may end
 * slightly past the time asked for.
 */
#include "platform/time/HeadlessDriver.h"

#include "platform/scene/Scene.h"

#include <cmath>

namespace wb {

void HeadlessDriver::frames(long n) {
    for (long i = 0; i < n; ++i) scene_.frame(kFrameSeconds);
}

void HeadlessDriver::advance(double realSeconds) {
    if (realSeconds <= 0) return;
    // Without the 1e-6, a quotient rounded up to 3.0000001 would run 4 frames instead of 3.
    frames(static_cast<long>(std::ceil(realSeconds / kFrameSeconds - 1e-6)));
}

bool HeadlessDriver::advanceGameTime(double gameSeconds, long maxFrames) {
    const double target = scene_.time().time() + gameSeconds - 1e-9;
    for (long i = 0; i < maxFrames; ++i) {
        if (scene_.time().time() >= target) return true;
        scene_.frame(kFrameSeconds);
    }
    return scene_.time().time() >= target;
}

} // namespace wb
