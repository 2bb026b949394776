#pragma once
// The authored panels (assets/ui/*.json): trees of widgets in the 1280×720 canvas, origin at the centre, y
// up, with the names the game's code finds them by. A node is a panel, label, sprite, button or toggle, or
// a plain object; it may carry a canvas group (a fade and interactivity for a whole branch). Buttons name
// the operation a click runs ("onClick"); the scene's builder binds the names.
//
// Node fields (all but "name" optional):
//   name, type ("panel" | "label" | "sprite" | "button" | "toggle" | "object"; default "panel"),
//   position [x, y] or [x, y, z], size [w, h], scale (number or [x, y, z]), pivot [x, y],
//   color [r, g, b] or [r, g, b, a] (0..1), alpha, depth, active (default true), tag,
//   text, fontSize, shadow (labels), sprite (sprites; on a button, its picture), onClick (buttons), value
//   (toggles), canvasGroup {alpha, interactable, blocksRaycasts}, children [nodes].

#include "platform/scene/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace wb::content {

struct UiCanvasGroup {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct UiNode {
    enum class Kind { Panel, Label, Sprite, Button, Toggle, Object };

    std::string name;
    Kind kind = Kind::Panel;
    Vec3 position{0};
    Vec2 size{100, 100};
    Vec3 scale{1};
    Vec2 pivot{0.5f, 0.5f};
    Color color;
    int depth = 0;
    bool active = true;
    std::string tag;
    std::string text;
    float fontSize = 32;
    bool shadow = false;
    std::string sprite;
    std::string onClick;
    bool value = false;
    std::optional<UiCanvasGroup> canvasGroup;
    std::vector<UiNode> children;
};

/// One authored file: the nodes that go straight under the canvas, in drawing order.
struct UiLayout {
    std::string file;
    std::vector<UiNode> roots;

    /// The node of that name anywhere in the tree, or nullptr.
    const UiNode* find(const std::string& name) const;
};

/// Parses a layout file's text; nullopt and `error` on broken JSON, a wrong kind of value, an unknown type,
/// a node without a name or two nodes of the same name.
std::optional<UiLayout> parseUiLayout(const std::string& text, std::string& error);

} // namespace wb::content
