/*
 * Builds one scene object per widget: the object is created under its parent and positioned first,
 * then given its component and, for sprites and buttons, a size. The reference returned is to that
 * component on the new object.
 */
#include "platform/ui/WidgetFactory.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"

namespace wb::ui {

namespace {

// The position is local to the parent, so it moves and scales with it.
GameObject& place(Scene& scene, std::string name, GameObject* parent, const Vec3& position) {
    GameObject& o = scene.create(std::move(name), parent);
    o.transform().setLocalPosition(position);
    return o;
}

} // namespace

// Sets no size, so the panel keeps the Widget default of 100 by 100.
Panel& makePanel(Scene& scene, std::string name, GameObject* parent, const Vec3& position) {
    return place(scene, std::move(name), parent, position).addComponent<Panel>();
}

Label& makeLabel(Scene& scene, std::string name, GameObject* parent, const Vec3& position, std::string text) {
    return place(scene, std::move(name), parent, position).addComponent<Label>(std::move(text));
}

Sprite& makeSprite(Scene& scene, std::string name, GameObject* parent, const Vec3& position,
                   std::string spriteName, const Vec2& size) {
    Sprite& s = place(scene, std::move(name), parent, position).addComponent<Sprite>(std::move(spriteName));
    // This is the size before scaling; worldRect multiplies it by the scales up the tree.
    s.width = size.x;
    s.height = size.y;
    return s;
}

Button& makeButton(Scene& scene, std::string name, GameObject* parent, const Vec3& position,
                   const Vec2& size) {
    Button& b = place(scene, std::move(name), parent, position).addComponent<Button>();
    b.width = size.x;
    b.height = size.y;
    return b;
}

} // namespace wb::ui
