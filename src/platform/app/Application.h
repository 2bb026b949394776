#pragma once
// The application as the game sees it: a request to quit, which the program's frame loop honours after the
// frame; the platform it runs as (a phone, a player's desktop game, or a developer's run — the config
// file's `[game] developer = true` — which the game treats as its editor); and opening a web address in
// the browser (a store page). A scene system, so that each scene (and each headless match on its own
// thread) has its own.
//
// Only http and https addresses are ever opened: an address comes from settings the player can edit, and
// anything else (a file, a program's own scheme, an option for the opener) is logged and refused. What
// opens the browser is handed in by the windowed program (openInBrowser, over SDL); without it (headless
// runs, tests) nothing opens, so tests listen through setUrlOpener instead.
// Depends on platform/scene, platform/config and platform/log; the .cpp alone includes SDL. Never includes
// game code or a window.

#include "platform/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace wb {

class ConfigFile;

class Application : public SceneSystem {
public:
    enum class Platform {
        Android,
        IPhone,
        Desktop, // a player's game on a computer
        Editor,  // a developer's run
    };
    /// Hands a checked address to whatever opens it; false when it could not.
    using UrlOpener = std::function<bool(const std::string& url)>;

    /// The scene's application, or nullptr when the program has none (tools, most tests).
    static Application* of(const Scene& scene) { return scene.system<Application>(); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Where this build runs; tests may pretend another platform.
    Platform platform() const { return platform_; }
    void setPlatform(Platform p) { platform_ = p; }
    static constexpr Platform buildPlatform() {
#if defined(__ANDROID__)
        return Platform::Android;
#elif defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
        return Platform::IPhone;
#else
        return Platform::Desktop;
#endif
    }
    /// The running platform from the config file's [game] table: `developer = true` makes a developer's
    /// run; anything but a true or false there is logged and leaves the build's platform.
    void applyConfig(const ConfigFile& config);

    /// An http or https address with a host and no spaces or control characters.
    static bool isWebAddress(std::string_view url);
    /// Opens a web address through the opener; anything else, or no opener, is logged and opens nothing.
    bool openUrl(std::string_view url);
    void setUrlOpener(UrlOpener opener) {
        urlOpener_ = std::move(opener);
    }
    /// The windowed program's opener: the system's browser, through SDL.
    static bool openInBrowser(const std::string& url);

    /// Opens one of the game's own folders (the shared pictures) in the file manager: an absolute path to a
    /// folder that exists, handed on as a file:// address; anything else, or no opener, opens nothing.
    bool openFolder(const std::filesystem::path& folder);
    /// The windowed program hands in the system's opener (openInBrowser does folders too).
    void setFolderOpener(UrlOpener opener) {
        folderOpener_ = std::move(opener);
    }
    /// A folder's file:// address, every byte outside the unreserved ones and "/" percent-encoded.
    static std::string fileUrl(const std::filesystem::path& folder);

private:
    bool quitRequested_ = false;
    Platform platform_ = buildPlatform();
    UrlOpener urlOpener_;
    UrlOpener folderOpener_;
};

} // namespace wb
