#pragma once
// The application as the game sees it: a request to quit, which the program's frame loop honours after the
// frame, and the platform it runs as: a player's game, or a developer's run (the config file's
// `[game] developer = true`), which the game treats as its editor. A scene system, so that each scene (and
// each headless match on its own thread) has its own.
// Depends on platform/scene and platform/config only; never includes game code or a window.

#include "platform/scene/Scene.h"

namespace wb {

class ConfigFile;

class Application : public SceneSystem {
public:
    enum class Platform {
        Desktop, // a player's game
        Editor,  // a developer's run
    };

    /// The scene's application, or nullptr when the program has none (tools, most tests).
    static Application* of(const Scene& scene) { return scene.system<Application>(); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Platform platform() const { return platform_; }
    void setPlatform(Platform p) { platform_ = p; }
    /// The running platform from the config file's [game] table: `developer = true` makes a developer's
    /// run; anything but a true or false there is logged and leaves the player's game.
    void applyConfig(const ConfigFile& config);

private:
    bool quitRequested_ = false;
    Platform platform_ = Platform::Desktop;
};

} // namespace wb
