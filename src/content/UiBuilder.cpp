/*
 * Creates the scene objects for a parsed layout, depth first and in file order. buildUi starts at
 * the roots, and buildNode makes one object, adds the component for its kind, binds a button's
 * click, adds the canvas group and then calls itself for the children with the new object as their
 * parent. Deactivation comes after the children.
 */
#include "content/UiBuilder.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"

namespace wb::content {

namespace {

// Sets what the widget kinds have in common. It overwrites size and colour, so a case that wants
// another value, such as the button's picture, must set it after this call.
void dress(ui::Widget& w, const UiNode& n) {
    w.width = n.size.x;
    w.height = n.size.y;
    w.color = n.color;
    w.depth = n.depth;
    w.pivot = n.pivot;
}

void buildNode(Scene& scene, const std::string& file, const UiNode& n, GameObject* parent,
               const UiActions& actions) {
    // o is used as the parent of the children and again after they are made, so this relies on the
    // scene keeping an object in place while others are created.
    GameObject& o = scene.create(n.name, parent);
    // Local values: a child's position in the layout counts from its parent node, not from the
    // canvas.
    o.transform().setLocalPosition(n.position);
    o.transform().setLocalScale(n.scale);
    if (!n.tag.empty()) o.tag = n.tag;
    switch (n.kind) {
    case UiNode::Kind::Panel:
        dress(o.addComponent<ui::Panel>(), n);
        break;
    case UiNode::Kind::Label: {
        auto& l = o.addComponent<ui::Label>(n.text);
        dress(l, n);
        l.fontSize = n.fontSize;
        l.shadow = n.shadow;
        break;
    }
    case UiNode::Kind::Sprite:
        dress(o.addComponent<ui::Sprite>(n.sprite), n);
        break;
    case UiNode::Kind::Button: {
        auto& b = o.addComponent<ui::Button>();
        dress(b, n);
        // A button naming a sprite wears it as its picture instead of the plain button.
        // Its colour stays on the button, which the game tints and fades; the picture follows it.
        if (!n.sprite.empty()) {
            auto& picture = o.addComponent<ui::Sprite>(n.sprite);
            dress(picture, n);
            // dress() has just given the picture the node's colour too; white takes it back, so
            // the tint is not applied a second time on top of the button's.
            picture.color = Color{1, 1, 1, 1};
        }
        if (!n.onClick.empty()) {
            // Two things can be empty here: the lookup itself, which would throw if called, and
            // the function it returns for an unknown name. Both end in the warning, and the button
            // is still built. A node without "onClick" gets no warning.
            std::function<void()> action = actions ? actions(n.onClick) : nullptr;
            if (action)
                b.onClick.add(std::move(action));
            else
                log::warning(file + ": \"" + n.name + "\" names no known operation \"" + n.onClick + "\"");
        }
        break;
    }
    case UiNode::Kind::Toggle:
        dress(o.addComponent<ui::Toggle>(n.value), n);
        break;
    // No widget is added, so size, colour, depth and pivot have no effect on such a node; its
    // transform, tag, canvas group and children still count.
    case UiNode::Kind::Object:
        break;
    }
    if (n.canvasGroup) {
        auto& g = o.addComponent<ui::CanvasGroup>();
        g.alpha = n.canvasGroup->alpha;
        g.interactable = n.canvasGroup->interactable;
        g.blocksRaycasts = n.canvasGroup->blocksRaycasts;
    }
    for (const UiNode& c : n.children)
        buildNode(scene, file, c, &o, actions);
    // Last, so that the children are made under an active parent and start inactive with it.
    if (!n.active) o.setActive(false);
}

} // namespace

void buildUi(Scene& scene, const UiLayout& layout, GameObject* canvas, const UiActions& actions) {
    for (const UiNode& n : layout.roots)
        buildNode(scene, layout.file, n, canvas, actions);
}

} // namespace wb::content
