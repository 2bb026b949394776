/*
 * Turns a step number into one file read and parsed: step 0 is the arena, step 1 the rig and
 * tuning, and step 2 onwards the panels, so step 4 reads row 2 of matchPanels(). SceneAssets::load
 * runs the steps in order and stops at the first failure.
 */
#include "content/SceneAssets.h"

#include "content/AssetFile.h"
#include "content/MatchPanels.h"

namespace wb::content {

std::size_t SceneAssets::Loader::stepCount() const {
    return 2 + matchPanels().size();
}

bool SceneAssets::Loader::step(std::size_t index) {
    // The first error sticks: later steps on this Loader read nothing and return false.
    if (!error.empty()) return false;
    if (index == 0) {
        const std::string text = readAssetText("arena.json", error);
        if (!error.empty()) return false;
        auto arena = parseArena(text, error);
        if (!arena) return false;
        assets.arena = *arena;
        return true;
    }
    if (index == 1) {
        const std::string text = readAssetText("tuning.json", error);
        if (!error.empty()) return false;
        auto rig = parseRig(text, error);
        if (!rig) return false;
        auto tuning = parseTuning(text, error);
        if (!tuning) return false;
        // Both are stored only once both have parsed, so a bad tuning section leaves the old rig
        // too.
        assets.rig = *rig;
        assets.tuning = *tuning;
        return true;
    }
    const std::size_t ui = index - 2;
    if (ui >= matchPanels().size()) return false;
    const std::string file = matchPanels()[ui].file;
    const std::string text = readAssetText(file, error);
    if (!error.empty()) return false;
    auto layout = parseUiLayout(text, error);
    if (!layout) {
        error = file + ": " + error;
        return false;
    }
    layout->file = file;
    // Grows the list to reach this row, so a panel lands at its own index whatever order the steps
    // run in.
    if (assets.ui.size() <= ui) assets.ui.resize(ui + 1);
    assets.ui[ui] = std::move(*layout);
    return true;
}

std::optional<SceneAssets> SceneAssets::load(std::string& error) {
    Loader loader;
    for (std::size_t i = 0; i < loader.stepCount(); ++i)
        if (!loader.step(i)) {
            error = loader.error;
            return std::nullopt;
        }
    return std::move(loader.assets);
}
} // namespace wb::content
