#pragma once
// What a player sets up before a match, on "MainObj": the uniform shop (the customize panel with its four
// role tabs, browsing with wrap-around, the locks, the prices and the purchase), the hair, shirt and shoes
// of each team on the two appearance panels, the computer's and the online opponents' random uniforms, the
// match settings panel (power-ups and weather), and the start-up that gives a first launch its gold and
// locks. The main menu leads through it: mode button → shop → its ready button → match settings → its
// start button → match.
//
// A uniform is a texture name of the renderer's library, worn as the main texture of a figure's
// "Base_mesh"; a preview figure of the shop also shows it as its UI picture (uniformPreviewSprite). A hair,
// shirt or shoe holder is a SpriteRenderer on a match figure or a UI Sprite on an appearance panel's figure.
// The gold itself is GoldRewards': the shop spends through it and refreshes its labels.
//
// Split over three files: Customization.cpp (the uniforms), CustomizationAppearance.cpp (hair, shirt,
// shoes and the random uniforms) and CustomizationMatchSettings.cpp (the panels' opening and closing, the
// match settings and the start-up). Virtual where tests listen in.

#include "persistence/Keys.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Operation.h"

#include <array>
#include <string>
#include <vector>

namespace wb {

class GameObject;
class MainScript;
namespace ui {
class Label;
}

class Customization : public Component {
public:
    /// The operations its buttons name.
    static const ui::OperationTable<Customization>& operations();
    static constexpr int kUniforms = 40;         // uniform 0 is free, 1 to 39 are sold
    static constexpr int kUnbuyable = -1;        // the price of a uniform whose price text is no whole number
    static constexpr int kPlayerStartGold = 150; // a first launch's balance on a player's machine
    static constexpr int kDeveloperStartGold = 1500000; // … in a developer run, to try everything out
    static constexpr double kSetetWait = 0.1;           // s: the start-up sequence lingers this long
    static constexpr float kShopFade = 0.2f;            // s the customize panel fades out when it closes
    static constexpr float kPanelSlide = 0.35f;  // s the appearance and match settings panels fade/slide
    static constexpr double kPanelDeaktif = 0.3; // s: a closed panel is deactivated this late
    static constexpr int kOpponentSlots = 24;    // candidate opponents an online search may bring
    static constexpr Vec3 kMatchSettingsShown{0, 24.00032f, 0};
    static constexpr Vec3 kAppearanceShown{0, 10, 0};
    static constexpr Vec3 kAppearanceHidden{0, 1200, 0}; // above the canvas

    // ---- uniforms (Customization.cpp) ----
    std::vector<std::string> Blue_formalar; // texture names of Blue's uniforms; its length is customizeRange
    std::vector<std::string> Red_formalar;  // Red's: its own uniform 0, then Blue's from 1 on (made in awake)
    std::string Red_forma1;                 // Red's own uniform 0
    int customizeRange = 0;                 // number of uniforms, set in awake
    std::array<bool, kUniforms> formalarLockStatusBluePivot{}; // true = locked
    std::array<bool, kUniforms> formalarLockStatusBlueGuard{};
    std::array<bool, kUniforms> formalarLockStatusRedPivot{};
    std::array<bool, kUniforms> formalarLockStatusRedGuard{};
    std::vector<std::string> formaFiyatListesiGold; // price texts shown on the buy button (entry 0 unused)
    std::vector<int> formaFiyatListesiGoldint;      // gold paid, parsed from the texts in awake
    int sira_bluepivot = 0; // worn uniforms, copied from the store at start and when a set-up opens
    int sira_blueguard = 0;
    int sira_redpivot = 0;
    int sira_redguard = 0;
    std::string currentStartStatus; // "1": the shop was opened for one player; "2": two players or computers

    GameObject* BUYCURRENTFORMbluepivot = nullptr; // each role's buy button
    GameObject* BUYCURRENTFORMblueguard = nullptr;
    GameObject* BUYCURRENTFORMredpivot = nullptr;
    GameObject* BUYCURRENTFORMredguard = nullptr;
    ui::Label* priceBUYCURRENTFORMbluepivot = nullptr; // … and its price
    ui::Label* priceBUYCURRENTFORMblueguard = nullptr;
    ui::Label* priceBUYCURRENTFORMredpivot = nullptr;
    ui::Label* priceBUYCURRENTFORMredguard = nullptr;
    GameObject* _1playerStartButton = nullptr;  // READY of a one-player set-up
    GameObject* _2playersStartButton = nullptr; // READY of a two-player or computer set-up
    GameObject* bluepivotTab = nullptr;
    GameObject* blueguardTab = nullptr;
    GameObject* redpivotTab = nullptr;
    GameObject* redguardTab = nullptr;
    GameObject* bluepivotChangeArrows = nullptr; // each role's pair of browse arrows
    GameObject* blueguardChangeArrows = nullptr;
    GameObject* redpivotChangeArrows = nullptr;
    GameObject* redguardChangeArrows = nullptr;
    ui::Label* bluepivot_Counterform = nullptr; // "1 / 40"
    ui::Label* blueguard_Counterform = nullptr;
    ui::Label* redpivot_Counterform = nullptr;
    ui::Label* redguard_Counterform = nullptr;
    GameObject* dummybluepivot = nullptr; // the preview figures, one shown per tab
    GameObject* dummyblueguard = nullptr;
    GameObject* dummyredpivot = nullptr;
    GameObject* dummyredguard = nullptr;
    GameObject* dummybluepivot_ = nullptr; // their models: a picture and a "Base_mesh" wearing the uniform
    GameObject* dummyblueguard_ = nullptr;
    GameObject* dummyredpivot_ = nullptr;
    GameObject* dummyredguard_ = nullptr;
    GameObject* dummybluepivot_Real = nullptr; // the match's players: BluePlayer1, BluePlayer2, RedPlayer1, …
    GameObject* dummyblueguard_Real = nullptr;
    GameObject* dummyredpivot_Real = nullptr;
    GameObject* dummyredguard_Real = nullptr;
    std::array<ui::Label*, 4> customizemainlabels{}; // customizemainlabel … customizemainlabel4: the role
    GameObject* BackgroundBlue = nullptr;
    GameObject* BackgroundRed = nullptr;

    // ---- appearance (CustomizationAppearance.cpp) ----
    std::vector<std::string> hairs, hairs_outlines;   // same length; index i of both belong together
    std::vector<std::string> shirts, shirts_outlines; //
    std::vector<std::string> shoes;                   // one sprite for each foot
    GameObject* RedCustomizePanelObj = nullptr;       // the two appearance panels
    GameObject* BlueCustomizePanelObj = nullptr;
    std::vector<int> oppFoundedForms1 = std::vector<int>(kOpponentSlots); // per candidate: its player 1's
    std::vector<int> oppFoundedForms2 = std::vector<int>(kOpponentSlots); // … and player 2's uniform

    // ---- match settings (CustomizationMatchSettings.cpp) ----
    std::array<ui::Label*, 2> powerUpTexts{}; // "ON" / "OFF"
    std::array<ui::Label*, 2> weatherTexts{}; // "NORMAL" / "RAIN" / "SNOW"
    GameObject* MatchSettingsPanel = nullptr;
    GameObject* blueCustPanel = nullptr; // the customize panel
    AnimationCurve easeCurveIn = AnimationCurve::defaultEaseCurveIn();
    AnimationCurve easeCurveOut = AnimationCurve::defaultEaseCurveOut();
    /// Where the four preview figures and the four online end figures stood when the scene started.
    std::array<Vec3, 8> startDummyPositions{};
    MainScript* m = nullptr; // taken in awake

    void awake() override;
    void start() override;

    // ---- the shop's buttons ----
    void bluepivot();
    void blueguard();
    void redpivot();
    void redguard();
    void bluepivotRight();
    void blueguardRight();
    void redpivotRight();
    void redguardRight();
    void bluepivotLeft();
    void blueguardLeft();
    void redpivotLeft();
    void redguardLeft();
    void BuyFormbluepivot();
    void BuyFormblueguard();
    void BuyFormredpivot();
    void BuyFormredguard();
    /// Dress the role's preview and match player in its worn uniform (sira_* field) and show its counter.
    virtual void bluepivotStart();
    virtual void blueguardStart();
    virtual void redpivotStart();
    virtual void redguardStart();
    /// Reads the four worn uniforms from the store and dresses every preview and match figure in them
    /// (the menu does it before a two-player or computer set-up: a one-player match may have dressed Red
    /// at random).
    void reloadWorn();

    // ---- appearance ----
    void redHairChangeRightButton();
    void redHairChangeLeftButton();
    void blueHairChangeRightButton();
    void blueHairChangeLeftButton();
    void redShirtChangeRightButton();
    void redShirtChangeLeftButton();
    void blueShirtChangeRightButton();
    void blueShirtChangeLeftButton();
    void redShoesChangeRightButton();
    void redShoesChangeLeftButton();
    void blueShoesChangeRightButton();
    void blueShoesChangeLeftButton();
    void RedCustomPanelIn();
    void RedCustomPanelOut();
    void BlueCustomPanelIn();
    void BlueCustomPanelOut();
    /// Both computer players of a one-player match wear one random Red uniform, locked or not.
    virtual void randomCustFormsNormal();
    virtual void randomCustFormsMulti();
    /// A cup match: the computer keeps Red's worn uniforms.
    virtual void randomCustFormsTournament();
    /// Two random uniforms for each of oppCount candidate opponents of an online search.
    void foundOppForms(int oppCount);

    // ---- match settings panel ----
    void powerUpButtonRight();
    void powerUpButtonLeft();
    void WeatherButtonRight();
    void WeatherButtonLeft();
    void backgroundButtonRight() {}
    void backgroundButtonLeft() {}
    virtual void MatchSettingsPanelPanelIn();
    virtual void MatchSettingsPanelPanelOut();

    // ---- customize panel: open, accept, cancel ----
    virtual void openCustomize();
    virtual void successcloseCustomize();
    virtual void closeCustomize();

    /// The start-up sequence: labels, first-launch gold and locks or the stored locks.
    Sequence setet();

    /// Dresses a figure (its "Base_mesh", or the picture of a preview figure) in a uniform texture.
    static void wearUniform(GameObject* figure, const std::string& texture);

private:
    /// What tells one role of the shop from the others: its side, its stored keys, its lock table and its
    /// widgets (see roles() in Customization.cpp).
    struct Role {
        keys::Side side;
        keys::Role role;
        keys::IntKey worn, browsed;
        int Customization::*sira;
        std::array<bool, kUniforms> Customization::*locks;
        GameObject* Customization::*buyButton;
        ui::Label* Customization::*price;
        GameObject* Customization::*tabButton;
        GameObject* Customization::*arrows;
        ui::Label* Customization::*counter;
        GameObject* Customization::*dummy;
        GameObject* Customization::*model;
        GameObject* Customization::*real;
        const char* title;
    };
    static const std::array<Role, 4>& roles();
    enum RoleIndex { BluePivot, BlueGuard, RedPivot, RedGuard };

    /// One team's part of the appearance: its stored key, its sprite lists and where it is drawn.
    struct Appearance {
        keys::IntKey key;
        std::vector<std::string> Customization::*sprites;
        std::vector<std::string> Customization::*outlines; // nullptr: shoes have none
        std::array<const char*, 4> playerTags;             // player 1 (and outline), player 2 (and outline)
        std::array<const char*, 2> figure;                 // the panel figure's holders, by name
    };
    static const std::array<Appearance, 6>& appearances();
    enum AppearanceIndex { RedHair, BlueHair, RedShirt, BlueShirt, RedShoes, BlueShoes };

    // uniforms
    void tab(int role);
    void browse(int role, int step);
    void buy(int role);
    void dressWorn(int role);          // sirabluepivot and the others
    void showBrowsedCounter(int role); // sirabluepivot2 and the others
    void formakontrol();
    /// Each role's browsed uniform against its worn one: an open one becomes worn, a locked one gives way
    /// to the worn one. Whatever accepts the shop settles first, so a worn uniform is always an open one.
    void settleBrowsed();
    void applyUniform(int role, int n);
    void showCounter(int role, int n);
    void hideBuyButtons();
    void showStartButton();
    bool isUniform(int n) const;
    bool isLocked(int role, int n) const;

    // appearance
    void choose(int which, int step);
    void showAppearance(int which, int index, bool onPlayers = true);
    void appearanceIn(GameObject* holder, const char* panel);
    void appearanceOut(GameObject* holder, const char* panel);
    void closeAppearancePanels();
    void showStoredAppearance();

    // panels
    /// The customize panel goes: accepted, the browsed uniforms become worn; cancelled, they are dropped
    /// and the game returns to the menu's state. It fades out over 0.2 s.
    Sequence shopClosing(bool cancel);
    Sequence panelDeaktif(GameObject* panel);
    void startPanelDeaktif(GameObject* panel);
    void stopPanelDeaktif(GameObject* panel);
    void showPowerUps(int stored);
    void showWeather(int stored);
    void loadLocks();
    void writeFirstLaunchLocks();
    void refreshGoldLabels();

    Random outfits_;                  // the random uniforms: a stream of their own, so play draws as ever
    bool redAppearanceOpen_ = false;  // the Red appearance panel is up (it shares the shop's flag)
    bool blueAppearanceOpen_ = false; // the Blue one is up
    bool shopOpen_ = false;           // the customize panel is open
};

} // namespace wb
