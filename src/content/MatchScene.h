#pragma once
// The game scene as authored: the managers' objects ("MainObj", "PluginDeposu", "SoccerBall", "Main
// Camera", the two sound sources), the arena and the four figures, wired together and tuned from assets/.

#include "content/ArenaData.h"
#include "content/RigData.h"
#include "content/Tuning.h"
#include "content/UiLayout.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wb::content {

struct SceneAssets {
    /// The authored panels, in drawing order (later files draw on top).
    static constexpr const char* kUiFiles[] = {"ui/controls.json", "ui/hud.json",    "ui/menu.json",
                                               "ui/panels.json",   "ui/gold.json",   "ui/shop.json",
                                               "ui/ads.json",      "ui/online.json", "ui/notice.json",
                                               "ui/cups.json"};

    ArenaData arena;
    RigData rig;
    Tuning tuning;
    std::vector<UiLayout> ui; // one per kUiFiles entry

    /// Reads arena.json, tuning.json (its "rig" section is the figure rig) and the panels; nullopt and
    /// `error` when any is missing or broken.
    static std::optional<SceneAssets> load(std::string& error);
    /// The same, one file at a time, for a loading screen: each step reads one file and says whether it
    /// worked. The assets are complete once every step has run without an error.
    struct Loader;
};

struct SceneAssets::Loader {
    SceneAssets assets;
    std::string error;

    std::size_t stepCount() const;
    /// Reads the next file; false (and `error`) when it is missing or broken.
    bool step(std::size_t index);
};

/// Kick-off marks of the four figures (their torsos' roots).
struct KickOffMarks {
    static constexpr Vec3 bluePlayer1{0, 0.36f, -7.36f};
    static constexpr Vec3 bluePlayer2{0, 0.36f, -3.0f};
    static constexpr Vec3 redPlayer1{0, 0.36f, 7.36f};
    static constexpr Vec3 redPlayer2{0, 0.36f, 3.0f};
};

/// What Scene::load takes to build the match scene (again at every reload). Adds the 3D physics world to
/// the scene the first time.
Scene::Builder matchSceneBuilder(std::shared_ptr<const SceneAssets> assets);

} // namespace wb::content
