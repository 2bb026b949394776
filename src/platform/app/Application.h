#pragma once
// The application as the game sees it: a request to quit, which the program's frame loop honours after the
// frame. A scene system, so that each scene (and each headless match on its own thread) has its own.
// Depends on platform/scene only; never includes game code or a window.

#include "platform/scene/Scene.h"

namespace wb {

class Application : public SceneSystem {
public:
    /// The scene's application, or nullptr when the program has none (tools, most tests).
    static Application* of(const Scene& scene) { return scene.system<Application>(); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

} // namespace wb
