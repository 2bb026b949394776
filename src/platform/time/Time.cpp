#include "platform/time/Time.h"

#include <algorithm>

namespace wb {

void Time::beginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    realTime_ += realDelta;
    unscaledDeltaTime_ = std::min(realDelta, kMaximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::beginSuspendedFrame(double realDelta) {
    realTime_ += std::max(0.0, realDelta);
    unscaledDeltaTime_ = 0;
    deltaTime_ = 0;
}

bool Time::nextFixedStep() {
    // A small tolerance keeps 1/60 s frames on the exact rhythm of three steps every five frames.
    constexpr double kTolerance = 1e-9;
    if (fixedTime_ + kFixedDeltaTime > time_ + kTolerance) {
        inFixedStep_ = false;
        return false;
    }
    fixedTime_ += kFixedDeltaTime;
    inFixedStep_ = true;
    return true;
}

} // namespace wb
