/*
 * Builds the scene the online tests drive: the store, seed and network systems go in first, then
 * the scene is loaded and run through its menu frames, and only then is the player attached to it.
 */
#include "online/OnlineScene.h"

#include "app/MatchRunner.h"
#include "content/MatchScene.h"
#include "online/OnlineSettings.h"
#include "platform/ads/InstantAdProvider.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/web/ReachabilityVerifier.h"
#include "platform/web/WebClient.h"

#include <stdexcept>

namespace wb::testing {

OnlineScene::OnlineScene(MemorySettingsStore& store, const std::string& origin, int pollWaitMs,
                         std::uint64_t seed, const std::string& healthOrigin) {
    // Loaded once and shared by later scenes. If loading throws, the static stays uninitialised
    // and the next construction tries again.
    static const std::shared_ptr<const content::SceneAssets> assets = [] {
        std::string error;
        auto a = content::SceneAssets::load(error);
        if (!a) throw std::runtime_error(error);
        return std::make_shared<const content::SceneAssets>(std::move(*a));
    }();
    scene.setSettings(&store);
    scene.random().setSeed(seed);
    scene.addSystem<InstantAdProvider>(InstantAdProvider::Result::Unsupported);
    scene.addSystem<OnlineSettings>().origin = origin;
    auto& web = scene.addSystem<WebClient>();
    web.setPollWait(pollWaitMs);
    scene.addSystem<ReachabilityVerifier>(web, (healthOrigin.empty() ? origin : healthOrigin) + "/healthz");
    // Loading comes after the settings, seed and systems, so the scene's objects can find them
    // from the start.
    scene.load(content::matchSceneBuilder(assets));
    HeadlessDriver(scene).frames(MatchRunner::kMenuFrames);
    player = std::make_unique<OnlinePlayer>(scene);
}

std::string loopbackOrigin(int port) {
    return "http://127.0.0.1:" + std::to_string(port);
}

} // namespace wb::testing
