// One whole computer-against-computer match, as the headless match runner plays it: a fresh scene, the
// menu's start, 1/60 s frames until the win hand-over (or the 15-minute limit). Reports game seconds
// simulated per wall second on one core. Target: at least 150× real time.
#include "app/MatchRunner.h"
#include "content/MatchScene.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

using namespace wb;

namespace {

// Run seed 1, match 2: a match that was decided (3-2) after about five and a half game minutes when this
// benchmark was written; retuning may change it, the ratio stays comparable.
constexpr std::uint64_t kRunSeed = 1;
constexpr int kMatchIndex = 1;

void BM_WholeComputerMatch(benchmark::State& state) {
    std::string error;
    auto assets = content::SceneAssets::load(error);
    if (!assets) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    MatchRunOptions options;
    options.mode = MatchMode::CpuVsCpu;
    options.seed = kRunSeed;
    const MatchRunner runner(options, std::make_shared<const content::SceneAssets>(std::move(*assets)));
    double gameSeconds = 0;
    MatchResult last;
    for (auto _ : state) {
        last = runner.playMatch(kMatchIndex);
        gameSeconds += last.length;
        benchmark::DoNotOptimize(last.frames);
    }
    state.counters["game_s"] = last.length;
    state.counters["finished"] = last.finished ? 1 : 0;
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_WholeComputerMatch)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
