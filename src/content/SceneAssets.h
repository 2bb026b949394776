#pragma once
// The match scene's authored data: the arena, the figures' rig, the tuning and the panels, read from
// assets/ at once or a file at a time (for a loading screen).

#include "content/ArenaData.h"
#include "content/RigData.h"
#include "content/Tuning.h"
#include "content/UiLayout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace wb::content {

struct SceneAssets {
    ArenaData arena;
    RigData rig;
    Tuning tuning;
    std::vector<UiLayout> ui; // one per row of matchPanels(), in its order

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

} // namespace wb::content
