#pragma once
// The UI widget model: widgets are components on scene objects laid out in a 1280×720 reference canvas,
// origin at the centre, y up. A widget's position is its Transform's localPosition in canvas units, so UI
// moves with the same tweens as anything else (moveLocal, fadeAlpha). Panels and CanvasGroups group the
// alpha (and, for CanvasGroups, the interactivity) of everything below them.
// No drawing and no input here: a renderer and an input system read these components later.
// Depends on platform/scene and platform/tween; never includes game code, a renderer or a window.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Rect.h"

namespace wb::ui {

inline constexpr float kCanvasWidth = 1280; // reference canvas units
inline constexpr float kCanvasHeight = 720;

class Widget : public Cloneable<Widget> {
public:
    float width = 100;      // canvas units (the full canvas is 1280 wide)
    float height = 100;     // canvas units (720 high)
    Color color;            // tint; color.a is the widget's own alpha
    int depth = 0;          // draw order among siblings' widgets: higher draws on top
    Vec2 pivot{0.5f, 0.5f}; // the point of the rect at the position, 0..1 of the size: (0.5, 0.5) centre,
                            // (0, 0) bottom-left

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    /// Own alpha times the alpha of every enabled Panel and CanvasGroup on this object and its ancestors.
    float effectiveAlpha() const;
    /// Active in the hierarchy, enabled, and not faded out to nothing.
    bool isVisible() const;
    /// Active, enabled, and under no CanvasGroup whose interactable is off.
    bool isInteractableInHierarchy() const;
    /// Under no CanvasGroup that lets hits through (blocksRaycasts off): input hit tests skip it.
    bool blocksRaycastsInHierarchy() const;
    /// The rect in canvas space: parents' local positions and scales composed (UI does not rotate).
    Rect worldRect() const;
};

} // namespace wb::ui
