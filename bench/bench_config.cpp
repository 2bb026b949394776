// Reading the config file at start: the largest file read (just under its 1 MB limit, 100,000 keys of
// one table) and a player's usual few lines. Target: well under 0.5 s for the largest; the time grows
// with the file, never with its square.
#include "platform/config/ConfigFile.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace wb;

namespace {

std::string manyKeys(int keys) {
    std::string text = "[keys]\n";
    for (int i = 0; i < keys; ++i)
        text += "k" + std::to_string(i) + "=1\n";
    return text;
}

void BM_ConfigManyKeys(benchmark::State& state) {
    const std::string text = manyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ConfigFile::parse(text));
    state.SetComplexityN(state.range(0));
    state.SetLabel("target < 500 ms at 100,000");
}
BENCHMARK(BM_ConfigManyKeys)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ConfigUsual(benchmark::State& state) {
    const std::string text = "[keys]\nblue = [\"Z\", \"LeftShift\"]\nred_striker = \"P\"\n"
                             "[gamepad]\nred = [\"1:A\", \"RightShoulder\"]\n[game]\ndeveloper = true\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(ConfigFile::parse(text));
}
BENCHMARK(BM_ConfigUsual)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
