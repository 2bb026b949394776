// The goal replays' recorder: one physics step's poses into the ring (every body, the goals, the ball's
// shadow, the pickups' slots), in a real computer-against-computer match. Target: under 5 µs a step, and
// nothing allocated per step (the ring's room, printed as ring_bytes, is taken once).
#include "app/MatchStart.h"
#include "content/MatchScene.h"
#include "content/SceneAssets.h"
#include "match/GoalReplay.h"
#include "match/MainScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using namespace wb;

namespace {

void BM_ReplayRecordsOneStep(benchmark::State& state) {
    std::string error;
    auto assets = content::SceneAssets::load(error);
    if (!assets) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene scene;
    switchReplaysOn(scene.settings());
    scene.random().setSeed(1);
    scene.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(std::move(*assets))));
    HeadlessDriver driver(scene);
    driver.frames(10);
    startLikeTheMenu(*scene.findIncludingInactive(MainScript::kObjectName)->getComponent<MainScript>(),
                     MatchMode::CpuVsCpu);
    driver.advanceGameTime(3); // past the kick-off: the ball is in play and every step is recorded
    GoalReplay& replay = *GoalReplay::of(scene);
    const std::size_t bytes = replay.ring().bytes();
    const std::uint64_t before = replay.ring().pushed();
    for (auto _ : state) {
        replay.fixedStep(scene, 0.02);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(replay.ring().width());
    state.counters["frames"] = static_cast<double>(replay.ring().capacity());
    state.counters["ring_bytes"] = static_cast<double>(replay.ring().bytes());
    if (replay.ring().bytes() != bytes) state.SkipWithError("the ring grew while recording");
    if (replay.ring().pushed() - before != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a step went unrecorded");
}

} // namespace

BENCHMARK(BM_ReplayRecordsOneStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
