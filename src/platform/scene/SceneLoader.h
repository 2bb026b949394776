#pragma once
// Loading a scene of the build in the background while the current one runs (a loading screen). A scene of
// the build is a plan: the steps that prepare it (reading and checking its data, one step a frame) and the
// builder they make possible. The operation's progress climbs from 0 to 0.9 as the steps run and stays at
// 0.9 until activation is allowed; the loaded scene then replaces the current one at the end of that frame
// and the operation is done. Only the game's own scenes are loaded this way; nothing runs on another thread.
// Depends on platform/scene only; never includes game code.

#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class SceneLoadOperation {
public:
    static constexpr float kHeldProgress = 0.9f; // where progress waits for the activation

    struct Plan {
        std::vector<std::function<bool()>> steps; // each false on failure (the load stops there)
        std::function<Scene::Builder()> builder;  // asked for once every step has run
    };

    explicit SceneLoadOperation(Plan plan) : plan_(std::move(plan)) {}

    /// 0 to 0.9 while loading, 0.9 while held, 1 once the loaded scene has taken over.
    float progress() const;
    bool isDone() const { return done_; }
    /// A step failed: the load goes no further and never activates.
    bool failed() const { return failed_; }
    /// Off, a finished load waits at 0.9.
    bool allowSceneActivation = true;

    /// One frame's work: the next step, or the take-over once every step has run and activation is allowed.
    void advance(Scene& scene);

private:
    Plan plan_;
    std::size_t next_ = 0;
    bool failed_ = false;
    bool done_ = false;
};

/// The scenes of the build by index, and the loads running on this scene (advanced at the start of each
/// frame). Survives the scene's loads, as every system does.
class SceneLoader : public SceneSystem {
public:
    static SceneLoader* of(const Scene& scene) { return scene.system<SceneLoader>(); }

    /// Adds the next scene of the build; returns its index.
    int addBuildScene(std::function<SceneLoadOperation::Plan()> plan);
    /// Starts loading the scene of that index; nullptr for an index the build does not have.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);

    void input(Scene& scene) override;

private:
    std::vector<std::function<SceneLoadOperation::Plan()>> buildScenes_;
    std::vector<std::shared_ptr<SceneLoadOperation>> running_;
};

} // namespace wb
