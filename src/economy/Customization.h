#pragma once
// The uniform shop and the match-settings panel on "MainObj", as the main menu leads through them: mode
// button → shop → its ready button → match settings → its start button → match. Until the shop work
// replaces it, this stand-in keeps only the panels' open flags on the match controller, and since its
// panels have no buttons yet it accepts each of them for the player one frame after it opens (acceptAtOnce),
// so that every mode button of the menu still reaches a match. Virtual so that tests can listen in.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

#include <string>

namespace wb {

class MainScript;
class MainMenuScript;

class Customization : public Component {
public:
    /// "1" when the shop was opened for a one-player match, "2" for a two-player or computer match.
    std::string currentStartStatus;
    /// The worn uniform of each role (0 to 39), copied from the store by the menu before it re-dresses.
    int sira_bluepivot = 0;
    int sira_blueguard = 0;
    int sira_redpivot = 0;
    int sira_redguard = 0;
    /// Off: the panels wait for their (future) buttons, as tests of the menu's guards need.
    bool acceptAtOnce = true;

    /// The shop opens (the menu has activated its panel): sets redCostimizeEnable.
    virtual void openCustomize();
    /// The shop is accepted (its ready button, a match start, the Y key): clears redCostimizeEnable.
    virtual void successcloseCustomize();
    /// The shop is cancelled (the back key): clears redCostimizeEnable and returns to the menu state.
    virtual void closeCustomize();
    /// The match-settings panel opens (sets matchSettingsEnable) or closes (clears it).
    virtual void MatchSettingsPanelPanelIn();
    virtual void MatchSettingsPanelPanelOut();
    /// Dress each role in its worn uniform.
    virtual void bluepivotStart();
    virtual void blueguardStart();
    virtual void redpivotStart();
    virtual void redguardStart();
    /// Dress the computer side for a one-player match: at random, or as a cup opponent.
    virtual void randomCustFormsNormal();
    virtual void randomCustFormsTournament();

private:
    void hideShopPanel();
    Sequence acceptShop();
    Sequence acceptMatchSettings();
    MainScript* main() const;
    MainMenuScript* menu() const;
};

} // namespace wb
