#pragma once
// The flat practice pitch's way out: the back key loads the match scene, whose main menu shows at its start.
// A second press while it loads does nothing.

#include "platform/scene/Component.h"

#include <memory>

namespace wb {

class SceneLoadOperation;

class PracticeBackKey : public Component {
public:
    std::shared_ptr<SceneLoadOperation> leaving; // the load of the match scene, once asked for

    void update() override;
};

} // namespace wb
