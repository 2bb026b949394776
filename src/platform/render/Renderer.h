#pragma once
// Drawing, as the scene's frame sees it: a scene system whose render step draws the 3D scene from the
// active camera, then hands over to the UI pass (the widgets, drawn over the 3D picture with the same GL
// context current). The window's renderer is GlRenderer; headless runs get NullRenderer, which draws
// nothing and reads back nothing, so both run the same frame.
// Depends on platform/scene; no GL or SDL in this header.

#include "platform/render/Image.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <utility>
#include <vector>

namespace wb {

class Renderer : public SceneSystem {
public:
    /// Draws every visible widget over the 3D picture: (scene, viewport width, viewport height) in pixels.
    using UiPass = std::function<void(const Scene&, int, int)>;

    /// Counts of the last frame drawn.
    struct Stats {
        int drawCalls = 0;
        int meshes = 0;
        int particles = 0;
        double seconds = 0;    // thread CPU time the draw took on this thread (ours and the driver's calls)
        double ownSeconds = 0; // the part of it in our own code: gathering, poses, particles (no GL calls)
    };

    /// The size of the picture in pixels (the window's drawable size).
    void setViewport(int width, int height) {
        width_ = width;
        height_ = height;
    }
    int viewportWidth() const { return width_; }
    int viewportHeight() const { return height_; }

    /// The UI is drawn by this hook after the 3D pass (the UI renderer plugs in here). The GL state it finds:
    /// the viewport on the whole picture, depth test and face culling off, straight-alpha blending on, no
    /// program, vertex array or texture of ours bound.
    void setUiPass(UiPass pass) { uiPass_ = std::move(pass); }

    /// Off, the render step draws nothing (the frames of a screenshot before the one it keeps); the scene
    /// runs the same, and whatever moves in it moves in its own systems.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    /// The picture last drawn, top row first; false when there is none (headless).
    virtual bool readPixels(Image& out) = 0;
    /// Gets the next picture once it is drawn, UI and all: (drawn, picture); drawn is false (and the picture
    /// empty) where nothing is drawn. A button's click comes before its frame is drawn, so it asks here.
    using Capture = std::function<void(bool, const Image&)>;
    void captureNextPicture(Capture done) { captures_.push_back(std::move(done)); }
    const Stats& stats() const { return stats_; }

protected:
    void drawUi(const Scene& scene) {
        if (uiPass_) uiPass_(scene, width_, height_);
    }
    /// At the end of a render: the picture to whoever asked for it.
    void deliverCaptures() {
        if (captures_.empty()) return;
        Image picture;
        const bool drawn = readPixels(picture);
        if (!drawn) picture = Image();
        for (Capture& done : std::exchange(captures_, {}))
            done(drawn, picture);
    }
    Stats stats_;

private:
    int width_ = 1280;
    int height_ = 720;
    UiPass uiPass_;
    bool drawing_ = true;
    std::vector<Capture> captures_;
};

} // namespace wb
