#pragma once
// Where the game's service is and the request hash's offset it shares with it. Built in, then the config
// file's [online] table over them:
//
//   [online]
//   origin = "http://127.0.0.1:8420"   # scheme and host (and port) of the service; scripts/play starts one there
//   hash_offset = 7                    # 0–32; the service's hash_offset must be the same
//   world_cup_origin = "http://127.0.0.1:8420"   # the World Cup service; unset, the same as origin
//
// A bad entry (an unknown key, a wrong type, an origin that is not http:// or https:// with a host, an
// offset out of range) is logged with its line and skipped. A scene system: the program adds it; a scene
// without one (tests, headless matches) reads the built-in values.

#include "platform/scene/Scene.h"

#include <string>
#include <string_view>

namespace wb {

class ConfigFile;

class OnlineSettings : public SceneSystem {
public:
    static constexpr std::string_view kTable = "online";
    static constexpr const char* kDefaultOrigin = "http://127.0.0.1:8420";

    std::string origin = kDefaultOrigin;
    int hashOffset = 7;
    std::string worldCupOrigin; // empty: the World Cup is served from `origin` too

    /// Where the World Cup's requests go.
    const std::string& worldCup() const { return worldCupOrigin.empty() ? origin : worldCupOrigin; }

    static const OnlineSettings& of(const Scene& scene);
    /// An origin the game may send requests to: http:// or https://, a host, no path, query or spaces.
    static bool validOrigin(std::string_view origin);

    void applyConfig(const ConfigFile& config);
};

} // namespace wb
