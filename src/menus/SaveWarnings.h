#pragma once
// What the player must be told about the saved game when the program opened it (moved aside as damaged,
// or kept only in memory because it cannot be saved). The program adds the system before the first scene;
// the notice panel shows its messages when the match scene starts. A scene without one has none to tell.

#include "platform/scene/Scene.h"

#include <string>
#include <vector>

namespace wb {

class SaveWarnings : public SceneSystem {
public:
    std::vector<std::string> messages;
};

} // namespace wb
