#pragma once
// Draws the scene's UI over the 3D view with OpenGL 3.3 core (through libepoxy): every visible widget of
// the UI model in the 1280×720 reference canvas, fitted to the viewport (see UiCanvasFit), with effective
// alpha, tints, depth order, generated sprites and text in the UI font.
// The drawing itself is planned on the CPU (UiDrawListBuilder); this class uploads the atlas pages that
// changed and submits the quads, one draw call per run of quads on the same page.
// Make one only while a GL 3.3 core context is current (there is a window): headless runs never do.
// Depends on platform/scene and platform/ui; never includes game code or a window.

#include "platform/render/UiDrawList.h"
#include "platform/render/UiDrawListBuilder.h"
#include "platform/render/UiFont.h"
#include "platform/render/UiSpriteRegistry.h"

#include <memory>

namespace wb {

class Scene;

class UiRenderer {
public:
    /// Compiles the UI shader and makes its buffers in the current GL context.
    explicit UiRenderer(const UiFont& font = UiFont::shared());
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Draws the UI into the bound framebuffer, over what is there. Leaves depth test, culling, scissor,
    /// sRGB writes, blending, viewport, unpacking, program, vertex array and texture as it found them.
    void draw(const Scene& scene, int viewportWidth, int viewportHeight);

    /// The sprites by name; add one before the first frame that shows it.
    UiSpriteRegistry& sprites() { return sprites_; }
    /// What the last draw submitted.
    const UiDrawList* lastDrawList() const { return last_; }

private:
    struct Gl;
    UiSpriteRegistry sprites_ = UiSpriteRegistry::withBuiltIns();
    UiDrawListBuilder builder_;
    std::unique_ptr<Gl> gl_;
    const UiDrawList* last_ = nullptr;
};

} // namespace wb
