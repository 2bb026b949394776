#include "menus/loadingScene.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Label.h"

#include <charconv>

namespace wb {

namespace {
constexpr const char* kLoad = "yukleamkq";
constexpr const char* kProgress = "progress";
} // namespace

void loadingScene::start() {
    yukleamkq();
    startSequence(kProgress, progressSequence());
}

void loadingScene::yukleamkq() {
    startSequence(kLoad, loadSequence());
}

void loadingScene::yuklendimiamkq() {
    if (async && async->progress() >= SceneLoadOperation::kHeldProgress) async->allowSceneActivation = true;
}

std::string loadingScene::progressText(float progress) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, progress);
    return "% " + (ec == std::errc() ? std::string(buf, end) : std::string("0"));
}

Sequence loadingScene::loadSequence() {
    SceneLoader* loader = SceneLoader::of(scene());
    async = loader ? loader->loadSceneAsync(kMatchSceneIndex) : nullptr;
    if (!async) {
        log::error("loading: the build has no match scene");
        co_return;
    }
    async->allowSceneActivation = false;
    asyncflag = true;
    const std::shared_ptr<SceneLoadOperation> op = async;
    // Named, not made inside the co_await: this compiler destroys a lambda made there twice, and with it the
    // share of the load it holds, which freed the load under the screen that still pointed at it.
    auto ended = [op] { return op->isDone() || op->failed(); };
    co_await until(ended);
    if (op->failed()) log::error("loading: the match scene could not be loaded");
}

Sequence loadingScene::progressSequence() {
    co_await seconds(kRefresh);
    const float progress = async ? async->progress() : 0;
    if (loadingText)
        if (auto* l = loadingText->getComponent<ui::Label>()) l->setText(progressText(progress));
    if (progress == SceneLoadOperation::kHeldProgress)
        yuklendimiamkq();
    else
        startSequence(kProgress, progressSequence());
}

} // namespace wb
