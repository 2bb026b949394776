#pragma once
// The clock of a running scene. Game time advances by the frame's real time (capped) times the time scale;
// fixed steps of 0.02 s of game time follow it, so slow motion also slows the physics, and time scale 0
// freezes both. Game code reads only this clock, never the wall clock, so a seeded headless run repeats.
// Depends on the standard library only.

namespace wb {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;    // s of game time per physics step
    static constexpr double kMaximumDeltaTime = 0.333; // s: a longer frame (a hitch) is cut to this
    static constexpr int kDefaultTargetFrameRate = 60;

    /// Play speed: 1 normal, 0.75 slow motion after a goal, 0 paused.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    /// Game seconds of this frame (the fixed step inside fixed updates).
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? kFixedDeltaTime : deltaTime_); }
    /// Real seconds of this frame (capped like deltaTime, not scaled).
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    /// Game time since the scene clock started (the fixed time inside fixed updates).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    /// Real seconds since start; headless runs advance it by their simulated frames.
    double realTime() const { return realTime_; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// The screen's sleep timeout: true keeps it awake (a phone-era setting; the window honours it).
    bool keepScreenAwake() const { return keepScreenAwake_; }
    void setKeepScreenAwake(bool on) { keepScreenAwake_ = on; }

    // Driven by the frame loop.
    void beginFrame(double realDelta);
    /// A frame of a suspended scene (a full-screen video over it): real time goes on, nothing else moves,
    /// and this frame's deltas are 0 for whatever still reads them (the drawing's particles).
    void beginSuspendedFrame(double realDelta);
    /// True while another fixed step is due this frame; advances the fixed clock when it is.
    bool nextFixedStep();
    void endFixedSteps() { inFixedStep_ = false; }

private:
    float timeScale_ = 1;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double time_ = 0;
    double fixedTime_ = 0;
    double realTime_ = 0;
    long frameCount_ = 0;
    int targetFrameRate_ = kDefaultTargetFrameRate;
    bool keepScreenAwake_ = false;
    bool inFixedStep_ = false;
};

} // namespace wb
