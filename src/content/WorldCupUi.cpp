/*
 * Sets up the World Cup component and connects it to the user interface. makeWorldCupUi puts the
 * component on a new object, looks up the authored widgets it works with by name, and has
 * makeCountryButtons fill each chooser row that was found. The authored panels must therefore be
 * in the scene before this runs.
 */
#include "content/WorldCupUi.h"

#include "content/AuthoredObjects.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetFactory.h"
#include "tournaments/globalWorldCup.h"

#include <string>

namespace wb::content {

namespace {

// Leaves a border of 5 units left and right of the flag, (106 - 96) / 2, and of 4 above and below,
// (72 - 64) / 2.
constexpr Vec2 kCountryButton{106, 72}; // canvas units: a frame round …
constexpr Vec2 kFlag{96, 64};           // … a 3:2 flag
// With buttons 106 wide this leaves gaps of 30.
constexpr float kButtonPitch = 136;     // from one button's centre to the next in a row
// The frame's lower edge is at -36, so the code is centred 11 units under it, outside the frame.
constexpr float kCodeBelow = -47;       // the code's place under the flag's centre

using authored::object;
using authored::widget;

/// A row's eight blank country buttons; each chooses the country its name carries once the list came.
void makeCountryButtons(Scene& scene, globalWorldCup& cup, GameObject& row) {
    // Centres the row on its parent: with 8 buttons middle is 3.5, so x runs from -3.5 * 136 =
    // -476 to 476.
    constexpr float middle = (globalWorldCup::kButtonsPerGroup - 1) / 2.0f;
    for (std::size_t j = 0; j < globalWorldCup::kButtonsPerGroup; ++j) {
        const Vec3 at{(static_cast<float>(j) - middle) * kButtonPitch, 0, 0};
        ui::Button& b = ui::makeButton(scene, "countryButton", &row, at, kCountryButton);
        GameObject* button = &b.gameObject();
        // The frame sits on the button's own object; the flag and the code are children, found
        // later by the names "Sprite" and "CountryName".
        auto& frame = button->addComponent<ui::Sprite>("buttonWhite");
        frame.width = kCountryButton.x;
        frame.height = kCountryButton.y;
        ui::makeSprite(scene, "Sprite", button, Vec3(0), "", kFlag);
        ui::Label& code = ui::makeLabel(scene, "CountryName", button, {0, kCodeBelow, 0}, "");
        code.fontSize = 17;
        code.shadow = true;
        // Passes on the button's object instead of a country, as the name is not known yet and is
        // read at the click. The handler keeps a reference to cup and a pointer to the button, so
        // both must outlive it.
        b.onClick.add([&cup, button] { cup.countryButtonClicked(*button); });
    }
}

} // namespace

globalWorldCup& makeWorldCupUi(Scene& scene) {
    auto& w = scene.create(globalWorldCup::kObjectName).addComponent<globalWorldCup>();
    // These names must match the authored ones exactly; a renamed widget has to be renamed here
    // too.
    w.joinToCupButton = widget<ui::Button>(scene, "joinToCupButton");
    w.leaveToCupButton = widget<ui::Button>(scene, "leaveToCupButton");
    w.refreshButton = widget<ui::Button>(scene, "refreshButton");
    w.yourCountryButton = widget<ui::Button>(scene, "yourCountryButton");
    w.top10List = widget<ui::Label>(scene, "top10List");
    w.yourStatusBar = widget<ui::Label>(scene, "yourStatusBar");
    w.worldCupMainPanel = object(scene, "worldCupMainPanel");
    w.chooseCountryPanel = object(scene, "chooseCountryPanel");
    w.currentMatchMenuWidget = object(scene, "currentMatchMenuWidget");
    w.currentCountryFlag = widget<ui::Sprite>(scene, "currentCountryFlag");
    w.opponentCountryFlag = widget<ui::Sprite>(scene, "opponentCountryFlag");
    w.currentCountryName = widget<ui::Label>(scene, "currentCountryName");
    w.opponentCountryName = widget<ui::Label>(scene, "opponentCountryName");
    w.currentMatchTimeonMenu = widget<ui::Label>(scene, "currentMatchTimeonMenu");
    // Here the field and the authored name differ, and the endless toggle is looked up as a
    // Button, not as a Toggle.
    w.menuEndessToggleButton = widget<ui::Button>(scene, "endlessToggle");
    w.featuresWidget = object(scene, "featuresWidget");
    w.fullFixtureWidget = object(scene, "fullFixtureWidget");
    // Rows are counted from 1 in the layout: index 0 is "countryButtons1". A row that was not
    // found stays null and gets no buttons.
    for (std::size_t g = 0; g < w.countryButtons.size(); ++g) {
        w.countryButtons[g] = object(scene, "countryButtons" + std::to_string(g + 1));
        if (w.countryButtons[g]) makeCountryButtons(scene, w, *w.countryButtons[g]);
    }
    return w;
}

} // namespace wb::content
