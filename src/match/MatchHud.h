#pragma once
// The match's head-up display on "MainObj": the scoreboard, the back (pause) button and the camera button
// under "MatchHud" show, and take touches, only while a match is being played (one player, two players or
// the computer against itself). Over the menu they would pause the menu's own scene, which no panel there
// can resume, and every match start after that would hang.
// Every frame, so that no path into or out of a match has to remember it.

#include "platform/scene/Component.h"

namespace wb {

class GameObject;
class MainScript;

class MatchHud : public Component {
public:
    static constexpr const char* kObjectName = "MatchHud";
    static constexpr const char* kBackButtonName = "backButton"; // the two buttons under it
    static constexpr const char* kCameraButtonName = "camButton";

    GameObject* hud = nullptr; // "MatchHud": the scoreboard and the two buttons (scene reference)

    /// Whether a match is being played: the HUD's state.
    static bool matchRunning(const MainScript& m);

    void awake() override;
    void update() override;

private:
    MainScript* m_ = nullptr;
};

} // namespace wb
