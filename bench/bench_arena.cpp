// The cost of one fixed step of the full arena: four figures, the ball, the goals, walls and triggers, with
// every figure hopping and kicking. Target: at most 100 µs a step for the physics alone (200× real time at
// 50 steps a second).
#include "content/MatchScene.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/Scene.h"
#include "players/PlayerController2.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace wb;

namespace {

struct Arena {
    Scene scene;
    PlayerController2* players[4] = {};
    bool held[4] = {};
    long frame = 0;

    Arena() {
        std::string error;
        auto assets = content::SceneAssets::load(error);
        if (!assets) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        scene.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(*assets)));
        const char* names[] = {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"};
        for (int i = 0; i < 4; ++i) players[i] = scene.find(names[i])->getComponent<PlayerController2>();
        scene.find("SoccerBall")->getComponent<Rigidbody3D>()->setPosition({0, 3, 0.3f});
    }

    /// Every figure presses on its own rhythm, so the step always has jumps, swings and contacts.
    void press() {
        const float periods[] = {0.9f, 0.65f, 1.1f, 0.7f};
        for (int i = 0; i < 4; ++i) {
            const bool want = std::fmod(static_cast<double>(frame) * 0.02 + i * 0.17, periods[i]) < 0.3;
            if (want && !held[i]) players[i]->KickHold();
            if (!want && held[i]) players[i]->KickRelease();
            held[i] = want;
        }
        ++frame;
    }
};

constexpr int kSteps = 500; // 10 s of scripted play, the same in every iteration

/// Runs `step` over the same 10 s of play from a fresh arena each iteration, so the work is identical.
template <class Step>
void measure(benchmark::State& state, Step step) {
    for (auto _ : state) {
        state.PauseTiming();
        auto a = std::make_unique<Arena>();
        for (int i = 0; i < 50; ++i) a->scene.frame(0.02); // the arms settle
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            a->press();
            step(*a);
        }
        state.PauseTiming();
        a.reset();
        state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["us_per_step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate |
                                                                  benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter(steps * 0.02, benchmark::Counter::kIsRate);
}

/// One frame that holds exactly one fixed step: the physics step plus the figures' and the ball's code.
void BM_ArenaStepWithGameCode(benchmark::State& state) {
    measure(state, [](Arena& a) { a.scene.frame(0.02); });
}

/// The physics step alone (the world steps and delivers contacts), timed by hand around the step; the
/// figures' code runs around it untimed.
void BM_ArenaPhysicsStep(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto a = std::make_unique<Arena>();
        for (int i = 0; i < 50; ++i) a->scene.frame(0.02);
        auto* world = a->scene.system<PhysicsWorld3D>();
        Clock::duration physics{};
        for (int i = 0; i < kSteps; ++i) {
            a->press();
            a->scene.frame(0); // the figures' code and tweens, without a fixed step
            const auto t0 = Clock::now();
            world->fixedStep(a->scene, 0.02);
            physics += Clock::now() - t0;
        }
        state.SetIterationTime(std::chrono::duration<double>(physics).count());
    }
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["us_per_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter(steps * 0.02, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ArenaStepWithGameCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArenaPhysicsStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
