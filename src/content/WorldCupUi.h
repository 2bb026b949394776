#pragma once
// The World Cup's side of the match scene: its component on an object of its own, the references it keeps
// into the authored panel (assets/ui/worldcup.json) and the settings panel's endless toggle, and the
// chooser's 48 country buttons, 8 in each of its six rows. A button gets its code (its name, its
// "CountryName" label and its "Sprite" flag) from the service's country list; until then it is blank.

namespace wb {
class Scene;
class globalWorldCup;
} // namespace wb

namespace wb::content {

globalWorldCup& makeWorldCupUi(Scene& scene);

} // namespace wb::content
