/*
 * Flattens the scene's widgets into draw order and searches that list from the top down for the
 * one under a point. `hitTest` depends on `widgetsInDrawOrder` for stacking and on
 * `catchesPointer` for filtering; `pressTarget` then climbs from the caught widget to something
 * pressable.
 */
#include "platform/ui/HitTest.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <utility>

namespace wb::ui {

namespace {

// The first widget on the object decides; an object without widgets sorts as depth 0.
int depthOf(const GameObject& o) {
    for (const auto& c : o.components())
        if (const auto* w = dynamic_cast<const Widget*>(c.get())) return w->depth;
    return 0;
}

void collect(const GameObject& o, std::vector<Widget*>& out) {
    // Returning here drops the whole branch below a destroyed object, roots included.
    if (o.isDestroyed()) return;
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get())) out.push_back(w);
    std::vector<const GameObject*> children;
    for (const Transform* t : o.transform().children())
        children.push_back(&t->gameObject());
    // Stability keeps siblings of equal depth in child order.
    std::stable_sort(children.begin(), children.end(),
                     [](const GameObject* a, const GameObject* b) { return depthOf(*a) < depthOf(*b); });
    for (const GameObject* child : children)
        collect(*child, out);
}

} // namespace

std::vector<Widget*> widgetsInDrawOrder(const Scene& scene) {
    // Roots by depth too, as the renderer draws them: what holds the screen is made before a reload's new
    // canvas and must stay on top of it.
    std::vector<std::pair<int, const GameObject*>> roots;
    for (const auto& o : scene.objects())
        if (!o->transform().parent()) roots.emplace_back(depthOf(*o), o.get());
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Widget*> out;
    for (const auto& [depth, root] : roots)
        collect(*root, out);
    return out;
}

bool catchesPointer(const Widget& w) {
    // A Button with its collider off is ruled out first, because it could otherwise still pass the
    // test below.
    if (const auto* b = dynamic_cast<const Button*>(&w); b && !b->colliderEnabled) return false;
    const bool catcher = dynamic_cast<const Button*>(&w) || dynamic_cast<const Toggle*>(&w) ||
                         dynamic_cast<const TextInput*>(&w) || dynamic_cast<const Sprite*>(&w);
    return catcher && w.isVisible() && w.blocksRaycastsInHierarchy();
}

Widget* hitTest(const Scene& scene, const Vec2& point) {
    const std::vector<Widget*> order = widgetsInDrawOrder(scene);
    // The list ends with the topmost widget, so the reverse walk can stop at its first match.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (catchesPointer(**it) && (*it)->worldRect().contains(point)) return *it;
    return nullptr;
}

Widget* pressTarget(Widget* caught) {
    if (!caught) return nullptr;
    for (const Transform* t = &caught->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* w = dynamic_cast<Widget*>(c.get());
                dynamic_cast<Button*>(w) || dynamic_cast<Toggle*>(w))
                return w;
    return nullptr;
}

} // namespace wb::ui
