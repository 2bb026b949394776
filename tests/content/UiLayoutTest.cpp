// The authored panels: how a layout file reads and builds, what a broken one says, and that the game's own
// files give the match code every panel, button and operation it looks for, and every sprite they name is
// painted.
#include "content/UiLayout.h"

#include "content/CupSprites.h"
#include "content/GameSprites.h"
#include "content/LooksFigure.h"
#include "content/OutfitNames.h"
#include "content/OutfitSprites.h"
#include "content/UiBuilder.h"
#include "economy/Customization.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "platform/log/Log.h"
#include "platform/render/UiSpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "support/MatchSceneFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace wb;
using namespace wb::content;

// The layout goes through both stages: parseUiLayout turns the text into a tree of nodes, and
// buildUi turns that tree into scene objects under the Canvas. The checks then read the widgets
// back and finally press the button.
TEST(UiLayout, ANodeTreeReadsAndBuildsWithItsWidgetsAndActions) {
    const std::string text = R"({"widgets": [
        {"name": "pause", "alpha": 0, "active": false, "canvasGroup": {"interactable": false}, "children": [
            {"name": "title", "type": "label", "text": "[ffcc00]PAUSED[-]", "position": [0, 200], "fontSize": 60},
            {"name": "resume", "type": "button", "position": [0, 97, 0], "size": [300, 80], "onClick": "go"},
            {"name": "tick", "type": "sprite", "sprite": "tick", "scale": 2, "color": [1, 0, 0]}]}]})";
    std::string error;
    // The result tests false when parsing fails, and error then holds the reason, which is why it
    // is printed with the assertion.
    const auto layout = parseUiLayout(text, error);
    ASSERT_TRUE(layout) << error;
    // The button is nested inside "pause", so find() has to search below the top level.
    ASSERT_NE(layout->find("resume"), nullptr);
    EXPECT_EQ(layout->find("resume")->kind, UiNode::Kind::Button);
    EXPECT_EQ(layout->find("nowhere"), nullptr);

    Scene scene;
    int clicks = 0;
    scene.load([&](Scene& s) {
        // The last argument maps an onClick name to the function to run. An empty function means
        // that the name is not known.
        buildUi(s, *layout, &s.create("Canvas"), [&](const std::string& name) -> std::function<void()> {
            if (name == "go") return [&clicks] { ++clicks; };
            return nullptr;
        });
    });
    // The panel is authored inactive, so the lookups here and below must include inactive objects.
    GameObject* pause = scene.findIncludingInactive("pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FLOAT_EQ(pause->getComponent<ui::Panel>()->alpha(), 0);
    EXPECT_FALSE(pause->getComponent<ui::CanvasGroup>()->interactable);
    auto* title = scene.findIncludingInactive("title")->getComponent<ui::Label>();
    // The colour marks around the word belong to the raw text; plainText() gives only what is read
    // on screen.
    EXPECT_EQ(title->plainText(), "PAUSED");
    EXPECT_FLOAT_EQ(title->fontSize, 60);
    // A position of two numbers gets z = 0.
    EXPECT_EQ(title->transform().localPosition(), Vec3(0, 200, 0));
    auto* tick = scene.findIncludingInactive("tick")->getComponent<ui::Sprite>();
    EXPECT_EQ(tick->spriteName, "tick");
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(tick->transform().localScale(), Vec3(2));
    // A colour of three numbers is opaque: alpha becomes 1.
    EXPECT_EQ(tick->color, (Color{1, 0, 0, 1}));
    auto* resume = scene.findIncludingInactive("resume")->getComponent<ui::Button>();
    EXPECT_FLOAT_EQ(resume->width, 300);
    // The file made the panel inactive and its group not interactable. Both are undone before the
    // press, which must then report success and run the operation exactly once.
    pause->setActive(true);
    pause->getComponent<ui::CanvasGroup>()->interactable = true;
    EXPECT_TRUE(resume->click());
    EXPECT_EQ(clicks, 1);
}

TEST(UiLayout, ABrokenFileSaysWhatIsWrongAndWhere) {
    // Each case pairs a faulty file with a fragment its error must contain. The fragments carry
    // the offending name or type where there is one, so that an author can find the spot.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"widgets": [{"name": "a", )", "parse"},
        {R"({"panels": []})", "widgets"},
        {R"({"widgets": [{"type": "label"}]})", "without a name"},
        {R"({"widgets": [{"name": "a"}, {"name": "b", "children": [{"name": "a"}]}]})",
         "two widgets named \"a\""},
        {R"({"widgets": [{"name": "a", "type": "slider"}]})", "unknown widget type \"slider\""},
        {R"({"widgets": [{"name": "a", "position": [1]}]})", "\"a\": a position has 2 or 3 numbers"},
        {R"({"widgets": [{"name": "a", "fontSize": "big"}]})", "\"a\""},
        {R"({"widgets": [{"name": "a", "color": [1, 1]}]})", "colour"},
    };
    // The error string is new for each case, so a message left from an earlier one cannot satisfy
    // a later check. The duplicate name sits at another depth than the first, which shows that
    // names must be unique over the whole tree and not only among siblings.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parseUiLayout(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// An unknown operation is not a parse error: the layout is accepted, and the name is only judged
// when buildUi asks for its function.
TEST(UiLayout, AButtonNamingNoKnownOperationIsReportedAndLeftWithout) {
    std::string error;
    const auto layout =
        parseUiLayout(R"({"widgets": [{"name": "b", "type": "button", "onClick": "fly"}]})", error);
    ASSERT_TRUE(layout) << error;
    // The capture has to exist before the build, since the message is logged while the button is
    // being made.
    log::LogCapture log;
    Scene scene;
    // This resolver returns an empty function for whatever name it is given, so "fly" is bound to
    // be unknown.
    scene.load([&](Scene& s) { buildUi(s, *layout, nullptr, [](const std::string&) { return nullptr; }); });
    EXPECT_EQ(log.count(": \"b\" names no known operation \"fly\""), 1);
}

class AuthoredPanels : public wb::testing::MatchSceneFixture {};

TEST_F(AuthoredPanels, GiveTheMatchEveryPanelButtonAndOperationItLooksFor) {
    // The fixture built the scene already; build it again under a listening log.
    log::LogCapture log;
    // The reload is only requested here; the frame after it is what lets the scene be built again
    // while the log is captured.
    scene.requestReload();
    driver.frames(1);
    // Each fragment belongs to a message about something the match code looked for in vain, so a
    // single such line fails the test and is printed.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("authored panels have no"), std::string::npos) << line;
        EXPECT_EQ(line.find("names no known operation"), std::string::npos) << line;
        EXPECT_EQ(line.find("not on its layout"), std::string::npos) << line;
    }
    // The script is fetched after the reload because the earlier scene's objects have been
    // replaced.
    const MainScript& m = *object(MainScript::kObjectName).getComponent<MainScript>();
    for (const GameObject* o :
         {m.GoalPanelObj, m.AutPanelObj, m.endgamePanel, m.ingamePanel, m.settingsPanel, m.quitPanelObj,
          m.areyousureexitPanelObj, m.MainMenuButtonsPanel_, m.cam1_, m.cam2_, m.cam3_, m.soundSources_})
        EXPECT_NE(o, nullptr);
    EXPECT_EQ(m.arrowIcons.size(), 4u);
    EXPECT_EQ(m.controlButtons.size(), 10u);
    EXPECT_TRUE(m.cup1 && m.cup2 && m.cup3);
    // The menu is reached through MainScript and not by name, so the link between the two is
    // exercised too.
    const MainMenuScript& menu = *m.mainMenu();
    EXPECT_EQ(menu.goldSpriteObjs.size(), 7u);
    const Customization& shop = *m.customization;
    EXPECT_TRUE(shop.blueCustPanel && shop.MatchSettingsPanel && shop._1playerStartButton &&
                shop._2playersStartButton && shop.RedCustomizePanelObj && shop.BlueCustomizePanelObj &&
                shop.BackgroundBlue && shop.BackgroundRed && shop.powerUpTexts[0] && shop.weatherTexts[0]);
    // The loop runs over pointers to members: each role names one field of Customization, and
    // shop.*role reads that field from this shop.
    for (GameObject* Customization::*role : {&Customization::dummybluepivot_, &Customization::dummyblueguard_,
                                             &Customization::dummyredpivot_, &Customization::dummyredguard_})
        EXPECT_NE((shop.*role)->child("Base_mesh"), nullptr) << "the preview model wears its uniform there";
    EXPECT_TRUE(menu.blueCustPanel && menu.tournamentPanel && menu.Canvas && menu.dailyrewLabelAmounthtext1 &&
                menu.dailyrewLabelAmounthtext2);
    // These objects are looked up by name alone, and several panels start hidden, so inactive ones
    // count as present.
    for (const char* name :
         {"resumeButton", "rematchButton", "menuButton", "quittimercounter", "musicToggleSprite",
          "effectsToggleSprite", "replaysToggleSprite", "twoButtonsToggleSprite", "endlessToggleSprite",
          "playerinfo_Blue", "playerinfo_Red", "chooseTournamentPanel"})
        EXPECT_NE(scene.findIncludingInactive(name), nullptr) << name;
}

namespace {
// Collects the names of a whole node tree by recursion. The set drops repeats, and nodes without a
// sprite add nothing.
void spriteNamesIn(const std::vector<UiNode>& nodes, std::set<std::string>& into) {
    for (const UiNode& n : nodes) {
        if (!n.sprite.empty()) into.insert(n.sprite);
        spriteNamesIn(n.children, into);
    }
}

/// Columns of a painted sprite's middle row that carry ink.
int inkWidth(const UiSpriteDef& def) {
    // The sprite is painted onto a fresh image of its own size, so the columns counted are the
    // sprite's own pixels.
    UiImage image(def.width, def.height);
    UiSpritePainter painter(image);
    def.paint(painter);
    int n = 0;
    // Only pixels more than half opaque count, which leaves out the faint edge of a smoothed
    // shape. For a disc the middle row is the widest, so the count is its width.
    for (int x = 0; x < image.width; ++x)
        if (image.colorAt(x, image.height / 2).a > 0.5f) ++n;
    return n;
}
} // namespace

// The names come from the layout files and from code that swaps sprites at run time. Each must be
// found in a registry filled from the same sources as the game's.
TEST_F(AuthoredPanels, EverySpriteTheyAndTheGameNameIsPaintedAndTheGoldCoinTurns) {
    std::string error;
    const auto assets = SceneAssets::load(error);
    ASSERT_TRUE(assets) << error;
    std::set<std::string> names;
    for (const UiLayout& layout : assets->ui)
        spriteNamesIn(layout.roots, names);
    EXPECT_TRUE(names.contains("kickButtonRed") && names.contains("tick_box")) << "the files were read";
    // The menu spins the gold icons through its frames; the match swaps the banners' pictures.
    ASSERT_EQ(MainMenuScript::kGoldSpinFrames, UiSpriteRegistry::kGoldFrames);
    // Frames are numbered from 1, so the names run from "gold1" up to the frame count, inclusive.
    for (int frame = 1; frame <= MainMenuScript::kGoldSpinFrames; ++frame)
        names.insert("gold" + std::to_string(frame));
    // These names are added by hand because the swap happens in code, where reading the layout
    // files would not reveal them.
    for (const char* banner : {"blueGoal", "redGoal", "blueAut", "redAut", "blueWins", "redWins"})
        names.insert(banner);
    // The game's registry: the built-in sprites, the game's own pictures and the shop's (hair, shirts,
    // shoes, previews).
    UiSpriteRegistry sprites = UiSpriteRegistry::withBuiltIns();
    // The built-in sprites do not cover every name, so the three sets are added before the first
    // lookup.
    addGameSprites(sprites);
    addOutfitSprites(sprites);
    addCupSprites(sprites);
    for (const std::string& name : names)
        EXPECT_NE(sprites.find(name), nullptr) << name;

    // A button naming a sprite wears it: Red's kick button is Red's round picture.
    const GameObject& redKick = object("twoplayersRed_onebuttonmodeKick");
    ASSERT_NE(redKick.getComponent<ui::Sprite>(), nullptr);
    EXPECT_EQ(redKick.getComponent<ui::Sprite>()->spriteName, "kickButtonRed");
    EXPECT_NE(redKick.getComponent<ui::Button>(), nullptr);

    // The coin narrows to its edge half-way through the frames and widens back: it turns, and the last frame
    // leads back to the first.
    std::vector<int> widths;
    // The frames count from 1 but the vector from 0: "gold1" is widths[0].
    for (int frame = 1; frame <= UiSpriteRegistry::kGoldFrames; ++frame)
        widths.push_back(inkWidth(*sprites.find("gold" + std::to_string(frame))));
    const int half = UiSpriteRegistry::kGoldFrames / 2;
    // The two loops share the turning point widths[half]. With eight frames, for example, half is
    // 4: the widths must fall strictly from index 0 to 4 and rise strictly from 4 to 7.
    for (int i = 0; i < half; ++i)
        EXPECT_GT(widths[i], widths[i + 1]) << "frame " << i + 1 << " narrows";
    for (int i = half; i + 1 < UiSpriteRegistry::kGoldFrames; ++i)
        EXPECT_LT(widths[i], widths[i + 1]) << "frame " << i + 1 << " widens";
    // The strict fall alone would accept a coin that barely narrows; this demands less than a
    // third of its full width.
    EXPECT_LT(widths[half], widths[0] / 3) << "edge on";
    EXPECT_EQ(widths[0], inkWidth(*sprites.find("coin"))) << "face on, as wide as the still coin";
}

namespace {
// Asking for the base type lets the callers treat sprites, buttons and labels alike when they need
// only a rectangle, a depth or a transform.
const ui::Widget& widgetOf(const GameObject& o) {
    const auto* w = o.getComponent<ui::Widget>();
    EXPECT_NE(w, nullptr) << o.name;
    return *w;
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x
    // = 10 and one starting at x = 10 are apart.
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    // Each axis may be off by 1.5 canvas units, which absorbs rounding in the authored numbers.
    EXPECT_NEAR(got.x, want.x, 1.5f) << what;
    EXPECT_NEAR(got.y, want.y, 1.5f) << what;
}
} // namespace

// The expected places are computed from LooksFigure's measures in metres, scaled by
// kOutfitUnitsPerMetre, and compared with the world rectangles of the authored widgets. Changing
// those measures therefore means moving the widgets in the layout file too.
TEST_F(AuthoredPanels, TheLooksPanelsFigureWearsEachPictureWhereAFigureDoesBesideItsRows) {
    using F = LooksFigure;
    constexpr float u = kOutfitUnitsPerMetre;
    const struct {
        // The hair, shirt and shoes entries are also stems: the outlines add "Outline" to the hair
        // and "ShirtOutline" to the shirt, and the two boots add "1" and "2".
        const char *team, *body, *hair, *shirt, *shoes;
    } panels[] = {{"blue", "blueLooksBody", "DummyBlueHair", "BLUECustomizeDummy", "BLUECustomizeDummyShoes"},
                  {"red", "redLooksBody", "DummyRedHair", "REDCustomizeDummy", "REDCustomizeDummyShoes"}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.team);
        const std::string team = p.team;
        const auto& body = widgetOf(object(p.body));
        // This check comes first because the static_cast below is valid only if the widget really
        // is a Sprite.
        ASSERT_NE(dynamic_cast<const ui::Sprite*>(&body), nullptr);
        EXPECT_EQ(static_cast<const ui::Sprite&>(body).spriteName, looksBodySprite(team == "red"));
        const ui::Rect b = body.worldRect();
        EXPECT_NEAR(b.width, F::kSize.x * u, 0.5f) << "the body at its natural size";
        EXPECT_NEAR(b.height, F::kSize.y * u, 0.5f);
        // A point of the figure in metres to the canvas. Red's figure faces left, as Red's figures on the
        // pitch do: the pictures drawn facing right are mirrored about its middle.
        const float ahead = team == "red" ? -1.0f : 1.0f;
        // The scale must be exactly 1 or -1, so it mirrors Red's body without resizing it.
        EXPECT_EQ(body.transform().lossyScale().x, ahead);
        // The origin for all the figure's measures: the middle of the body across, and the ground
        // line, which lies kGroundInPicture metres above the picture's lower edge.
        const Vec2 ground{b.center().x, b.y + F::kGroundInPicture * u};
        // Only the x offset is mirrored. A point at (0.1, 1) lands one metre above the ground on
        // both panels, but 0.1 m to the right of the middle for Blue and 0.1 m to the left for
        // Red.
        const auto on = [&](Vec2 m) { return ground + Vec2(ahead * m.x, m.y) * u; };

        // Each holder at its picture's natural size where the same picture sits on a match figure, its
        // outline sharing its rectangle behind it.
        const struct {
            std::string name;
            Vec2 centre, size;
        } holders[] = {
            {p.hair, on(F::kHeadCentre + Vec2(0, kHairAboveHead)), kHairSpriteSize * u},
            {p.hair + std::string("Outline"), on(F::kHeadCentre + Vec2(0, kHairAboveHead)),
             kHairSpriteSize * u},
            {p.shirt, on({0, (F::kTrunkFoot + F::kTrunkTop) / 2}), kShirtSpriteSize * u},
            {p.shirt + std::string("ShirtOutline"), on({0, (F::kTrunkFoot + F::kTrunkTop) / 2}),
             kShirtSpriteSize * u},
            {p.shoes + std::string("1"), on(F::kLeftFoot + F::kBootFromAnkle), kShoeSpriteSize * u},
            {p.shoes + std::string("2"), on(F::kRightFoot + F::kBootFromAnkle), kShoeSpriteSize * u},
        };
        // The body goes in first and the holders follow in table order, which leaves the boot
        // ending in "2" as the last entry; the sole check below relies on that.
        std::vector<ui::Rect> figure{b};
        for (const auto& h : holders) {
            const auto& w = widgetOf(object(h.name.c_str()));
            const ui::Rect r = w.worldRect();
            expectNear(r.center(), h.centre, h.name + " in its place");
            expectNear({r.width, r.height}, h.size, h.name + " at its natural size");
            // A larger depth is drawn in front. A holder may share the body's depth, but the
            // outlines and boots below must differ strictly so that their order is settled.
            EXPECT_GE(w.depth, body.depth) << h.name << " over the body";
            EXPECT_EQ(w.transform().lossyScale().x, ahead) << h.name << " faces the body's way";
            figure.push_back(r);
        }
        EXPECT_LT(widgetOf(object((p.hair + std::string("Outline")).c_str())).depth,
                  widgetOf(object(p.hair)).depth);
        EXPECT_LT(widgetOf(object((p.shirt + std::string("ShirtOutline")).c_str())).depth,
                  widgetOf(object(p.shirt)).depth);
        EXPECT_GT(widgetOf(object((p.shoes + std::string("2")).c_str())).depth,
                  widgetOf(object((p.shoes + std::string("1")).c_str())).depth)
            << "the near boot over the far one";
        // The boots' soles on the ground (a boot's sole is 10 of its 112 pixels over its foot).
        const ui::Rect boot = figure.back();
        // The sole's height scales with the boot: on a boot 56 units high it would be 56 * 10 /
        // 112 = 5 units above the lower edge.
        EXPECT_NEAR(boot.y + boot.height * 10 / 112, ground.y, 2.0f);

        // The rows beside the figure: nothing of them over it, all of them and the figure on the backdrop.
        const ui::Rect backdrop = widgetOf(object((team + "LooksBackdrop").c_str())).worldRect();
        for (const char* row : {"Hair", "Shirt", "Shoes"})
            for (const char* part : {"Caption", "LeftArrow", "RightArrow"}) {
                // The names join side, row and part, as in "blueHairLeftArrow", so each panel has
                // nine such widgets.
                const std::string name = team + row + part;
                const auto& w = widgetOf(object(name.c_str()));
                ui::Rect r = w.worldRect();
                // For a label the rectangle's x and y serve as the centre of an estimated text
                // box, four font sizes wide and one high. At font size 30 that is 120 by 30 units.
                if (const auto* label = dynamic_cast<const ui::Label*>(&w)) // a label's box is its text's
                    r = {r.x - label->fontSize * 2, r.y - label->fontSize / 2, label->fontSize * 4,
                         label->fontSize};
                for (const ui::Rect& f : figure)
                    EXPECT_FALSE(overlap(r, f)) << name << " over the figure";
            }
        // Two opposite corners are enough, because a rectangle with level sides lies inside
        // another as soon as its lower left and upper right corners do.
        for (const ui::Rect& f : figure)
            EXPECT_TRUE(backdrop.contains({f.x, f.y}) && backdrop.contains({f.right(), f.top()}));
    }
}
