// Cost of one fixed step of the flat practice pitch: the 2D physics world with the kicker (a torso, two legs
// with their foot sensors, two arms, a head), the puncher (a torso, two legs, two arms of two parts with
// gloves, a head), the ball, the pitch, walls, the two pads and the two side zones, with the kicker and the
// puncher pressed as a player presses them. Each iteration is one frame of exactly one fixed step, so it
// times the components' ticks and contact callbacks too. Reports µs per step and how many times faster
// than real time the scene runs (sim_x_realtime).
#include "content/Practice2dScene.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "players/PlayerController.h"
#include "players/PlayerScript.h"

#include <benchmark/benchmark.h>

using namespace wb;

namespace {

/// Kicks every 0.9 s (held 0.3 s) and punches every 0.7 s (held 0.2 s), as a player taps.
class Presser : public Component {
public:
    PlayerController* kicker = nullptr;
    PlayerScript* puncher = nullptr;
    int step = 0;
    void fixedUpdate() override {
        ++step;
        if (step % 45 == 0) kicker->KickHold();
        if (step % 45 == 15) kicker->KickRelease();
        if (step % 35 == 0) puncher->PunchIt();
        if (step % 35 == 10) puncher->PullIt();
    }
};

void BM_PracticeStep(benchmark::State& state) {
    log::setStderrLevel(log::Level::Warning); // the puncher's balance notes its ground flag every frame
    Scene scene;
    scene.load(content::practice2dSceneBuilder());
    auto& world = *scene.system<PhysicsWorld2D>();
    auto& presser = scene.create("Director").addComponent<Presser>();
    presser.kicker = scene.find("RedPlayer1")->getComponent<PlayerController>();
    presser.puncher = scene.find("PunchPlayer")->getComponent<PlayerScript>();
    // Two seconds of play first, so the figures are jumping and punching when timing starts.
    for (int i = 0; i < 100; ++i)
        scene.frame(0.02);
    const long before = world.stepCount();
    for (auto _ : state)
        scene.frame(0.02); // exactly one fixed step per frame
    const double steps = static_cast<double>(world.stepCount() - before);
    state.counters["steps"] = steps;
    state.counters["sim_x_realtime"] = benchmark::Counter(steps * 0.02, benchmark::Counter::kIsRate);
    state.SetLabel("kicker 6 bodies/5 joints, puncher 8 bodies/7 joints, ball, pads, zones");
}

} // namespace

BENCHMARK(BM_PracticeStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
