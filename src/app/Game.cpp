#include "app/Game.h"

#include "app/MatchReport.h"
#include "app/MatchRunner.h"
#include "app/MatchSummary.h"
#include "content/LoadingScene.h"
#include "content/MatchScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/config/ConfigFile.h"
#include "platform/input/InputSystem.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/settings/DataDir.h"
#include "platform/settings/SettingsOpening.h"
#include "platform/time/HeadlessDriver.h"
#include "players/KickKeys.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

namespace wb {

namespace {

std::atomic<bool> stopRequested{false};

void onStopSignal(int) {
    stopRequested = true;
}

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

/// Runs the frame loop in real time at the target frame rate until Ctrl+C or the frame limit.
void runPaced(Scene& scene, std::optional<long> frames) {
    using Clock = std::chrono::steady_clock;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    auto last = Clock::now();
    auto next = last;
    const Application* app = Application::of(scene);
    for (long n = 0; !stopRequested && !(app && app->quitRequested()) && (!frames || n < *frames); ++n) {
        next += std::chrono::microseconds(1'000'000 / std::max(1, scene.time().targetFrameRate()));
        std::this_thread::sleep_until(next);
        const auto now = Clock::now();
        scene.frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

} // namespace

void dumpStore(const SettingsStore& store, std::ostream& out) {
    for (const SettingsStore::Entry& e : store.entries()) {
        if (e.isInt)
            out << e.key << "\tint\t" << e.intValue << '\n';
        else
            out << e.key << "\ttext\t" << quotedText(e.text) << '\n';
    }
}

int runMatches(const MatchRunOptions& options, std::ostream& out) {
    std::string error;
    auto assets = content::SceneAssets::load(error);
    if (!assets) {
        std::cerr << "wobbleball: the game's data is damaged or missing: " << error << '\n';
        return 1;
    }
    // The game's debug lines (a whistle, a goal) would bury the statistics; warnings and errors still show.
    log::setStderrLevel(log::Level::Warning);
    const MatchRunner runner(options, std::make_shared<const content::SceneAssets>(std::move(*assets)));
    std::vector<MatchResult> results;
    if (options.json) {
        results = runner.run();
        out << MatchReport::json(options, results, MatchSummary::of(results));
    } else {
        results =
            runner.run([&out](const MatchResult& r) { out << MatchReport::matchText(r) << std::flush; });
        out << MatchReport::summaryText(options, MatchSummary::of(results));
    }
    out.flush();
    return 0;
}

int runGame(const CommandLine& options) {
    if (options.matchRun) return runMatches(*options.matchRun, std::cout);
    const std::filesystem::path dataDir = options.dataDir ? *options.dataDir : defaultDataDir();
    if (!options.storeDump && !log::openFile(dataDir / logFileName))
        log::warning("cannot write the log file in " + dataDir.string() + "; logging to stderr only");

    SettingsOpening opening = openSettingsStore(dataDir / settingsFileName);
    if (!opening.message.empty()) std::cerr << "wobbleball: " << opening.message << '\n';

    if (options.storeDump) {
        dumpStore(*opening.store, std::cout);
        return 0;
    }

    Scene scene;
    scene.setSettings(opening.store.get());
    // Headless runs never touch the sound hardware; a machine without a sound device plays on silently.
    scene.addSystem<AudioSystem>(
        AudioSystem::openBackend(options.headless ? AudioOutput::Silent : AudioOutput::Device));
    // The kick buttons' keys: built in, then the player's config file over them.
    InputBindings keys = KickKeys::defaults();
    keys.applyConfig(ConfigFile::load(ConfigFile::defaultPath()));
    scene.addSystem<InputSystem>(std::move(keys));
    scene.addSystem<Application>();
    if (options.seedGiven) scene.random().setSeed(options.seed);
    // Checked before anything shows, so that a broken install says so and stops; the loading screen then
    // reads the data again a file a frame as it loads the match scene.
    std::string error;
    if (!content::SceneAssets::load(error)) {
        log::error(error);
        std::cerr << "wobbleball: the game's data is damaged or missing: " << error << '\n';
        return 1;
    }
    scene.load(content::loadingSceneBuilder());

    if (options.headless) {
        HeadlessDriver driver(scene);
        const Application* app = Application::of(scene);
        for (long n = 0; n < options.frames.value_or(0) && !app->quitRequested(); ++n)
            driver.frames(1);
        if (!options.frames) std::cerr << "wobbleball: --headless without --frames runs no frames\n";
        return 0;
    }
    std::cerr << "wobbleball: there is no window yet, so the game runs its headless loop at "
              << scene.time().targetFrameRate() << " frames a second; press Ctrl+C to stop\n";
    runPaced(scene, options.frames);
    std::cerr << "wobbleball: stopped after " << scene.time().frameCount() << " frames\n";
    return 0;
}

} // namespace wb
