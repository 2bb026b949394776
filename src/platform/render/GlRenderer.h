#pragma once
// The window's renderer, over OpenGL 3.3 core (through libepoxy; GL types stay in the .cpp). Each frame:
// clear to the camera's sky, draw the solid and cut-out meshes lit by one sun and a sky-and-ground
// ambient, then the transparent ones (blob shadows) far to near, then the particles, then the UI pass.
// Bodies with interpolation are drawn at their in-between pose, so motion is smooth at any frame rate
// while physics steps at 50 Hz. Textures come from a TextureLibrary by name and are uploaded on first use.
// Needs a current GL 3.3 core context for its whole life (the Window makes one).

#include "platform/render/Renderer.h"

#include <memory>

namespace wb {

class TextureLibrary;

class GlRenderer : public Renderer {
public:
    explicit GlRenderer(TextureLibrary& textures);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void render(Scene& scene) override;
    bool readPixels(Image& out) override;

    /// The sun: the direction its light travels (normalised when used).
    Vec3 sunDirection{-0.55f, -1.0f, -0.45f};

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace wb
