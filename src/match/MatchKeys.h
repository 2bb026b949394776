#pragma once
// The two keys the match reads: the back key (Escape, or a gamepad's back button) and Y (accepts the uniform
// shop). What the devices report is read from the scene's input in the same frame; a press handed in
// directly (tests, scripts) is seen, as "went down this frame", by the next frame only.

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

namespace wb {

class MatchKeys : public SceneSystem {
public:
    enum class Key { Back, Y };

    /// The scene's keys, or nullptr when it has none.
    static MatchKeys* of(const Scene& scene) { return scene.system<MatchKeys>(); }

    void press(Key key) { (key == Key::Back ? pendingBack_ : pendingY_) = true; }
    bool downThisFrame(Key key) const { return key == Key::Back ? back_ : y_; }

    /// Runs after the input system, which the program adds before the scene brings this.
    void input(Scene& scene) override {
        const Input& devices = Input::of(scene);
        back_ = pendingBack_ || devices.backPressed();
        y_ = pendingY_ || devices.keyDown(wb::Key::Y);
        pendingBack_ = pendingY_ = false;
    }

private:
    bool pendingBack_ = false, pendingY_ = false;
    bool back_ = false, y_ = false;
};

} // namespace wb
