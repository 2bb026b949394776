// Reading assets/ui/*.json into widget trees.
#include "content/JsonFields.h"
#include "content/PhysicalBounds.h"
#include "content/UiLayout.h"

#include <functional>
#include <set>
#include <stdexcept>

namespace wb::content {

namespace {

using nlohmann::json;

// The match is exact, so "Panel" with a capital is unknown and throws. A new kind needs a line
// here and a case in buildNode.
UiNode::Kind kindOf(const std::string& s) {
    if (s == "panel") return UiNode::Kind::Panel;
    if (s == "label") return UiNode::Kind::Label;
    if (s == "sprite") return UiNode::Kind::Sprite;
    if (s == "button") return UiNode::Kind::Button;
    if (s == "toggle") return UiNode::Kind::Toggle;
    if (s == "object") return UiNode::Kind::Object;
    throw std::invalid_argument("unknown widget type \"" + s + "\"");
}

// [10, 20] becomes (10, 20, 0). The size check must come before the indexing, and get() has
// already thrown if the value is no list of numbers.
Vec3 positionOf(const json& v) {
    const auto a = v.get<std::vector<float>>();
    if (a.size() != 2 && a.size() != 3) throw std::invalid_argument("a position has 2 or 3 numbers");
    return {a[0], a[1], a.size() == 3 ? a[2] : 0.0f};
}

// A single number is used for all axes: 2 gives (2, 2, 2).
Vec3 scaleOf(const json& v) {
    if (v.is_number()) return Vec3(v.get<float>());
    return positionOf(v);
}

// Three numbers give an opaque colour; a fourth is its alpha.
Color colorOf(const json& v) {
    const auto a = v.get<std::vector<float>>();
    if (a.size() != 3 && a.size() != 4) throw std::invalid_argument("a colour has 3 or 4 numbers");
    return {a[0], a[1], a[2], a.size() == 4 ? a[3] : 1.0f};
}

// Reads one node and, by recursion, its branch. names is shared by the whole file, so a repeated
// name is caught wherever the two nodes sit in the tree.
UiNode nodeOf(const json& j, std::set<std::string>& names) {
    UiNode n;
    if (!j.contains("name")) throw std::invalid_argument("a widget without a name");
    read(j, "name", n.name);
    if (n.name.empty()) throw std::invalid_argument("a widget with an empty name");
    // insert() reports false when the name was there already. The name goes in before the children
    // are read, so a child named like its own parent is refused as well.
    if (!names.insert(n.name).second) throw std::invalid_argument("two widgets named \"" + n.name + "\"");
    try {
        std::string type = "panel";
        read(j, "type", type);
        n.kind = kindOf(type);
        if (j.contains("position")) n.position = positionOf(j.at("position"));
        read(j, "size", n.size);
        if (j.contains("scale")) n.scale = scaleOf(j.at("scale"));
        read(j, "pivot", n.pivot);
        if (j.contains("color")) n.color = colorOf(j.at("color"));
        // Must come after "color", because it replaces that colour's alpha: [1, 0, 0, 0.5] with an
        // alpha of 0.2 ends at 0.2. Without a "color" it changes the alpha of the default colour.
        if (j.contains("alpha")) n.color.a = j.at("alpha").get<float>();
        read(j, "depth", n.depth);
        read(j, "active", n.active);
        read(j, "tag", n.tag);
        read(j, "text", n.text);
        read(j, "fontSize", n.fontSize);
        read(j, "shadow", n.shadow);
        read(j, "sprite", n.sprite);
        read(j, "onClick", n.onClick);
        read(j, "value", n.value);
        if (j.contains("canvasGroup")) {
            // The key's presence alone makes the group: an empty {} gives one with the default
            // alpha and flags.
            UiCanvasGroup g;
            const json& cg = j.at("canvasGroup");
            read(cg, "alpha", g.alpha);
            read(cg, "interactable", g.interactable);
            read(cg, "blocksRaycasts", g.blocksRaycasts);
            n.canvasGroup = g;
        }
        // Inside the try, so that a value out of range is reported with the widget's name.
        check("position", n.position, kFinite);
        check("size", n.size, Bounds{0, 100'000}); // canvas units
        check("scale", n.scale, kFinite);
        check("fontSize", n.fontSize, Bounds{0, 1000});
    } catch (const std::exception& e) {
        // Puts the widget's name in front of the reason, as in "title": a position has 2 or 3
        // numbers.
        throw std::invalid_argument("\"" + n.name + "\": " + e.what());
    }
    // Outside the try on purpose of the message: an error deep in the tree carries the name of its
    // own widget and not those of all its ancestors.
    if (j.contains("children"))
        for (const json& c : j.at("children"))
            n.children.push_back(nodeOf(c, names));
    return n;
}

// Depth first, a node before its children. The pointer leads into the layout's own vectors, so it
// holds just as long as the layout lives unchanged.
const UiNode* findIn(const std::vector<UiNode>& nodes, const std::string& name) {
    for (const UiNode& n : nodes) {
        if (n.name == name) return &n;
        if (const UiNode* f = findIn(n.children, name)) return f;
    }
    return nullptr;
}

} // namespace

const UiNode* UiLayout::find(const std::string& name) const {
    return findIn(roots, name);
}

// A document without "widgets" fails through at(), while an empty list gives an empty layout. The
// file member stays empty, since only the text is known here; buildUi puts it in its warnings, so
// the caller should fill it in.
std::optional<UiLayout> parseUiLayout(const std::string& text, std::string& error) {
    try {
        const json doc = json::parse(text);
        UiLayout layout;
        std::set<std::string> names;
        for (const json& n : doc.at("widgets"))
            layout.roots.push_back(nodeOf(n, names));
        return layout;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace wb::content
