/*
 * Works out what a widget takes from its place in the scene tree. Alpha, interactivity, hit
 * blocking and the canvas rect are computed anew on each call by walking from the transform up
 * through its parents, so a change to an ancestor shows at the next call.
 */
#include "platform/ui/Widget.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Panel.h"

#include <cmath>

namespace wb::ui {

namespace {

// Calls fn(group) for every enabled CanvasGroup on the object of `from` and its ancestors.
template <class Fn> bool allGroups(const Component& from, Fn&& fn) {
    // Ends at the first group for which fn is false; with no enabled group the answer is true.
    for (const Transform* t = &from.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !fn(*g))
                return false;
    return true;
}

} // namespace

float Widget::effectiveAlpha() const {
    float a = alpha();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            const Component* comp = c.get();
            // The widget's own alpha is already in a; a Panel at 0.5 would otherwise count itself
            // twice and give 0.25.
            if (comp == this || !comp->enabled()) continue;
            if (const auto* p = dynamic_cast<const Panel*>(comp))
                a *= p->alpha();
            else if (const auto* g = dynamic_cast<const CanvasGroup*>(comp))
                a *= g->alpha;
        }
    }
    return a;
}

bool Widget::isVisible() const {
    return isActiveAndEnabled() && effectiveAlpha() > 0;
}

bool Widget::isInteractableInHierarchy() const {
    return isActiveAndEnabled() && allGroups(*this, [](const CanvasGroup& g) { return g.interactable; });
}

bool Widget::blocksRaycastsInHierarchy() const {
    return allGroups(*this, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

Rect Widget::worldRect() const {
    Vec3 position = transform().localPosition();
    Vec3 scale = transform().localScale();
    for (const Transform* p = transform().parent(); p; p = p->parent()) {
        // Works from the inside out: a child at x 10 under a parent at x 100 with scale 2 lands at
        // 120.
        position = p->localPosition() + p->localScale() * position;
        scale *= p->localScale();
    }
    // A mirrored widget has a negative scale, but its rect keeps a positive size.
    const float w = width * std::abs(scale.x);
    const float h = height * std::abs(scale.y);
    return {position.x - pivot.x * w, position.y - pivot.y * h, w, h};
}

} // namespace wb::ui
