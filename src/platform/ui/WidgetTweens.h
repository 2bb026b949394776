#pragma once
// Fades and colour tweens of widgets, run by the scene's TweenManager and linked to the widget's object.
// Chain the handle for more: fadeAlpha(panel, 0, 0.3f).setUnscaled().onComplete(...).

#include "platform/scene/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace wb {
class GameObject;
}

namespace wb::ui {

class Widget;
class CanvasGroup;

/// Moves the widget's own alpha (a Panel's fades everything on and under it) to target, 0..1.
Tween fadeAlpha(Widget& widget, float target, float duration, Ease ease = TweenManager::kDefaultEase);
Tween fadeAlpha(CanvasGroup& group, float target, float duration, Ease ease = TweenManager::kDefaultEase);
/// Fades the widget on that object, first dropping every tween still running on the object, so that a panel
/// closed while it still opens ends closed. No object, or no widget on it: nothing, and an empty handle.
Tween fadeObject(GameObject* object, float target, float duration);
/// Moves the whole colour, alpha included (so it fights a fadeAlpha running on the same widget).
Tween tweenColor(Widget& widget, const Color& target, float duration, Ease ease = TweenManager::kDefaultEase);

} // namespace wb::ui
