#pragma once
// Plays a press script on a scene: each frame, the presses whose time has come (on the scene's real-time
// clock, which --screenshot runs advance by exactly 1/60 s a frame) go to the buttons they name.

#include "app/PressScript.h"

namespace wb {

class Scene;

class PressPlayer {
public:
    /// The name that presses the back key (Escape) rather than a button; no widget is called so.
    static constexpr const char* kBackKey = "backKey";

    explicit PressPlayer(PressScript script) : script_(std::move(script)) {}

    /// Fires the presses that are due; call once before each frame.
    void update(Scene& scene);

    /// One press on the button of that name: a kick button through its handlers (as a finger presses it),
    /// any other active UI button by a click on down or click, the back key (kBackKey) on down or click.
    /// Returns whether a button took it; an unknown name is logged.
    static bool press(Scene& scene, const PressScript::Press& p);
    /// A key of the keyboard by its name and "Key" ("SpaceKey", "RightArrowKey"), as the device reports it
    /// (the keys the flat practice figures read). False for any other name.
    static bool pressKey(Scene& scene, const PressScript::Press& p);

private:
    PressScript script_;
};

} // namespace wb
