/*
 * Gives the scene's tween manager a getter and a setter for the value to move, with the
 * component's object as the tween's target. The lambdas hold a bare pointer to the component, so
 * it has to live as long as the tween runs.
 */
#include "platform/ui/WidgetTweens.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Widget.h"

namespace wb::ui {

Tween fadeAlpha(Widget& widget, float target, float duration, Ease ease) {
    Widget* w = &widget;
    return widget.scene()
        .tweens()
        .to([w] { return w->alpha(); }, [w](float a) { w->setAlpha(a); }, target, duration,
            &widget.gameObject())
        .setEase(ease);
}

Tween fadeObject(GameObject* object, float target, float duration) {
    auto* w = object ? object->getComponent<Widget>() : nullptr;
    if (!w) return {};
    // Comes before the new fade, which it would otherwise drop as well. A call that finds no
    // widget has already returned and leaves running tweens alone.
    object->scene().tweens().killTarget(object);
    return fadeAlpha(*w, target, duration);
}

Tween fadeAlpha(CanvasGroup& group, float target, float duration, Ease ease) {
    CanvasGroup* g = &group;
    return group.scene()
        .tweens()
        .to([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, target, duration, &group.gameObject())
        .setEase(ease);
}

Tween tweenColor(Widget& widget, const Color& target, float duration, Ease ease) {
    Widget* w = &widget;
    return widget.scene()
        .tweens()
        .to([w] { return w->color; }, [w](const Color& c) { w->color = c; }, target, duration,
            &widget.gameObject())
        .setEase(ease);
}

} // namespace wb::ui
