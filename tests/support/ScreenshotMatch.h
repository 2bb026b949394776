#pragma once
// A computer match as `wobbleball --screenshot FILE --mode cpu-vs-cpu --replays --seed S` plays it, run
// headless: its saved game in memory (pickups on, no ads, the replays toggle on), the seed, the menu's
// frames, then the start the menu makes. Frames counted from the scene's first, as --frames counts them.

#include "app/MatchRunner.h"
#include "app/MatchStart.h"
#include "content/MatchScene.h"
#include "match/MainScript.h"
#include "persistence/Keys.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/time/HeadlessDriver.h"
#include "support/MatchSceneFixture.h"

#include <cstdint>

namespace wb::testing {

struct ScreenshotMatch {
    MemorySettingsStore store;
    Scene scene;
    HeadlessDriver driver{scene};
    long frames = 0;

    explicit ScreenshotMatch(std::uint64_t seed) {
        keys::set(store, keys::powerUpStatus, 1);
        keys::set(store, keys::adsShowd, -1);
        switchReplaysOn(store);
        scene.setSettings(&store);
        scene.random().setSeed(seed);
        scene.load(content::matchSceneBuilder(matchAssets()));
        step(MatchRunner::kMenuFrames);
        startLikeTheMenu(match(), MatchMode::CpuVsCpu);
    }
    MainScript& match() { return *scene.find(MainScript::kObjectName)->getComponent<MainScript>(); }
    void step(long n = 1) {
        driver.frames(n);
        frames += n;
    }
};

} // namespace wb::testing
