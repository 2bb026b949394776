// The cost of one frame of the engine core with 1,000 running timed sequences and 1,000 running tweens.
// Target: under 0.1 ms a frame on one core.
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

using namespace wb;

namespace {

/// A typical game sequence: a flag flips, waits, flips back, forever (a spam guard or a blink).
class Blinker : public Component {
public:
    Sequence blink(float period) {
        for (;;) {
            on = !on;
            co_await seconds(period);
        }
    }
    bool on = false;
};

void buildScene(Scene& scene, int sequences, int tweens, std::vector<float>& values) {
    scene.load([&](Scene& s) {
        for (int i = 0; i < sequences; ++i) s.create("blinker" + std::to_string(i)).addComponent<Blinker>();
    });
    int i = 0;
    for (const auto& o : scene.objects()) {
        auto* b = o->getComponent<Blinker>();
        // Periods spread from 0.05 to 1 s, so some sequences resume every few frames and most wait.
        b->startSequence("blink", b->blink(0.05f + 0.95f * static_cast<float>(i++ % 100) / 100.0f));
    }
    values.assign(static_cast<std::size_t>(tweens), 0.0f);
    for (int k = 0; k < tweens; ++k) {
        float* v = &values[static_cast<std::size_t>(k)];
        // Long tweens that stay running for the whole measurement.
        Tween t = scene.tweens().to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f);
        (void)t;
    }
}

void BM_FrameWithSequencesAndTweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    std::vector<float> values;
    buildScene(scene, n, n, values);
    HeadlessDriver driver(scene);
    driver.frames(2); // let every tween take its start value
    for (auto _ : state) scene.frame(HeadlessDriver::kFrameSeconds);
    state.counters["sequences"] = static_cast<double>(scene.sequences().size());
    state.counters["tweens"] = static_cast<double>(scene.tweens().size());
}

} // namespace

BENCHMARK(BM_FrameWithSequencesAndTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
