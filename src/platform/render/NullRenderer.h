#pragma once
// The renderer of headless runs (tests, the match runner, --headless): takes part in every frame and
// draws nothing, so a headless scene runs the very frame a window runs.

#include "platform/render/Renderer.h"

namespace wb {

class NullRenderer : public Renderer {
public:
    void render(Scene&) override {
        ++framesSeen_;
        deliverCaptures();
    }
    bool readPixels(Image&) override { return false; }
    long framesSeen() const { return framesSeen_; }

private:
    long framesSeen_ = 0;
};

} // namespace wb
