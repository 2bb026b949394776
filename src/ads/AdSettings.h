#pragma once
// The game's advertising settings: the network's game identifier per platform and the page the promotion
// panel's store button opens. Built in, then the config file's [ads] table over them:
//
//   [ads]
//   game_id_android = "wobbleball-android"   # Android and the desktop
//   game_id_ios = "wobbleball-ios"
//   store_url = "https://…"                  # only http and https addresses are ever opened
//
// An entry that is not a string, or an unknown key, is logged with its line and skipped. A scene system:
// the program adds it; a scene without one (tests, headless matches) reads the built-in values.

#include "platform/scene/Scene.h"

#include <string>
#include <string_view>

namespace wb {

class ConfigFile;

class AdSettings : public SceneSystem {
public:
    static constexpr std::string_view kTable = "ads";
    static constexpr const char* kDefaultAndroidGameId = "wobbleball-android";
    static constexpr const char* kDefaultIosGameId = "wobbleball-ios";
    /// The store page of the other game of ours that the promotion panel shows.
    /// The store page of the other game of ours that the promotion panel shows (a placeholder until that
    /// game has one).
    static constexpr const char* kDefaultStoreUrl = "https://wobbleball.example/keepie-keeper";

    std::string androidGameId = kDefaultAndroidGameId; // also the desktop's
    std::string iosGameId = kDefaultIosGameId;
    std::string storeUrl = kDefaultStoreUrl;

    /// The scene's settings, or the built-in ones when it has none.
    static const AdSettings& of(const Scene& scene);

    /// Overrides from the config file's [ads] table; bad entries are logged and skipped.
    void applyConfig(const ConfigFile& config);
};

} // namespace wb
