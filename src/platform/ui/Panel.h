#pragma once
// A grouping widget: draws nothing itself; its alpha (color.a) fades everything on it and below it.

#include "platform/ui/Widget.h"

namespace wb::ui {

class Panel : public Cloneable<Panel, Widget> {};

} // namespace wb::ui
