#pragma once
// Alpha and interactivity for a whole branch of the UI: everything on this object and below it is faded by
// alpha, and stops taking clicks while interactable is off (a menu that is fading out, say).

#include "platform/scene/Component.h"

namespace wb::ui {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;            // 0..1, multiplies the effective alpha of every widget below
    bool interactable = true;   // off: buttons, toggles below ignore clicks
    bool blocksRaycasts = true; // off: hit tests pass through everything below
};

} // namespace wb::ui
