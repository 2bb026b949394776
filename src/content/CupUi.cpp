/*
 * Connects the cup tournaments' logic to the scene. It first fills the two parallel country lists,
 * then looks up the authored objects and widgets by name and stores the references, and finally
 * builds a grid of flag buttons from the codes. The grid comes last because it reads the list
 * filled at the start. A click travels from a button straight to pickCountry with the button's own
 * object.
 */
#include "content/CupUi.h"

#include "content/AuthoredObjects.h"
#include "content/CupCountries.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetFactory.h"
#include "tournaments/CupTournaments.h"

#include <string>

namespace wb::content {

namespace {

constexpr int kFlagColumns = 8;
constexpr Vec2 kFlagButton{108, 72}; // canvas units, a 3:2 flag
constexpr Vec2 kFlagPitch{138, 94};  // from one flag's centre to the next: room for the code under it

using authored::object;
using authored::widget;

/// The country panel's grid: every country's flag as a button of its code, with the code under it.
void makeFlagButtons(Scene& scene, CupTournaments& cups) {
    // Without the grid object no buttons are made, and the rest of the setup stands.
    GameObject* grid = object(scene, "countryFlags");
    if (!grid) return;
    // Rounds up, so a partly filled last row counts: 40 countries give 5 rows, 41 give 6.
    const int rows = static_cast<int>((cups.countriesIOC.size() + kFlagColumns - 1) / kFlagColumns);
    for (std::size_t i = 0; i < cups.countriesIOC.size(); ++i) {
        const int col = static_cast<int>(i) % kFlagColumns;
        const int row = static_cast<int>(i) / kFlagColumns;
        // Centres the grid on its parent: the columns run from -3.5 × 138 = -483 to 483, and with
        // 5 rows the first sits at 2 × 94 = 188. Rows go downwards while y grows upwards, hence
        // the subtraction.
        const Vec3 at{(col - (kFlagColumns - 1) / 2.0f) * kFlagPitch.x,
                      ((rows - 1) / 2.0f - row) * kFlagPitch.y, 0};
        const std::string& code = cups.countriesIOC[i];
        ui::Button& b = ui::makeButton(scene, code, grid, at, kFlagButton);
        GameObject* flag = &b.gameObject();
        auto& picture = flag->addComponent<ui::Sprite>(code); // the flag is the button's picture
        picture.width = kFlagButton.x;
        picture.height = kFlagButton.y;
        // Holds a reference and a bare pointer, so both the tournaments and the flag object must
        // still exist whenever the button can be clicked.
        b.onClick.add([&cups, flag] { cups.pickCountry(*flag); });
        // The label's centre is at -36 - 11 = -47, the middle of the 22 units between this flag's
        // foot at -36 and the next flag's head at -58.
        ui::Label& name = ui::makeLabel(scene, code + "Code", flag, {0, -kFlagButton.y / 2 - 11, 0}, code);
        name.fontSize = 16;
        name.shadow = true;
    }
}

} // namespace

void makeCupUi(Scene& scene, CupTournaments& c) {
    // Both lists grow together, so one index means the same country in each. Entries are appended:
    // a second call on the same object would list every country twice.
    for (const CupCountry& country : cupCountries()) {
        c.countries.emplace_back(country.name);
        c.countriesIOC.emplace_back(country.code);
    }
    // The scene's names count from 1 and the slots from 0; slot 3 holds the "Any" object instead
    // of a numbered one.
    for (std::size_t i = 0; i < 3; ++i)
        c.inProgressTournament[i] = object(scene, "inProgressTournament" + std::to_string(i + 1));
    c.inProgressTournament[3] = object(scene, "inProgressTournamentAny");
    for (std::size_t i = 0; i < c.cflag_rows.size(); ++i)
        c.cflag_rows[i] = widget<ui::Sprite>(scene, "cflag" + std::to_string(i));
    c.fixturPanel = object(scene, "fixturPanel");
    c.champLabel = widget<ui::Label>(scene, "champLabel");
    c.runnerupLabel = widget<ui::Label>(scene, "runnerupLabel");
    c.fixCupSprite = widget<ui::Sprite>(scene, "fixCupSprite");
    c.fiksturbackButton = widget<ui::Button>(scene, "fiksturbackButton");
    c.fiksturStartbuttonMatch1 = object(scene, "fiksturStartbuttonMatch1");
    c.fiksturStartbuttonMatch2 = object(scene, "fiksturStartbuttonMatch2");
    c.getRewardButton = object(scene, "getRewardButton");
    c.getRewardText = widget<ui::Label>(scene, "getRewardText");
    c.getRewardText_afterEndTournament = widget<ui::Label>(scene, "getRewardText_afterEndTournament");
    c.getRewardText_afterEndTournamentSecLoss =
        widget<ui::Label>(scene, "getRewardText_afterEndTournamentSecLoss");
    c.getRewardText_afterEndTournamentFirstLoss =
        widget<ui::Label>(scene, "getRewardText_afterEndTournamentFirstLoss");
    c.startSecondMatchAfterFirstWininTournament = object(scene, "startSecondMatchAfterFirstWininTournament");
    c.backMenuButtonAfterWin = object(scene, "backMenuButtonAfterWin");
    c.getRewardAfterFirstLoseinTournament = object(scene, "getRewardAfterFirstLoseinTournament");
    c.getRewardAfterSecondWininTournament = object(scene, "getRewardAfterSecondWininTournament");
    c.getRewardAfterSecondLoseinTournament = object(scene, "getRewardAfterSecondLoseinTournament");
    c.afterrewCount1 = widget<ui::Label>(scene, "afterrewCount1");
    c.afterrewCount2 = widget<ui::Label>(scene, "afterrewCount2");
    c.afterrewCount3 = widget<ui::Label>(scene, "afterrewCount3");
    c.countrypickPanel = object(scene, "countrypickPanel");
    c.needAmateurPanel = object(scene, "needAmateurPanel");
    c.needSeniorPanel = object(scene, "needSeniorPanel");
    c.youcantrestartPanel = object(scene, "youcantrestartPanel");
    c.tournamentSurePanel = object(scene, "tournamentSurePanel");
    makeFlagButtons(scene, c);
}

} // namespace wb::content
