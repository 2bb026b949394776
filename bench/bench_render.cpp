// A rendered computer-against-computer match in a 1280×720 window (run it under Xvfb with Mesa's software
// renderer: `LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/bench_render`). Prints:
//   - our CPU work per frame on the main thread (logic, physics, UI and draw submission; thread CPU time,
//     so neither the driver's rasterising threads nor waits count), mean and worst; target under 3 ms;
//   - the share of it that is draw submission;
//   - the frames per second reached (nothing waits for the screen: frames of 1/60 s of game time, shown
//     as fast as the driver draws them);
//   - the time from the start of the program to the first frame shown (target under 1.5 s);
//   - the resident memory at the end of the match frames (target under 250 MB).
// Flags: --frames N (default 1200, 20 s of play), --weather 0|1|2 (none, rain, snow), --camera NAME (the
// camera object to watch from), --shot FILE (the last frame as a PNG).
#include "app/MatchRunner.h"
#include "app/MatchStart.h"
#include "content/CupSprites.h"
#include "content/GameSprites.h"
#include "content/GameTextures.h"
#include "content/MatchScene.h"
#include "content/OutfitSprites.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UiRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/HeadlessDriver.h"
#include "players/PlayerButtonControls.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

using namespace wb;

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The same match without drawing (the null renderer): thread CPU seconds per frame of logic, physics and UI.
double logicSecondsPerFrame(std::shared_ptr<content::SceneAssets> assets, int weather, long frames) {
    MemorySettingsStore store;
    keys::set(store, keys::weatherStatus, weather);
    Scene scene;
    scene.setSettings(&store);
    scene.random().setSeed(7);
    scene.load(content::matchSceneBuilder(std::move(assets)));
    scene.addSystem<NullRenderer>();
    HeadlessDriver(scene).frames(MatchRunner::kMenuFrames);
    startLikeTheMenu(*scene.find("MainObj")->getComponent<MainScript>(), MatchMode::CpuVsCpu);
    const double began = threadCpuSeconds();
    HeadlessDriver(scene).frames(frames);
    return (threadCpuSeconds() - began) / static_cast<double>(frames);
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto programStart = std::chrono::steady_clock::now();
    long frames = 1200;
    int weather = 0;
    std::string cameraName, shot;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--frames") frames = std::stol(value);
        if (flag == "--weather") weather = std::stoi(value);
        if (flag == "--camera") cameraName = value;
        if (flag == "--shot") shot = value;
    }

    std::string error;
    auto assets = content::SceneAssets::load(error);
    if (!assets) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return 1;
    }
    WindowOptions wo;
    wo.vsync = false;
    auto window = Window::open(wo, error);
    if (!window) {
        std::fprintf(stderr, "bench_render: %s (run it under xvfb-run)\n", error.c_str());
        return 1;
    }
    TextureLibrary textures;
    content::addGameTextures(textures, assets->arena);
    MemorySettingsStore store;
    keys::set(store, keys::weatherStatus, weather);
    Scene scene;
    scene.setSettings(&store);
    scene.random().setSeed(7);
    auto shared = std::make_shared<content::SceneAssets>(std::move(*assets));
    scene.load(content::matchSceneBuilder(shared));
    scene.addSystem<ParticleSystem>(); // before the renderer: moved, then drawn
    auto& renderer = scene.addSystem<GlRenderer>(textures);
    // The UI over the 3D view, as in the game; timed whole (its draw list and its few GL calls).
    UiRenderer ui;
    content::addGameSprites(ui.sprites());
    content::addOutfitSprites(ui.sprites());
    content::addCupSprites(ui.sprites());
    double uiSeconds = 0;
    renderer.setUiPass([&](const Scene& s, int width, int height) {
        const double began = threadCpuSeconds();
        ui.draw(s, width, height);
        uiSeconds += threadCpuSeconds() - began;
    });

    double submitSeconds = 0, ownDrawSeconds = 0;
    FrameLoop::Options loop;
    loop.frames = MatchRunner::kMenuFrames + frames;
    loop.fixedFrameTime = true;
    loop.beforeFrame = [&](long frame) {
        if (frame > MatchRunner::kMenuFrames) {
            submitSeconds += renderer.stats().seconds;
            ownDrawSeconds += renderer.stats().ownSeconds + uiSeconds; // the UI pass is ours, whole
        }
        uiSeconds = 0;
        if (frame != MatchRunner::kMenuFrames) return;
        startLikeTheMenu(*scene.find("MainObj")->getComponent<MainScript>(), MatchMode::CpuVsCpu);
        if (!cameraName.empty()) {
            for (const auto& o : scene.objects())
                if (o->getComponent<Camera>()) o->setActive(o->name == cameraName);
        }
    };
    bool shotOk = true;
    if (!shot.empty())
        loop.afterLastFrame = [&] {
            Image picture;
            shotOk = renderer.readPixels(picture) && PngFile::write(picture, shot, error);
        };
    const double startUp =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart).count();
    const FrameLoop::Stats s = FrameLoop(*window, scene, renderer).run(loop);
    const double rss = residentMegabytes();

    const double logic = logicSecondsPerFrame(shared, weather, frames);
    const double perFrame = 1.0 / static_cast<double>(std::max(1L, frames - 1));
    const double ownDraw = ownDrawSeconds * perFrame,
                 mainThread = s.cpuSeconds / static_cast<double>(s.frames);

    std::printf("driver: %s\n", window->rendererName().c_str());
    std::printf("frames: %ld at 1280x720 (%d meshes, %d particles, %d draw calls in the last)\n", s.frames,
                renderer.stats().meshes, renderer.stats().particles, renderer.stats().drawCalls);
    const double driverCalls = submitSeconds * perFrame - ownDraw;
    std::printf("our CPU work per frame: %.3f ms (target < 3 ms) = logic, physics and UI %.3f ms (the same "
                "match undrawn) + our drawing code %.3f ms\n",
                1000 * (logic + ownDraw), 1000 * logic, 1000 * ownDraw);
    std::printf("  in the drawn run, the main thread less the GL driver's calls: %.3f ms\n",
                1000 * (mainThread - driverCalls));
    std::printf("main thread per frame in all: %.2f ms mean, %.1f ms worst (the first: textures painted and "
                "uploaded); the GL driver's calls on it: %.2f ms\n",
                1000 * mainThread, 1000 * s.maxFrameCpuSeconds, 1000 * driverCalls);
    std::printf("frames per second reached: %.1f\n", static_cast<double>(s.frames) / s.wallSeconds);
    std::printf("program start to first frame: %.2f s (target < 1.5 s)\n", startUp + s.firstFrameWallSeconds);
    std::printf("resident memory in the match: %.0f MB (target < 250 MB)\n", rss);
    if (!shotOk) std::fprintf(stderr, "bench_render: no picture: %s\n", error.c_str());
    return shotOk ? 0 : 1;
}
