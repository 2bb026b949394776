#pragma once
// The windowed frame loop: events, the scene's frame (whose render step draws), the swap, paced to the
// scene's target frame rate. It measures what the frame costs us on the main thread (logic, physics, UI
// and draw submission, in thread CPU time, so neither the driver's rasterising threads nor the waits for
// the screen count) apart from the wall time.

#include <functional>
#include <optional>

namespace wb {

class Scene;
class Window;
class Renderer;

class FrameLoop {
public:
    struct Options {
        std::optional<long> frames; // stop after this many frames
        /// Every frame counts as exactly 1/60 s whatever the wall clock says, and nothing waits: the same
        /// seed gives the same pictures (screenshots, benchmarks).
        bool fixedFrameTime = false;
        /// Only the last of `frames` is drawn: the ones before run the scene without drawing (a screenshot).
        bool drawLastFrameOnly = false;
        /// Called before each frame with the number of frames run so far (timed presses).
        std::function<void(long frame)> beforeFrame;
        /// Called after the last frame is drawn, before it is shown (reading the picture back).
        std::function<void()> afterLastFrame;
        /// Polled once a frame: true stops the loop (Ctrl+C).
        std::function<bool()> stopRequested;
    };

    struct Stats {
        long frames = 0;
        double cpuSeconds = 0;            // thread CPU time inside the scene's frames
        double maxFrameCpuSeconds = 0;    // the dearest frame
        double wallSeconds = 0;           // from the loop's start to its end
        double firstFrameWallSeconds = 0; // from the loop's start until the first frame was shown
    };

    FrameLoop(Window& window, Scene& scene, Renderer& renderer)
        : window_(window), scene_(scene), renderer_(renderer) {}

    /// Runs until the window closes, the frame limit or a stop request.
    Stats run(const Options& options);

private:
    Window& window_;
    Scene& scene_;
    Renderer& renderer_;
};

} // namespace wb
