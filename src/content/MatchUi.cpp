/*
 * Builds the match UI in two passes: the authored layouts first become widgets under one canvas,
 * then those widgets are found again by name and stored in the fields of MainScript and the
 * components that drive them. The names are therefore the contract between the JSON panels and
 * this code. A name that is not found is logged and its field left null or its entry skipped, so
 * the build goes on. Lists used by index, such as controlButtons, must be filled before the code
 * that reads them runs.
 */
#include "content/MatchUi.h"

#include "ads/kestro_ads.h"
#include "content/CupUi.h"
#include "content/MatchPanels.h"
#include "content/OutfitNames.h"
#include "content/SceneAssets.h"
#include "content/UiBuilder.h"
#include "content/WorldCupUi.h"
#include "economy/Customization.h"
#include "economy/DailyRewardUI.h"
#include "economy/DailyRewardsInterface.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "match/MatchHud.h"
#include "menus/MainMenuScript.h"
#include "menus/MomentShare.h"
#include "menus/SaveNotice.h"
#include "menus/YouArrows.h"
#include "platform/input/InputBindings.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetFactory.h"
#include "players/KickKeys.h"
#include "players/PlayerButtonControls.h"
#include "tournaments/CupTournaments.h"

#include <array>
#include <string>

namespace wb::content {

namespace {

/// Every panel's operations, in the panels' order.
ui::OperationRegistry operations(Scene& scene) {
    ui::OperationRegistry registry(scene);
    // Rows without operations of their own hold a null function pointer, hence the test before the
    // call.
    for (const MatchPanel& panel : matchPanels())
        if (panel.addOperations) panel.addOperations(registry, scene);
    return registry;
}

// Finds an object by name, inactive ones included, and returns its component W. A missing object
// and an object without that component give the same warning and nullptr, so a caller must test
// the result or store a pointer that may be null.
template <class W> W* widget(Scene& scene, const char* name) {
    GameObject* o = scene.findIncludingInactive(name);
    W* w = o ? o->getComponent<W>() : nullptr;
    if (!w) log::warning(std::string("the authored panels have no \"") + name + "\"");
    return w;
}

// The same lookup for the object itself. It searches inactive objects too, so a panel that starts
// hidden can still be wired.
GameObject* object(Scene& scene, const char* name) {
    GameObject* o = scene.findIncludingInactive(name);
    if (!o) log::warning(std::string("the authored panels have no \"") + name + "\"");
    return o;
}

/// The shop's uniforms, prices and looks, its panels and the figures it dresses.
void makeShopUi(Scene& scene, const SceneAssets& a, MainScript& m) {
    Customization* c = m.customization;
    // Without a Customization component the whole shop is left unwired and the rest of the UI is
    // still built.
    if (!c) return;
    // The uniform, hair, shirt and shoe lists are appended to, not replaced, so this function must
    // run once per Customization component; a second run would double them.
    for (int n = 0; n < kUniformCount; ++n)
        c->Blue_formalar.push_back(uniformTexture(n));
    c->Red_forma1 = kRedOwnUniform;
    // The empty entry shifts the authored prices by one: uniformPrices[0] lands at index 1 and
    // becomes the price of uniform 1. Without it each price would belong to the uniform before.
    c->formaFiyatListesiGold = {""}; // uniform 0 is never sold
    c->formaFiyatListesiGold.insert(c->formaFiyatListesiGold.end(), a.tuning.uniformPrices.begin(),
                                    a.tuning.uniformPrices.end());
    // A style's picture and its outline are pushed in the same pass, so one index fits both lists;
    // the shirts below keep the same rule.
    for (int i = 0; i < kHairStyles; ++i) {
        c->hairs.push_back(hairSprite(i));
        c->hairs_outlines.push_back(hairOutlineSprite(i));
    }
    for (int i = 0; i < kShirts; ++i) {
        c->shirts.push_back(shirtSprite(i));
        c->shirts_outlines.push_back(shirtOutlineSprite(i));
    }
    for (int i = 0; i < kShoes; ++i)
        c->shoes.push_back(shoesSprite(i));

    c->blueCustPanel = object(scene, "blueCustPanel");
    c->MatchSettingsPanel = object(scene, "MatchSettingsPanel");
    c->RedCustomizePanelObj = object(scene, "RedCustomizePanelObj");
    c->BlueCustomizePanelObj = object(scene, "BlueCustomizePanelObj");
    c->_1playerStartButton = object(scene, "oneplayerStartButton");
    c->_2playersStartButton = object(scene, "twoplayersStartButton");
    c->BackgroundBlue = object(scene, "BackgroundBlue");
    c->BackgroundRed = object(scene, "BackgroundRed");
    // One title and one label per setting are authored; the other copies stay empty.
    c->customizemainlabels = {widget<ui::Label>(scene, "customizemainlabel")};
    c->powerUpTexts = {widget<ui::Label>(scene, "powerUpText")};
    c->weatherTexts = {widget<ui::Label>(scene, "weatherText")};

    // What differs between the four roles, with pointers to members naming the Customization
    // fields to fill. One loop can then wire all the roles, and a new field per role needs a
    // member here, an entry in each row and a line in the loop.
    struct RoleUi {
        const char* role;   // "bluepivot": the widgets are named after it
        const char* player; // the match figure that wears the role's uniform
        GameObject* Customization::*buy;
        ui::Label* Customization::*price;
        GameObject* Customization::*tab;
        GameObject* Customization::*arrows;
        ui::Label* Customization::*counter;
        GameObject* Customization::*dummy;
        GameObject* Customization::*model;
        GameObject* Customization::*real;
    };
    using C = Customization;
    // The row order is also the slot order of GoldRewards::previewDummies, so moving a row moves
    // its dummy to another slot.
    static const RoleUi kRoles[] = {
        {"bluepivot", "BluePlayer1", &C::BUYCURRENTFORMbluepivot, &C::priceBUYCURRENTFORMbluepivot,
         &C::bluepivotTab, &C::bluepivotChangeArrows, &C::bluepivot_Counterform, &C::dummybluepivot,
         &C::dummybluepivot_, &C::dummybluepivot_Real},
        {"blueguard", "BluePlayer2", &C::BUYCURRENTFORMblueguard, &C::priceBUYCURRENTFORMblueguard,
         &C::blueguardTab, &C::blueguardChangeArrows, &C::blueguard_Counterform, &C::dummyblueguard,
         &C::dummyblueguard_, &C::dummyblueguard_Real},
        {"redpivot", "RedPlayer1", &C::BUYCURRENTFORMredpivot, &C::priceBUYCURRENTFORMredpivot,
         &C::redpivotTab, &C::redpivotChangeArrows, &C::redpivot_Counterform, &C::dummyredpivot,
         &C::dummyredpivot_, &C::dummyredpivot_Real},
        {"redguard", "RedPlayer2", &C::BUYCURRENTFORMredguard, &C::priceBUYCURRENTFORMredguard,
         &C::redguardTab, &C::redguardChangeArrows, &C::redguard_Counterform, &C::dummyredguard,
         &C::dummyredguard_, &C::dummyredguard_Real},
    };
    for (std::size_t i = 0; i < std::size(kRoles); ++i) {
        const RoleUi& r = kRoles[i];
        const std::string role = r.role;
        // Widget names are the role joined to a fixed part: for "bluepivot" this finds
        // "BUYCURRENTFORMbluepivot", and the lines below find "bluepivotTab" and
        // "bluepivot_Counterform". Renaming a role means renaming its authored widgets.
        c->*r.buy = object(scene, ("BUYCURRENTFORM" + role).c_str());
        c->*r.price = widget<ui::Label>(scene, ("priceBUYCURRENTFORM" + role).c_str());
        c->*r.tab = object(scene, (role + "Tab").c_str());
        c->*r.arrows = object(scene, (role + "ChangeArrows").c_str());
        c->*r.counter = widget<ui::Label>(scene, (role + "_Counterform").c_str());
        // Three objects with similar names: for "bluepivot" the dummy is "dummybluepivot", the
        // model is "dummybluepivot_" with a trailing underscore, and the real one is the match
        // figure "BluePlayer1", which is no part of the panels and must have been made before the
        // UI.
        c->*r.dummy = object(scene, ("dummy" + role).c_str());
        c->*r.model = object(scene, ("dummy" + role + "_").c_str());
        c->*r.real = object(scene, r.player);
        // The preview model wears its uniform as the match figures do, on a "Base_mesh" that draws nothing
        // itself; its picture shows the figure in it.
        if (GameObject* model = c->*r.model) {
            auto& skin = scene.create("Base_mesh", model).addComponent<MeshRenderer>();
            skin.mesh = MeshRenderer::Mesh::Figure;
        }
        // previewDummies needs a slot for each row of kRoles; a dummy that was not found is stored
        // as null.
        if (m.goldRewards) m.goldRewards->previewDummies[i] = c->*r.dummy;
    }
}

/// The promotion panel's check, on an object of its own that is active from the start.
void makePromotion(Scene& scene) {
    auto& promo = scene.create(kestro_ads::kObjectName).addComponent<kestro_ads>();
    promo.AdsUnitInGamePanel = object(scene, "AdsUnitInGamePanel");
    promo.AdsUnitInGame = object(scene, "AdsUnitInGame");
}

/// The gold panels, the coins of every award, the gold labels and the daily reward calendar.
void makeGoldUi(Scene& scene, MainScript& m) {
    GoldRewards* gold = m.goldRewards;
    if (!gold) return;
    // Labels that are not found are left out instead of stored as null, so this loop adds only
    // valid pointers.
    for (const char* name : {"goldLabel", "insuffGoldGoldLabel", "insuffGoldFormGoldLabel",
                             "clickGoldGoldLabel", "watchAdsGoldLabel", "calendarGoldLabel"})
        if (auto* l = widget<ui::Label>(scene, name)) gold->goldBarLabels.push_back(l);
    // Looks up three objects for one award. A missing one leaves null in its own place, so the
    // other two keep their positions.
    auto three = [&](const char* a, const char* b, const char* c) {
        return std::array<GameObject*, 3>{object(scene, a), object(scene, b), object(scene, c)};
    };
    gold->endGameWinSprite = three("endGameWinSprite1", "endGameWinSprite2", "endGameWinSprite3");
    gold->endGameMultiWinSprite =
        three("endGameMultiWinSprite1", "endGameMultiWinSprite2", "endGameMultiWinSprite3");
    gold->dailygoldSpriteWin = three("dailygoldSpriteWin", "dailygoldSpriteWin2", "dailygoldSpriteWin3");
    gold->rewAfterAfter = three("rewAfterAfter1", "rewAfterAfter2", "rewAfterAfter3");
    gold->tournamentgoldSpriteWin = object(scene, "tournamentgoldSpriteWin");
    gold->dailyRewPanel = object(scene, "dailyRewPanel");
    gold->dailyRewPanelCanvas = object(scene, DailyRewardsInterface::kObjectName);
    gold->insuffPanel = object(scene, "insuffPanel");
    gold->insuffGoldinFormPanel = object(scene, "insuffGoldinFormPanel");
    gold->clickGoldPanel = object(scene, "clickGoldPanel");
    gold->areYouSureWatchAdsPanel = object(scene, "areYouSureWatchAdsPanel");
    // Comes after the label list is filled, since a label added later would miss this refresh.
    gold->refreshGoldLabels();

    // Without its canvas only the calendar is skipped; the gold fields set above stay wired.
    GameObject* canvas = gold->dailyRewPanelCanvas;
    if (!canvas) return;
    auto& calendar = canvas->addComponent<DailyRewardsInterface>();
    calendar.panelReward = object(scene, "panelReward");
    calendar.txtReward = widget<ui::Label>(scene, "panelRewardText");
    calendar.btnClaim = object(scene, "btnClaim");
    calendar.txtTimeDue = widget<ui::Label>(scene, "txtTimeDue");
    calendar.dailyRewardsGroup = object(scene, "dailyRewardsGroup");
    calendar.dailyRewardTemplate = object(scene, "dailyRewardTemplate");
    if (GameObject* tile = calendar.dailyRewardTemplate) {
        auto& day = tile->addComponent<DailyRewardUI>();
        day.txtDay = widget<ui::Label>(scene, "dailyRewardTileDay");
        day.txtReward = widget<ui::Label>(scene, "dailyRewardTileGold");
        // Taken from the tile itself and not by name, so a tile without a widget gives null here
        // with no warning.
        day.imgBackground = tile->getComponent<ui::Widget>();
    }
}

/// The kick buttons' handlers, on the panel that holds the layouts. Each button is held while a finger
/// (or the mouse, or its action's key) is down on it: its press and release run the handler pair of its
/// name. A small "keyHint" label on it shows its action's first key.
void wireKickButtons(Scene& scene, MainScript& m, const InputBindings& keys) {
    if (GameObject* panel = object(scene, PlayerButtonControls::kObjectName)) {
        PlayerButtonControls& controls = panel->addComponent<PlayerButtonControls>();
        // Under the ball of the button's art: a two-button layout's button says whose it is, the key
        // under the word; a one-button one shows only its key.
        constexpr Vec3 kRolePlace{0, -50, 0};
        // The hint stands 23 units under the role word, at -73 against -50; on a button without a
        // word it moves up to -68.
        constexpr Vec3 kHintUnderRole{0, -73, 0};
        constexpr Vec3 kHintPlace{0, -68, 0};
        for (const PlayerButtonControls::Binding& b : PlayerButtonControls::bindings()) {
            GameObject* button = scene.findIncludingInactive(b.button);
            // The layout value serves as an index into controlButtons, so its numbering must match
            // the order in which makeMatchUi fills that list.
            const auto layout = static_cast<std::size_t>(b.layout);
            // Each test guards the next: a null button, an index past the end or a missing parent
            // stops the chain before it is used. The last test wants the layout object to be the
            // button's direct parent, so a button nested deeper or placed on another layout is
            // skipped with the warning.
            if (!button || layout >= m.controlButtons.size() || !button->transform().parent() ||
                &button->transform().parent()->gameObject() != m.controlButtons[layout]) {
                log::warning("the kick button \"" + std::string(b.button) + "\" is not on its layout");
                continue;
            }
            auto* kick = button->getComponent<ui::Button>();
            if (!kick) continue;
            // A view, not a copy, and the two handlers below keep it, so the binding's name must
            // live as long as the button. They also hold a reference to controls, which must
            // outlive them too.
            const std::string_view n = b.button;
            const std::string_view action = KickKeys::actionOf(n);
            // The same action name sets the button's shortcut here and picks the key shown in the
            // hint below, so the two agree.
            kick->shortcut = std::string(action);
            kick->heldSprite = "kickHeldRing";
            kick->onPress.add([&controls, n] { controls.press(n); });
            kick->onRelease.add([&controls, n] { controls.release(n); });
            // mode1 buttons drive the striker, mode2 buttons the goalkeeper.
            const bool striker = n.find("twobuttonsmode1") != std::string_view::npos;
            // A name with neither marker belongs to a one-button layout; it gets no role word and
            // the larger hint.
            const bool keeper = n.find("twobuttonsmode2") != std::string_view::npos;
            if (striker || keeper) {
                auto& role =
                    ui::makeLabel(scene, "roleLabel", button, kRolePlace, striker ? "STRIKER" : "KEEPER");
                role.fontSize = 21;
                role.shadow = true;
            }
            // The condition groups as (striker || keeper) ? … : …, so a two-button layout's hint
            // goes to -73 at size 18 and any other to -68 at size 22.
            ui::makeLabel(scene, "keyHint", button, striker || keeper ? kHintUnderRole : kHintPlace,
                          keys.keyName(action))
                .fontSize = striker || keeper ? 18 : 22;
        }
    }
}

} // namespace

void makeMatchUi(Scene& scene, const SceneAssets& a, MainScript& m, const InputBindings& keys) {
    GameObject& canvas = scene.create("Canvas");
    // The operations are gathered before the layouts are built, because buildUi is given them as a
    // lookup by name.
    const ui::OperationRegistry registry = operations(scene);
    // Refers to the local registry, so it may be called only while this function runs.
    const UiActions actions = [&registry](const std::string& name) { return registry.find(name); };
    for (const UiLayout& layout : a.ui)
        buildUi(scene, layout, &canvas, actions);

    m.GoalPanelObj = object(scene, "GoalPanel");
    m.AutPanelObj = object(scene, "AutPanel");
    m.endgamePanel = object(scene, "EndGamePanel");
    m.ingamePanel = object(scene, "InGamePanel");
    m.settingsPanel = object(scene, "SettingsPanel");
    m.everyplayOpenButtoninSetMenu = object(scene, "everyplayOpenButton");
    m.quitPanelObj = object(scene, "quitPanel");
    m.areyousureexitPanelObj = object(scene, "areyousureexit");
    // Assigned only when found, so a missing label leaves the list as it was and puts no null into
    // it. The red label and the back button follow the same rule.
    if (auto* l = widget<ui::Label>(scene, "blueScoreLabel")) m.blueScoreStatusLabel = {l};
    if (auto* l = widget<ui::Label>(scene, "redScoreLabel")) m.redScoreStatusLabel = {l};
    if (auto* b = widget<ui::Button>(scene, "backButton")) m.backButtons = {b};
    // A missing icon is pushed as null to hold its place, because the icons are paired with the
    // figures by index below: 0 is arrowIconRed1 with RedPlayer1, 3 is arrowIconBlue2 with
    // BluePlayer2.
    for (const char* name : {"arrowIconRed1", "arrowIconRed2", "arrowIconBlue1", "arrowIconBlue2"})
        m.arrowIcons.push_back(object(scene, name));
    auto& arrows = m.gameObject().addComponent<YouArrows>();
    const char* arrowFigures[] = {"RedPlayer1", "RedPlayer2", "BluePlayer1", "BluePlayer2"};
    // Bounded by the arrow slots and the icons. The four names in arrowFigures are enough as long
    // as arrowIcons holds just the four pushed above; a fifth icon needs a fifth figure.
    for (std::size_t i = 0; i < arrows.arrows.size() && i < m.arrowIcons.size(); ++i) {
        arrows.arrows[i] = m.arrowIcons[i];
        arrows.figures[i] = scene.findIncludingInactive(arrowFigures[i]);
    }
    m.gameObject().addComponent<MatchHud>().hud = object(scene, MatchHud::kObjectName);
    m.gameObject().addComponent<MomentShare>().savedLabel = widget<ui::Label>(scene, "shareSavedText");
    m.cup1 = widget<ui::Button>(scene, "cup1");
    m.cup2 = widget<ui::Button>(scene, "cup2");
    m.cup3 = widget<ui::Button>(scene, "cup3");
    // The order is fixed by the kick buttons' layout index: 0 is onePlayer_oneButtonMode, 9 is
    // cpuvscpuModeButtons. A missing layout is stored as null so the later ones keep their index,
    // and wireKickButtons then skips its buttons.
    for (const char* name :
         {"onePlayer_oneButtonMode", "twoPlayers_oneButtonMode", "onePlayer_twoButtonsMode",
          "twoPlayers_TwoButtonsMode", "penaltyMode_oneButtonMode", "multiplayer_RedoneButtonMode",
          "multiplayer_RedtwoButtonsMode", "multiplayer_BlueoneButtonMode", "multiplayer_BluetwoButtonsMode",
          "cpuvscpuModeButtons"})
        m.controlButtons.push_back(object(scene, name));

    m.MainMenuButtonsPanel_ = object(scene, MainMenuScript::kObjectName);
    // A missing menu object leaves the menu without its script, while the steps after it still
    // run.
    if (m.MainMenuButtonsPanel_) {
        auto& menu = m.MainMenuButtonsPanel_->addComponent<MainMenuScript>();
        menu.blueCustPanel = object(scene, "blueCustPanel");
        // Missing sprites are skipped here, so the later ones move up and an index no longer tells
        // which name it came from.
        for (const char* name : {"goldSpriteObj", "goldSpriteObj2", "goldSpriteObj3", "goldSpriteObj4",
                                 "goldSpriteObj5", "goldSpriteObj6", "goldSpriteObj7"})
            if (auto* s = widget<ui::Sprite>(scene, name)) menu.goldSpriteObjs.push_back(s);
        menu.tournamentPanel = object(scene, "chooseTournamentPanel");
        menu.Canvas = object(scene, "dailyRewPanelCanvas");
        menu.dailyrewLabelAmounthtext1 = widget<ui::Label>(scene, "dailyrewLabelAmounthtext1");
        menu.dailyrewLabelAmounthtext2 = widget<ui::Label>(scene, "dailyrewLabelAmounthtext2");
    }

    // Needs the complete controlButtons list: with an empty one each button would fail the layout
    // test and none would be wired.
    wireKickButtons(scene, m, keys);

    // Before the gold labels: a balance that cannot be read is told on it.
    if (GameObject* panel = object(scene, SaveNotice::kObjectName)) {
        auto& notice = panel->addComponent<SaveNotice>();
        // The authored names count from 1 and the array from 0, so lines[0] takes
        // "saveNoticeLine1".
        for (std::size_t i = 0; i < notice.lines.size(); ++i)
            notice.lines[i] = widget<ui::Label>(scene, ("saveNoticeLine" + std::to_string(i + 1)).c_str());
        // Called after the loop so that the labels are in place when the warnings are shown.
        notice.showOpeningWarnings();
    }
    makeGoldUi(scene, m);
    // The cup screens are built for the CupTournaments component, so without one they are left
    // out.
    if (m.cupTournaments) makeCupUi(scene, *m.cupTournaments);
    makeShopUi(scene, a, m);
    makePromotion(scene);
    makeWorldCupUi(scene); // after the menu: it may switch the endless mode off as it starts
}

} // namespace wb::content
