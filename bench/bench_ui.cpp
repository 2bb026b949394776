// The CPU side of drawing the UI: building the draw list (visibility, alpha, depth order, layout, glyph and
// sprite look-ups) for a busy screen, without GL. Target: well under 0.5 ms a frame on one core, a small
// share of the frame's 3 ms of our own work.
#include "platform/render/UiDrawListBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/WidgetFactory.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace wb;

namespace {

// A menu's worth of UI: panels of buttons with labels, score and name labels with markup and shadows.
void buildScreen(Scene& scene, int buttons) {
    GameObject& canvas = scene.create("Canvas");
    for (int p = 0; p < 4; ++p) {
        ui::Panel& panel = ui::makePanel(scene, "panel" + std::to_string(p), &canvas);
        panel.setAlpha(0.5f + 0.1f * static_cast<float>(p));
        for (int b = 0; b < buttons / 4; ++b) {
            const Vec3 at{-480 + 320 * p, 300 - 40 * b, 0};
            ui::Button& button = ui::makeButton(scene, "button", &panel.gameObject(), at, {280, 36});
            ui::makeLabel(scene, "text", &button.gameObject(), Vec3(0),
                          "Oyna [ffcc00]" + std::to_string(b) + "[-]")
                .fontSize = 24;
        }
    }
    ui::makeLabel(scene, "score", &canvas, {0, 330, 0}, "[3080ff]Mavi 2[-] - [ff4040]3 Kırmızı[-]").shadow =
        true;
}

void BM_UiDrawListBuild(benchmark::State& state) {
    Scene scene;
    buildScreen(scene, static_cast<int>(state.range(0)));
    const UiSpriteRegistry sprites = UiSpriteRegistry::withBuiltIns();
    UiDrawListBuilder builder(UiFont::shared(), sprites);
    builder.build(scene, 1920, 1080); // glyphs and sprites go into the atlas once
    std::size_t quads = 0;
    for (auto _ : state) {
        const UiDrawList& list = builder.build(scene, 1920, 1080);
        quads = list.quads.size();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["quads"] = static_cast<double>(quads);
}

} // namespace

BENCHMARK(BM_UiDrawListBuild)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
