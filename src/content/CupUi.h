#pragma once
// The cup tournaments' side of the match scene: the countries, the references of CupTournaments into the
// authored panels (assets/ui/cups.json and the cup screen of menu.json), and the country panel's flag
// buttons, one per country laid out in a grid, each named by its code and picking it when clicked.

namespace wb {
class Scene;
class CupTournaments;
class MainScript;
} // namespace wb

namespace wb::content {

void makeCupUi(Scene& scene, CupTournaments& cups);

} // namespace wb::content
