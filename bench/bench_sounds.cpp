// The cost of synthesising every sound of the game, which happens once at start. Target: well under 200 ms
// for the whole set (the benchmark prints the set's length in seconds of audio alongside).
#include "content/GameSounds.h"
#include "content/SoundSynth.h"

#include <benchmark/benchmark.h>

using namespace wb;

namespace {

void BM_GameSoundsMake(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        content::GameSounds sounds = content::GameSounds::make();
        seconds = 0;
        for (const AudioClipRef& c : sounds.all())
            seconds += c->duration();
        benchmark::DoNotOptimize(sounds);
    }
    state.counters["audio_s"] = seconds;
    state.SetLabel("target < 200 ms");
}
BENCHMARK(BM_GameSoundsMake)->Unit(benchmark::kMillisecond);

// The longest single sound, the crowd's roar, on its own.
void BM_GoalCheer(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(content::SoundSynth::goalCheer(0.75f));
}
BENCHMARK(BM_GoalCheer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
