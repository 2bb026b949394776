/*
 * Runs the scene one frame per turn and measures its cost. Each turn pumps the window's events,
 * honours a stop request, works out the time step, runs scene_.frame() and swaps. CPU time is read
 * just before and after the scene's frame, which leaves the sleep and the swap out of it.
 */
#include "platform/app/FrameLoop.h"

#include "platform/app/Window.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace wb {

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

FrameLoop::Stats FrameLoop::run(const Options& options) {
    using Clock = std::chrono::steady_clock;
    Stats stats;
    const auto start = Clock::now();
    auto last = start;
    auto next = start;
    // Starts as the opposite of what the scene wants, so the first turn sees a difference and
    // tells the window.
    bool keepAwake = !scene_.time().keepScreenAwake();
    while (!options.frames || stats.frames < *options.frames) {
        if (!window_.pumpEvents()) break;
        if (options.stopRequested && options.stopRequested()) break;
        if (keepAwake != scene_.time().keepScreenAwake()) {
            keepAwake = scene_.time().keepScreenAwake();
            window_.setKeepAwake(keepAwake);
        }
        if (options.beforeFrame) options.beforeFrame(stats.frames);

        double realDelta = HeadlessDriver::kFrameSeconds;
        if (!options.fixedFrameTime) {
            // Paced to the target frame rate. When the screen refreshes at that rate and the swap waits for
            // it, the swap alone paces: sleeping as well could miss a refresh and halve the rate.
            const int fps = std::max(1, scene_.time().targetFrameRate());
            // A 60 fps target on a 59 Hz screen is left to the swap; on a 144 Hz screen the loop
            // sleeps. An unknown rate reads as 0, which also means sleeping at ordinary targets.
            const bool swapPaces = window_.vsync() && std::abs(window_.refreshRate() - fps) <= 2;
            // The deadline moves on from the previous deadline, not from now, so small oversleeps
            // do not add up. 60 fps gives steps of 16666 µs.
            next += std::chrono::microseconds(1'000'000 / fps);
            const auto now = Clock::now();
            if (next > now) {
                if (!swapPaces) std::this_thread::sleep_until(next);
            } else if (now - next > std::chrono::milliseconds(100)) {
                next = now; // far behind (a hitch, a debugger): start the pacing afresh
            }
            // Read again after the sleep, so that the step includes the wait.
            const auto t = Clock::now();
            realDelta = std::chrono::duration<double>(t - last).count();
            last = t;
        }

        renderer_.setViewport(window_.drawableWidth(), window_.drawableHeight());
        // The counter rises only after the scene's frame: with a limit of 10, drawing is on when
        // it reads 9.
        if (options.drawLastFrameOnly && options.frames)
            renderer_.setDrawing(stats.frames + 1 == *options.frames);
        const double cpu0 = threadCpuSeconds();
        scene_.frame(realDelta);
        const double cpu = threadCpuSeconds() - cpu0;
        stats.cpuSeconds += cpu;
        stats.maxFrameCpuSeconds = std::max(stats.maxFrameCpuSeconds, cpu);
        ++stats.frames;

        const bool lastFrame = options.frames && stats.frames == *options.frames;
        // Must come before the swap, after which the back buffer's contents are undefined.
        if (lastFrame && options.afterLastFrame) options.afterLastFrame();
        window_.swap();
        if (stats.frames == 1)
            stats.firstFrameWallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    stats.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return stats;
}

} // namespace wb
