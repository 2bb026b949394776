#pragma once
// The loading screen before the match scene: loads the scene of build index 1 in the background with its
// activation held, shows the progress on a label about 50 times a second ("% " and the fraction, 0 up to
// 0.9) and lets the loaded scene take over as soon as the progress has reached 0.9.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

#include <memory>
#include <string>

namespace wb {

class GameObject;
class SceneLoadOperation;

class loadingScene : public Component {
public:
    static constexpr int kMatchSceneIndex = 1;
    static constexpr int kPractice2dSceneIndex = 2; // the flat practice pitch, opened from the menu
    static constexpr double kRefresh = 0.02; // s between two refreshes of the label

    GameObject* loadingText = nullptr;         // carries the label that shows the progress
    std::shared_ptr<SceneLoadOperation> async; // the background load of the match scene
    bool asyncflag = false;                    // the load has been started

    /// Starts the load sequence (again).
    void yukleamkq();
    /// Lets the loaded scene take over, if loading has finished.
    void yuklendimiamkq();
    /// What the label shows at a progress: "% " and the fraction in its shortest form ("% 0.45").
    static std::string progressText(float progress);

    void start() override;

private:
    Sequence loadSequence();
    Sequence progressSequence();
};

} // namespace wb
