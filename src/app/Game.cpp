#include "app/Game.h"

#include "ads/AdSettings.h"
#include "app/CupRunner.h"
#include "app/MatchReport.h"
#include "app/MatchRunner.h"
#include "app/MatchStart.h"
#include "app/MatchSummary.h"
#include "app/OnlinePlayer.h"
#include "app/PressPlayer.h"
#include "content/CupSprites.h"
#include "content/GameSprites.h"
#include "content/GameTextures.h"
#include "content/LoadingScene.h"
#include "content/MatchScene.h"
#include "content/OutfitSprites.h"
#include "content/Practice2dScene.h"
#include "match/MainScript.h"
#include "menus/SaveNotice.h"
#include "menus/SaveWarnings.h"
#include "online/ApiClass_.h"
#include "online/OnlineSettings.h"
#include "persistence/Keys.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/ads/InstantAdProvider.h"
#include "platform/app/Application.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/config/ConfigFile.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UiRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/settings/DataDir.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SettingsOpening.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/web/ReachabilityVerifier.h"
#include "platform/web/WebClient.h"
#include "players/KickKeys.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>

namespace wb {

namespace {

std::atomic<bool> stopRequested{false};

constexpr int kHeadlessPollWaitMs = 10; // ms a headless frame may wait for the network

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

/// A screenshot's match, started as the menu starts it once the menu has shown.
void startMatch(Scene& scene, MatchMode mode) {
    GameObject* mainObj = scene.findIncludingInactive(MainScript::kObjectName);
    auto* m = mainObj ? mainObj->getComponent<MainScript>() : nullptr;
    if (!m) {
        log::error("--mode: the scene has no match controller");
        return;
    }
    startLikeTheMenu(*m, mode);
}

/// The game in its window until the player closes it (or Ctrl+C, or the frame limit); with --screenshot,
/// frames of exactly 1/60 s and the last one written to the file.
int runWindowed(Scene& scene, const CommandLine& options, std::unique_ptr<Window>& window,
                TextureLibrary& textures) {
    using Clock = std::chrono::steady_clock;
    const auto opened = Clock::now();
    std::string error;
    WindowOptions wo;
    wo.vsync = !options.screenshot;
    window = Window::open(wo, error);
    if (!window) {
        std::cerr << "wobbleball: " << error << " (try --headless)\n";
        log::error(error);
        return 1;
    }
    scene.addSystem<ParticleSystem>(); // before the renderer: moved, then drawn
    auto& renderer = scene.addSystem<GlRenderer>(textures);
    // The UI over the 3D view; every SDL event to the input system before the frame; the sound paused
    // while the window is in the background.
    auto ui = std::make_shared<UiRenderer>();
    content::addGameSprites(ui->sprites());
    content::addOutfitSprites(ui->sprites()); // the appearance and shop panels' pictures, painted when shown
    content::addCupSprites(ui->sprites());    // the cup countries' flags and the trophy
    renderer.setUiPass([ui](const Scene& s, int width, int height) { ui->draw(s, width, height); });
    if (auto* input = scene.system<InputSystem>()) {
        input->setWindowSize(wo.width, wo.height);
        InputSystem::startSdlGamepads();
        window->addEventListener([input](const SDL_Event& e) { input->handleEvent(e); });
    }
    AudioSystem* audio = scene.system<AudioSystem>();
    window->addFocusListener([audio](bool focused) {
        log::debug(focused ? "window: focus back" : "window: focus lost");
        if (!audio) return;
        focused ? audio->resumeAll() : audio->pauseAll();
    });

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    std::optional<PressPlayer> script;
    if (options.press) script.emplace(*options.press);
    FrameLoop::Options loop;
    loop.frames = options.frames;
    loop.fixedFrameTime = options.screenshot.has_value();
    loop.drawLastFrameOnly = options.screenshot.has_value();
    loop.beforeFrame = [&](long frame) {
        if (options.screenshotMode && frame == MatchRunner::kMenuFrames)
            startMatch(scene, *options.screenshotMode);
        if (script) script->update(scene);
    };
    const Application* app = Application::of(scene);
    loop.stopRequested = [app] { return stopRequested.load() || (app && app->quitRequested()); };
    bool shot = false;
    if (options.screenshot) {
        loop.afterLastFrame = [&] {
            Image picture;
            if (!renderer.readPixels(picture) || !PngFile::write(picture, *options.screenshot, error)) {
                if (error.empty()) error = "cannot read the picture back from the GL driver";
                return;
            }
            shot = true;
        };
    }
    const double setUp = std::chrono::duration<double>(Clock::now() - opened).count();
    const FrameLoop::Stats stats = FrameLoop(*window, scene, renderer).run(loop);
    log::info("ran " + std::to_string(stats.frames) + " frames; the first was shown " +
              std::to_string(setUp + stats.firstFrameWallSeconds) + " s after the window was asked for");
    if (options.screenshot && !shot) {
        std::cerr << "wobbleball: no screenshot: "
                  << (error.empty() ? "the window closed before the last frame" : error) << '\n';
        return 1;
    }
    return 0;
}

/// The service's origin and hash offset (the config file's, then --service), the web requests and the
/// reachability check of that origin.
void addOnlineSystems(Scene& scene, const ConfigFile& config, const CommandLine& options) {
    auto& online = scene.addSystem<OnlineSettings>();
    online.applyConfig(config);
    if (options.service) online.origin = *options.service;
    auto& web = scene.addSystem<WebClient>();
    // Headless frames take no real time of their own, nor do a screenshot's undrawn ones: each may wait a
    // little for the network, so that the game's clock keeps step with a service answering in a
    // millisecond or two.
    if (options.headless || options.screenshot) web.setPollWait(kHeadlessPollWaitMs);
    scene.addSystem<ReachabilityVerifier>(web, online.origin + "/healthz");
}

} // namespace

int playOnline(Scene& scene, const OnlineRunOptions& run, std::ostream& out) {
    // The loading screen hands over to the match scene first.
    for (int i = 0; i < 600 && !scene.findIncludingInactive(MainScript::kObjectName); ++i)
        HeadlessDriver(scene).frames(1);
    HeadlessDriver(scene).frames(MatchRunner::kMenuFrames);
    log::setStderrLevel(log::Level::Warning);
    OnlinePlayer player(scene);
    SettingsStore& store = scene.settings();
    const std::string nick = "Player" + std::to_string(scene.random().range(1000, 10000));
    if (!player.enter(nick)) {
        std::cerr << "wobbleball: --mode online: could not log in to " << OnlineSettings::of(scene).origin
                  << " (netStatus_ " << keys::get(store, keys::netStatus) << ")\n";
        return 1;
    }
    const int before = player.api().myCurrentlyScore;
    std::vector<OnlinePlayer::Match> matches;
    for (int i = 0; i < run.matches; ++i) {
        OnlinePlayer::Match m = player.playMatch(run.room, run.human, run.maxMinutes);
        matches.push_back(m);
        if (!m.started) break;
        if (!player.backToOnlineMenu()) break;
    }
    const int after = player.api().myCurrentlyScore;
    const std::string user = keys::get(store, keys::myUserId);
    auto side = [](int s) { return s == 0 ? "red" : s == 1 ? "blue" : "none"; };
    if (run.json) {
        out << "{\"run\":{\"mode\":\"online\",\"matches\":" << run.matches << ",\"room\":" << run.room
            << ",\"human\":\"" << run.human.text() << "\"},\"user_id\":\"" << user
            << "\",\"nickname\":" << quotedText(keys::get(store, keys::myUserNickName))
            << ",\"score_before\":" << before << ",\"score_after\":" << after << ",\"gold\":"
            << keys::get(store, keys::currentGold) << ",\"matches\":[";
        for (std::size_t i = 0; i < matches.size(); ++i) {
            const OnlinePlayer::Match& m = matches[i];
            out << (i ? "," : "") << "{\"index\":" << i << ",\"started\":" << (m.started ? "true" : "false")
                << ",\"finished\":" << (m.finished ? "true" : "false") << ",\"side\":\"" << side(m.side)
                << "\",\"blue\":" << m.blue << ",\"red\":" << m.red << ",\"won\":" << (m.won ? "true" : "false")
                << ",\"opponent\":" << quotedText(m.opponent) << ",\"seconds\":" << m.seconds << "}";
        }
        out << "]}\n";
    } else {
        out << "user " << user << " (" << keys::get(store, keys::myUserNickName) << ")\n";
        for (std::size_t i = 0; i < matches.size(); ++i) {
            const OnlinePlayer::Match& m = matches[i];
            out << "match " << i + 1 << ": "
                << (!m.started ? "did not start" : !m.finished ? "unfinished" : m.won ? "won" : "lost")
                << " as " << side(m.side) << ", blue " << m.blue << " red " << m.red << " against "
                << m.opponent << ", " << m.seconds << " s\n";
        }
        out << "score " << before << " -> " << after << "\n";
    }
    out.flush();
    const bool allPlayed = static_cast<int>(matches.size()) == run.matches && !matches.empty() && matches.back().started;
    return allPlayed ? 0 : 1;
}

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
    auto shared = std::make_shared<const content::SceneAssets>(std::move(*assets));
    if (options.cupTier != 0) {
        const CupRunner cups(options, shared);
        if (options.json) {
            out << CupRunner::json(options, cups.run());
        } else {
            for (int i = 0; i < options.matches; ++i)
                out << CupRunner::text(cups.playCup(i)) << std::flush;
        }
        out.flush();
        return 0;
    }
    const MatchRunner runner(options, shared);
    std::vector<MatchResult> results;
    if (options.json) {
        results = runner.run();
        out << MatchReport::json(options, results, MatchSummary::of(results));
    } else {
        results = runner.run(
            [&](const MatchResult& r) { out << MatchReport::matchText(r, options.replays) << std::flush; });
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

    if (options.storeDump) {
        // The file itself, whoever runs on it: a dump of a store in memory would show nothing true.
        SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::open(dataDir / settingsFileName);
        if (!opened.ok()) {
            std::cerr << "wobbleball: --store-dump: " << opened.problem << '\n';
            return 1;
        }
        if (!opened.message.empty()) std::cerr << "wobbleball: " << opened.message << '\n';
        dumpStore(*opened.store, std::cout);
        return 0;
    }
    SettingsOpening opening = openSettingsStore(dataDir / settingsFileName);
    if (!opening.message.empty()) std::cerr << "wobbleball: " << opening.message << '\n';

    // Torn down in reverse: the scene (and its renderer) before the textures and the window's GL context.
    std::unique_ptr<Window> window;
    TextureLibrary textures;
    // A screenshot of a match plays on a saved game in memory: the player's own is never touched by it.
    MemorySettingsStore screenshotStore;
    // Power-ups stay off unless asked for, as in the headless runner, so a seed shows the same match.
    keys::set(screenshotStore, keys::powerUpStatus, options.screenshotPowerUps ? 0 : 1); // inverted: 0 is on
    // … and no promotion panel pops up over the match it shows.
    keys::set(screenshotStore, keys::adsShowd, -1);
    if (options.screenshotReplays) switchReplaysOn(screenshotStore);
    Scene scene;
    scene.setSettings(options.screenshotMode ? &screenshotStore : opening.store.get());
    // Told on screen too, on the notice panel over the menu, as is a saved game that stops taking writes.
    if (!opening.message.empty() && !options.screenshotMode)
        scene.addSystem<SaveWarnings>().messages.push_back(opening.message);
    struct TroubleOnScreen {
        SqliteSettingsStore* disk;
        ~TroubleOnScreen() {
            if (disk) disk->setTroubleListener({}); // the scene goes first
        }
    } trouble{options.screenshotMode ? nullptr : opening.disk};
    if (trouble.disk)
        trouble.disk->setTroubleListener(
            [&scene](const std::string& message) { SaveNotice::post(scene, message); });
    // Headless runs never touch the sound hardware; a machine without a sound device plays on silently.
    scene.addSystem<AudioSystem>(
        AudioSystem::openBackend(options.headless ? AudioOutput::Silent : AudioOutput::Device));
    // The kick buttons' keys and the advertising settings: built in, then the player's config file over
    // them; the file also says whether this is a developer's run.
    const ConfigFile config = ConfigFile::load(ConfigFile::defaultPath());
    InputBindings keys = KickKeys::defaults();
    keys.applyConfig(config);
    scene.addSystem<InputSystem>(std::move(keys));
    auto& application = scene.addSystem<Application>();
    application.applyConfig(config);
    scene.addSystem<AdSettings>().applyConfig(config);
    // A headless run stays off the network unless it is told where the service is.
    if (!options.headless || options.service || options.onlineRun) addOnlineSystems(scene, config, options);
    // In a window the videos are our own, holding the screen while they play; headless runs must never
    // wait on one, so there the device shows none, or (scripted) ends each at once. Only the window opens the
    // store page in a browser.
    if (options.headless) {
        // A scripted headless run stands for a player pressing the buttons: the videos they ask for are
        // watched to the end at once, so a script can earn gold as a player does.
        scene.addSystem<InstantAdProvider>(options.press || options.onlineRun ? InstantAdProvider::Result::Completed
                                                         : InstantAdProvider::Result::Unsupported);
    } else {
        scene.addSystem<HouseAdProvider>(
            scene,
            HouseAdProvider::Promotion{"WOBBLEBALL", "Floppy football for two: one button, first to three!"});
        application.setUrlOpener(&Application::openInBrowser);
        application.setFolderOpener(&Application::openInBrowser);
    }
    if (options.seedGiven) scene.random().setSeed(options.seed);
    std::string error;
    auto assets = content::SceneAssets::load(error);
    if (!assets) {
        log::error(error);
        std::cerr << "wobbleball: the game's data is damaged or missing: " << error << '\n';
        return 1;
    }
    content::addGameTextures(textures, assets->arena);
    // The game opens on the loading screen, which reads the data again a file a frame and hands over to
    // the match scene; a screenshot of a match goes straight to the match scene, frame for frame as the
    // headless runner plays it.
    if (options.screenshotMode) {
        scene.load(content::matchSceneBuilder(std::make_shared<content::SceneAssets>(std::move(*assets))));
    } else if (options.scene) {
        content::addBuildScenes(scene); // its back key goes to the match scene's menu
        scene.load(content::practice2dSceneBuilder());
    } else {
        scene.load(content::loadingSceneBuilder());
    }

    if (options.headless) {
        scene.addSystem<NullRenderer>();
        if (options.onlineRun) return playOnline(scene, *options.onlineRun, std::cout);
        std::optional<PressPlayer> presses;
        if (options.press) presses.emplace(*options.press);
        const Application* app = Application::of(scene);
        for (long n = 0; n < options.frames.value_or(0) && !app->quitRequested(); ++n) {
            if (presses) presses->update(scene);
            HeadlessDriver(scene).frames(1);
        }
        if (!options.frames) std::cerr << "wobbleball: --headless without --frames runs no frames\n";
        return 0;
    }
    return runWindowed(scene, options, window, textures);
}

} // namespace wb
