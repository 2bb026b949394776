#include "platform/scene/SceneLoader.h"

#include <algorithm>

namespace wb {

float SceneLoadOperation::progress() const {
    if (done_) return 1;
    const std::size_t n = plan_.steps.size();
    if (n == 0 || next_ >= n) return kHeldProgress;
    // In double from 0.9 as written, so that the shares come out as written (0.45, not 0.45000002).
    constexpr double kHeld = 0.9;
    return static_cast<float>(kHeld * static_cast<double>(next_) / static_cast<double>(n));
}

void SceneLoadOperation::advance(Scene& scene) {
    if (done_ || failed_) return;
    if (next_ < plan_.steps.size()) {
        if (!plan_.steps[next_]()) {
            failed_ = true;
            return;
        }
        ++next_;
        return;
    }
    if (!allowSceneActivation) return;
    done_ = true;
    if (plan_.builder) scene.requestLoad(plan_.builder());
}

int SceneLoader::addBuildScene(std::function<SceneLoadOperation::Plan()> plan) {
    buildScenes_.push_back(std::move(plan));
    return static_cast<int>(buildScenes_.size()) - 1;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) return nullptr;
    auto op = std::make_shared<SceneLoadOperation>(buildScenes_[static_cast<std::size_t>(buildIndex)]());
    running_.push_back(op);
    return op;
}

void SceneLoader::input(Scene& scene) {
    // A copy: a take-over requested here happens at the end of the frame, but be safe against new loads.
    const auto running = running_;
    for (const auto& op : running)
        op->advance(scene);
    std::erase_if(running_, [](const auto& op) { return op->isDone() || op->failed(); });
}

} // namespace wb
