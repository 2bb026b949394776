#pragma once
// Which widget a pointer (the mouse, a finger) lands on. Widgets are stacked in draw order: scene roots
// by their first widget's depth (the order they were made among equals), a parent under its children,
// siblings by Widget::depth (higher on top, the order they were made among equals), several widgets on one
// object in the order they were added.
//
// What catches a pointer: a Button (with its collider on), a Toggle, a TextInput or a Sprite that is
// visible (active, enabled, not faded out to nothing) and under no CanvasGroup that lets hits through.
// Labels and Panels never do, so a key hint over a button or a panel around it leaves the button its
// touches. A sprite caught on top swallows the touch (a dialog's backdrop covers the buttons below);
// a caught widget hands the touch to itself or the nearest Button or Toggle above it, which acts only
// if it can be clicked (not greyed out, no CanvasGroup above forbidding) — otherwise the touch is spent.
// Faded-out widgets are passed over: the layouts that a match hides stay active but transparent, and
// their buttons must not take the touches meant for the one on show.

#include "platform/scene/Math.h"

#include <vector>

namespace wb {
class Scene;
}

namespace wb::ui {

class Widget;

/// Every widget of the scene in draw order (the last draws on top).
std::vector<Widget*> widgetsInDrawOrder(const Scene& scene);
/// Whether w catches pointers at all (see above), wherever they are.
bool catchesPointer(const Widget& w);
/// The topmost widget that catches a pointer at `point` (canvas units), or nullptr.
Widget* hitTest(const Scene& scene, const Vec2& point);
/// The Button or Toggle that takes a touch caught by w: w itself or its nearest ancestor with one.
Widget* pressTarget(Widget* caught);

} // namespace wb::ui
