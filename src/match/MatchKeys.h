#pragma once
// The two keys the match reads: the back key (Escape, or a gamepad's back button) and Y (accepts the uniform
// shop). A press handed in during a frame is seen, as "went down this frame", by the next frame only: the
// input system hands in what the devices report, tests and scripts hand in presses directly.

#include "platform/scene/Scene.h"

namespace wb {

class MatchKeys : public SceneSystem {
public:
    enum class Key { Back, Y };

    /// The scene's keys, or nullptr when it has none.
    static MatchKeys* of(const Scene& scene) { return scene.system<MatchKeys>(); }

    void press(Key key) { (key == Key::Back ? pendingBack_ : pendingY_) = true; }
    bool downThisFrame(Key key) const { return key == Key::Back ? back_ : y_; }

    void input(Scene&) override {
        back_ = pendingBack_;
        y_ = pendingY_;
        pendingBack_ = pendingY_ = false;
    }

private:
    bool pendingBack_ = false, pendingY_ = false;
    bool back_ = false, y_ = false;
};

} // namespace wb
