#include "menus/YouArrows.h"

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

void YouArrows::lateUpdate() {
    // The arrows show for a few seconds after a kick-off only: no camera is looked for otherwise.
    bool shown = false;
    for (const GameObject* arrow : arrows)
        shown = shown || (arrow && arrow->activeInHierarchy());
    if (!shown) return;
    const Camera* camera = Camera::active(scene());
    if (!camera) return;
    // The 3D view fills the window; the canvas sits in it as the input system maps touches.
    const InputSystem* input = scene().system<InputSystem>();
    const ui::CanvasViewport view = input ? input->viewport() : ui::CanvasViewport{};
    const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        GameObject* arrow = arrows[i];
        if (!arrow || !figures[i] || !arrow->activeInHierarchy()) continue;
        const Vec3 head = figures[i]->transform().position() + Vec3(0, kAboveRoot, 0);
        Vec2 ndc;
        if (!camera->project(head, aspect, ndc)) continue;
        const Vec2 pixel{(ndc.x + 1) / 2 * static_cast<float>(view.width),
                         (1 - ndc.y) / 2 * static_cast<float>(view.height)};
        const Vec2 canvas = view.toCanvas(pixel);
        // In the arrows' parent's space (their holder sits at the canvas origin).
        Vec3 local = arrow->transform().localPosition();
        local.x = canvas.x;
        local.y = canvas.y + kArrowLift;
        arrow->transform().setLocalPosition(local);
    }
}

} // namespace wb
