// Whole computer-against-computer matches, as the headless match runner plays them: a fresh scene, the
// menu's start, 1/60 s frames until the win hand-over (or the 15-minute limit). Reports game seconds
// simulated per wall second (x_realtime) and per second of the thread's own CPU time (x_realtime_cpu, the
// steadier figure on a busy machine). Target: at least 300× real time on one core (pin it: `taskset -c 3
// build/bench_match`).
//
//   BM_WholeComputerMatch   one match (seed 1, match 2), three times
//   BM_ComputerMatches      the first eight matches of seed 1: a mean that a change of play moves less
//   BM_SideBySide           with `--jobs N`: the same match alone, then on N threads at once; `scaling` is
//                           how many times the one-thread rate the N threads reach (target: 12 of 15)
#include "app/MatchRunner.h"
#include "content/MatchScene.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

using namespace wb;

namespace {

// Run seed 1, match 2: a match that was decided (3-2) after about five and a half game minutes when this
// benchmark was written; retuning may change it, the ratio stays comparable.
constexpr std::uint64_t kRunSeed = 1;
constexpr int kMatchIndex = 1;
constexpr int kMeanMatches = 8;

MatchRunner makeRunner() {
    std::string error;
    auto assets = content::SceneAssets::load(error);
    if (!assets) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    MatchRunOptions options;
    options.mode = MatchMode::CpuVsCpu;
    options.seed = kRunSeed;
    return MatchRunner(options, std::make_shared<const content::SceneAssets>(std::move(*assets)));
}

/// CPU seconds this thread has used.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void report(benchmark::State& state, double gameSeconds, double cpuSeconds) {
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["x_realtime_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
}

void BM_WholeComputerMatch(benchmark::State& state) {
    const MatchRunner runner = makeRunner();
    double gameSeconds = 0, cpu = 0;
    MatchResult last;
    for (auto _ : state) {
        const double c0 = threadCpuSeconds();
        last = runner.playMatch(kMatchIndex);
        cpu += threadCpuSeconds() - c0;
        gameSeconds += last.length;
        benchmark::DoNotOptimize(last.frames);
    }
    state.counters["game_s"] = last.length;
    state.counters["finished"] = last.finished ? 1 : 0;
    report(state, gameSeconds, cpu);
}

void BM_ComputerMatches(benchmark::State& state) {
    const MatchRunner runner = makeRunner();
    double gameSeconds = 0, cpu = 0, perIteration = 0;
    for (auto _ : state) {
        perIteration = 0;
        const double c0 = threadCpuSeconds();
        for (int i = 0; i < kMeanMatches; ++i)
            perIteration += runner.playMatch(i).length;
        cpu += threadCpuSeconds() - c0;
        gameSeconds += perIteration;
    }
    state.counters["game_s"] = perIteration;
    report(state, gameSeconds, cpu);
}

/// The same match alone and then on `jobs` threads at once, each in its own scene and world.
void sideBySide(benchmark::State& state, int jobs) {
    const MatchRunner runner = makeRunner();
    double alone = 0, together = 0, length = 0;
    for (auto _ : state) {
        double t0 = wallSeconds();
        length = runner.playMatch(kMatchIndex).length;
        alone += wallSeconds() - t0;
        t0 = wallSeconds();
        {
            std::vector<std::jthread> threads;
            for (int t = 0; t < jobs; ++t)
                threads.emplace_back(
                    [&runner] { benchmark::DoNotOptimize(runner.playMatch(kMatchIndex).frames); });
        }
        together += wallSeconds() - t0;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["jobs"] = jobs;
    state.counters["x_realtime_1"] = length * n / alone;
    state.counters["x_realtime_all"] = jobs * length * n / together;
    state.counters["scaling"] = jobs * alone / together;
}

/// Takes `--jobs N` out of the arguments (Google Benchmark rejects flags it does not know).
int takeJobs(int& argc, char** argv) {
    int jobs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--jobs") != 0 || i + 1 >= argc) continue;
        jobs = std::atoi(argv[i + 1]);
        for (int k = i; k + 2 <= argc; ++k)
            argv[k] = argv[k + 2];
        argc -= 2;
        break;
    }
    return jobs;
}

} // namespace

BENCHMARK(BM_WholeComputerMatch)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ComputerMatches)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    const int jobs = takeJobs(argc, argv);
    if (jobs > 0)
        benchmark::RegisterBenchmark("BM_SideBySide", sideBySide, jobs)
            ->Unit(benchmark::kSecond)
            ->UseRealTime()
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
