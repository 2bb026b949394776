/*
 * Registers three scenes with the scene's loader and builds the loading screen: a label, its
 * shadow and the component that is given the label. The order of registration fixes the build
 * indices: 0 builds this screen again, 1 runs the match data's steps before building the match,
 * and 2 builds the practice pitch with no steps.
 */
#include "content/LoadingScene.h"

#include "content/MatchScene.h"
#include "content/Practice2dScene.h"
#include "menus/DropShadow.h"
#include "menus/loadingScene.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Label.h"

#include <memory>

namespace wb::content {

namespace {

SceneLoadOperation::Plan matchScenePlan() {
    // The steps and the builder all capture this one loader, which keeps it alive after the
    // function returns and lets the builder see what the steps read.
    auto loader = std::make_shared<SceneAssets::Loader>();
    SceneLoadOperation::Plan plan;
    for (std::size_t i = 0; i < loader->stepCount(); ++i)
        plan.steps.push_back([loader, i] {
            if (loader->step(i)) return true;
            log::error("the game's data is damaged or missing: " + loader->error);
            return false;
        });
    // Moves the assets out of the loader, so it has to run after the last step and only once per
    // plan.
    plan.builder = [loader] {
        return matchSceneBuilder(std::make_shared<const SceneAssets>(std::move(loader->assets)));
    };
    return plan;
}

void build(Scene& scene) {
    addBuildScenes(scene);
    GameObject& canvas = scene.create("Canvas");
    // The shadow first: siblings of one depth draw in the order they were made.
    GameObject& shadow = scene.create("loadingTextShadow", &canvas);
    GameObject& text = scene.create("loadingText", &canvas);
    text.transform().setLocalPosition({0, -300, 0});
    auto& label = text.addComponent<ui::Label>("% 0");
    label.fontSize = 32;
    auto& shadowLabel = shadow.addComponent<ui::Label>("% 0");
    shadowLabel.color = {0, 0, 0, 0.5f};
    auto& drop = shadow.addComponent<DropShadow>();
    drop.label = &text;
    drop.zeropos = {2, -1.9f, 0}; // 2 canvas units right of the label and, with the drop, 2 below it

    GameObject& loading = scene.create("loadingScene");
    loading.addComponent<loadingScene>().loadingText = &text;
}

} // namespace

void addBuildScenes(Scene& scene) {
    // The loading screen calls this at each build, so a scene that already has a loader keeps it
    // and its indices.
    if (SceneLoader::of(scene)) return;
    auto& loader = scene.addSystem<SceneLoader>();
    loader.addBuildScene([] { return SceneLoadOperation::Plan{{}, [] { return loadingSceneBuilder(); }}; });
    loader.addBuildScene(matchScenePlan);
    loader.addBuildScene([] {
        return SceneLoadOperation::Plan{{}, [] { return practice2dSceneBuilder(); }};
    });
}

Scene::Builder loadingSceneBuilder() {
    return [](Scene& scene) { build(scene); };
}

} // namespace wb::content
