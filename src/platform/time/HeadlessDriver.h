#pragma once
// Drives a scene without a window: frames of exactly 1/60 s of real time, so that a run repeats to the
// bit. Tests use it to move time forward instead of sleeping.

namespace wb {

class Scene;

class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessDriver(Scene& scene) : scene_(scene) {}

    /// Runs n frames.
    void frames(long n);
    /// Runs as many frames as cover this much real time (at least one for a positive time).
    void advance(double realSeconds);
    /// Runs frames until game time has moved on by this much; gives up (returns false) after maxFrames,
    /// as it must at time scale 0.
    bool advanceGameTime(double gameSeconds, long maxFrames = 1'000'000);

private:
    Scene& scene_;
};

} // namespace wb
