// Hair, shirt and shoes on the real scene: every chooser wraps both ways, writes its key and dresses its
// team's players and panel figure (outlines with the outline sprite) without touching the other team; a
// choice survives a relaunch; the appearance panels slide in and out; the computer side of a one-player
// match wears one random uniform, a cup opponent the worn ones; an online search gets two uniforms for each
// candidate.
#include "content/OutfitNames.h"
#include "economy/Customization.h"
#include "economy/ShopFixture.h"
#include "platform/render/SpriteRenderer.h"

#include <set>
#include <string>
#include <vector>

using namespace wb;

namespace {

using C = Customization;

/// Every holder of a team's part: the players' by tag, the panel figure's by name.
struct Part {
    const char* name;
    // Pointers to members of the shop, called as (shop->*press.button)(), so one test body serves
    // all six parts and a new chooser needs just a new row.
    void (C::*right)();
    void (C::*left)();
    keys::IntKey key;
    int count;
    std::string (*sprite)(int);
    std::string (*outline)(int); // nullptr: no outline
    // The order matters: shownBy() and expected() both list the players first and then the figure,
    // so their results line up, and the relaunch test finds the figure at index playerTags.size().
    // A name that ends in "Outline" is expected to show the outline sprite.
    std::vector<const char*> playerTags;
    std::vector<const char*> figure;
};

// The tests pick rows by number (1 is blue hair, 4 is red shoes), so a row added anywhere but at
// the end shifts what they check.
const std::vector<Part>& parts() {
    using namespace content;
    static const std::vector<Part> kParts = {
        {"red hair",
         &C::redHairChangeRightButton,
         &C::redHairChangeLeftButton,
         keys::red1Hair,
         kHairStyles,
         hairSprite,
         hairOutlineSprite,
         {"red1Hair", "red1HairOutline", "red2Hair", "red2HairOutline"},
         {"DummyRedHair", "DummyRedHairOutline"}},
        {"blue hair",
         &C::blueHairChangeRightButton,
         &C::blueHairChangeLeftButton,
         keys::blue1Hair,
         kHairStyles,
         hairSprite,
         hairOutlineSprite,
         {"blue1Hair", "blue1HairOutline", "blue2Hair", "blue2HairOutline"},
         {"DummyBlueHair", "DummyBlueHairOutline"}},
        {"red shirt",
         &C::redShirtChangeRightButton,
         &C::redShirtChangeLeftButton,
         keys::red1Shirt,
         kShirts,
         shirtSprite,
         shirtOutlineSprite,
         {"red1Shirt", "red1ShirtOutline", "red2Shirt", "red2ShirtOutline"},
         {"REDCustomizeDummy", "REDCustomizeDummyShirtOutline"}},
        {"blue shirt",
         &C::blueShirtChangeRightButton,
         &C::blueShirtChangeLeftButton,
         keys::blue1Shirt,
         kShirts,
         shirtSprite,
         shirtOutlineSprite,
         {"blue1Shirt", "blue1ShirtOutline", "blue2Shirt", "blue2ShirtOutline"},
         {"BLUECustomizeDummy", "BLUECustomizeDummyShirtOutline"}},
        {"red shoes",
         &C::redShoesChangeRightButton,
         &C::redShoesChangeLeftButton,
         keys::red1Shoes,
         kShoes,
         shoesSprite,
         nullptr,
         {"red1Shoes1", "red1Shoes2", "red2Shoes1", "red2Shoes2"},
         {"REDCustomizeDummyShoes1", "REDCustomizeDummyShoes2"}},
        {"blue shoes",
         &C::blueShoesChangeRightButton,
         &C::blueShoesChangeLeftButton,
         keys::blue1Shoes,
         kShoes,
         shoesSprite,
         nullptr,
         {"blue1Shoes1", "blue1Shoes2", "blue2Shoes1", "blue2Shoes2"},
         {"BLUECustomizeDummyShoes1", "BLUECustomizeDummyShoes2"}},
    };
    return kParts;
}

class Appearance : public wb::testing::ShopFixture {
protected:
    /// What each holder of the part shows, players first.
    std::vector<std::string> shownBy(const Part& p) {
        std::vector<std::string> shown;
        for (const char* tag : p.playerTags) {
            // A missing player is reported by its tag and skipped. The list is then one short, so
            // the comparison with expected() fails as well, and no null holder is followed.
            GameObject* holder = scene.findWithTag(tag);
            EXPECT_NE(holder, nullptr) << tag;
            if (holder) shown.push_back(holder->getComponent<SpriteRenderer>()->sprite);
        }
        for (const char* name : p.figure)
            shown.push_back(object(name).getComponent<ui::Sprite>()->spriteName);
        return shown;
    }
    // Lists what shownBy() should return when the part wears style i. The index goes straight to
    // the sprite functions, so the caller keeps it within 0 to count - 1.
    std::vector<std::string> expected(const Part& p, int i) {
        std::vector<std::string> all;
        auto one = [&](const char* name) {
            // Shoes have a null outline function, and the check of p.outline comes first, so they
            // take the plain sprite for all their holders.
            const bool outline = p.outline && std::string(name).ends_with("Outline");
            all.push_back(outline ? p.outline(i) : p.sprite(i));
        };
        for (const char* tag : p.playerTags)
            one(tag);
        for (const char* name : p.figure)
            one(name);
        return all;
    }
    /// Every holder of every part, to see what a press leaves alone.
    std::vector<std::vector<std::string>> everything() {
        std::vector<std::vector<std::string>> all;
        for (const Part& p : parts())
            all.push_back(shownBy(p));
        return all;
    }
};

TEST_F(Appearance, EveryChooserWrapsBothWaysWritesItsKeyAndDressesOnlyItsOwnTeam) {
    for (std::size_t k = 0; k < parts().size(); ++k) {
        const Part& p = parts()[k];
        SCOPED_TRACE(p.name);
        const int last = p.count - 1;
        // The key is set to from, the button is pressed once, and the key must then hold to. An
        // index outside the range restarts at an end: 99 stepped right gives 0, and -1 stepped
        // left gives the last style.
        struct Press {
            int from;
            void (C::*button)();
            int to;
        } presses[] = {{0, p.right, 1}, {last, p.right, 0}, {0, p.left, last},
                       {3, p.left, 2},  {99, p.right, 0},   {-1, p.left, last}};
        for (const Press& press : presses) {
            keys::set(store(), p.key, press.from);
            // Taken after the key is written, so the press is the only thing that happens between
            // the two snapshots.
            std::vector<std::vector<std::string>> before = everything();
            (shop->*press.button)();
            EXPECT_EQ(keys::get(store(), p.key), press.to) << "from " << press.from;
            EXPECT_EQ(shownBy(p), expected(p, press.to)) << "from " << press.from;
            std::vector<std::vector<std::string>> after = everything();
            // The pressed part is allowed to change, so its row is put back to the old value
            // before the comparison. For red hair k is 0, and rows 1 to 5 have to be equal.
            after[k] = before[k];
            EXPECT_EQ(after, before) << "nothing else changed, the other team least of all";
        }
    }
}

class ChosenLooks : public Appearance {
    // Puts the choices in the store ahead of the test body, which checks blue hair and red shoes
    // before it presses anything, so those looks must come from loading.
    void prepare(SettingsStore& s) override {
        keys::set(s, keys::blue1Hair, 3);
        keys::set(s, keys::red1Shoes, 2);
        keys::set(s, keys::red1Shirt, 41); // no such shirt
    }
};

TEST_F(ChosenLooks, ATeamsChoiceShowsAgainAfterARelaunchAndUnchosenPartsKeepTheirMadeLook) {
    EXPECT_EQ(shownBy(parts()[1]), expected(parts()[1], 3));
    EXPECT_EQ(shownBy(parts()[4]), expected(parts()[4], 2));
    // Never chosen (or no such style): the panel figure shows the first style, where the next press starts.
    for (std::size_t k : {0u, 2u, 3u, 5u}) {
        const Part& p = parts()[k];
        SCOPED_TRACE(p.name);
        // The players come first in the list, so with four tags index 4 is the first holder on the
        // figure. The players' own sprites are not compared here.
        EXPECT_EQ(shownBy(p).at(p.playerTags.size()), p.sprite(0));
    }
    shop->redShirtChangeRightButton();
    EXPECT_EQ(keys::get(store(), keys::red1Shirt), 0) << "from no such shirt to the first";
}

TEST_F(Appearance, ThePanelsSlideInAndOutWithTheirFlags) {
    struct Panel {
        void (C::*in)();
        void (C::*out)();
        const char* holder;
        const char* panel;
        bool MainScript::*flag;
    } panels[] = {{&C::RedCustomPanelIn, &C::RedCustomPanelOut, "RedCustomizePanelObj", "RedCustomizePanel",
                   &MainScript::redCostimizeEnable},
                  {&C::BlueCustomPanelIn, &C::BlueCustomPanelOut, "BlueCustomizePanelObj",
                   "BlueCustomizePanel", &MainScript::blueCostimizeEnable}};
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.panel);
        GameObject& panel = object(p.panel);
        (shop->*p.in)();
        EXPECT_TRUE(m->*p.flag);
        EXPECT_TRUE(object(p.holder).activeSelf());
        gameSeconds(0.36);
        EXPECT_FLOAT_EQ(panel.getComponent<ui::Widget>()->alpha(), 1);
        EXPECT_EQ(panel.transform().localPosition(), Customization::kAppearanceShown);
        (shop->*p.out)();
        EXPECT_FALSE(m->*p.flag) << "no shop is open under it";
        // Looks into the middle of the slide out: 0.25 s after the press the holder is still
        // active, and at 0.25 + 0.1 = 0.35 s it has been turned off.
        gameSeconds(0.25);
        EXPECT_TRUE(object(p.holder).activeSelf());
        EXPECT_GT(panel.transform().localPosition().y, Customization::kAppearanceShown.y) << "on its way up";
        gameSeconds(0.1);
        EXPECT_FALSE(object(p.holder).activeSelf());
    }
}

TEST_F(Appearance, BothComputerPlayersWearOneRandomRedUniformAndACupOpponentTheWornOnes) {
    std::set<std::string> seen;
    // 200 draws over 40 uniforms make five for each on average, so asking for more than 30
    // different names leaves wide room for chance.
    for (int i = 0; i < 200; ++i) {
        shop->randomCustFormsNormal();
        EXPECT_EQ(uniformOf("RedPlayer1"), uniformOf("RedPlayer2"));
        seen.insert(uniformOf("RedPlayer1"));
    }
    EXPECT_GT(seen.size(), 30u) << "any of the 40, locked or not";
    EXPECT_TRUE(seen.count("Red_forma1")) << "Red's own uniform 0 among them";
    EXPECT_EQ(uniformOf("BluePlayer1"), "Blue_forma0") << "Blue is left alone";

    // Through the menu: a plain one-player match dresses Red at random, a cup match in the worn uniforms.
    for (bool cup : {false, true}) {
        SCOPED_TRACE(cup ? "cup match" : "one-player match");
        keys::set(store(), keys::isThisTournamentMatch, cup ? 1 : 0);
        shop->randomCustFormsNormal();
        // Draws again until Red wears something other than uniform 0. In the cup match Red_forma1
        // must then come from the start of the match and not from the last draw.
        while (uniformOf("RedPlayer1") == "Red_forma1")
            shop->randomCustFormsNormal();
        gameSeconds(2); // the menu's spam guards
        menu->onePlayerStart();
        menu->readyToGoMatchSettingsScreen();
        menu->StartAfterMatchSettings();
        ASSERT_TRUE(m->_1player);
        EXPECT_EQ(uniformOf("RedPlayer1"), uniformOf("RedPlayer2"));
        // A plain match may draw Red_forma1 too, so just the cup match can be held to a fixed
        // name. Red's worn index is still 0 here, which is Red_forma1.
        if (cup) {
            EXPECT_EQ(uniformOf("RedPlayer1"), "Red_forma1") << "the worn Red uniform";
        }
        m->resetAllVariablesForQuit();
    }
}

TEST_F(Appearance, AnOnlineSearchGetsTwoUniformsForEachCandidate) {
    // Checked before assign(), which would set the size to 24 whatever the scene came with.
    ASSERT_GE(shop->oppFoundedForms1.size(), 24u);
    ASSERT_GE(shop->oppFoundedForms2.size(), 24u);
    // -1 is no uniform, so an entry that still holds it was not drawn.
    shop->oppFoundedForms1.assign(24, -1);
    shop->oppFoundedForms2.assign(24, -1);
    shop->foundOppForms(20);
    int differ = 0;
    for (std::size_t i = 0; i < 24; ++i) {
        for (int form : {shop->oppFoundedForms1[i], shop->oppFoundedForms2[i]}) {
            if (i < 20) {
                EXPECT_GE(form, 0) << i;
                EXPECT_LT(form, 40) << i;
            } else {
                EXPECT_EQ(form, -1) << i << ": beyond the candidates, earlier values stay";
            }
        }
        // Adds 1 for a candidate whose two uniforms differ and 0 otherwise. Two separate draws
        // from 40 can match, so the test asks for more than 10 of the 20 and not for all.
        differ += i < 20 && shop->oppFoundedForms1[i] != shop->oppFoundedForms2[i];
    }
    EXPECT_GT(differ, 10) << "the two players of a candidate are drawn apart";
    shop->foundOppForms(24);
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_TRUE(shop->oppFoundedForms1[i] >= 0 && shop->oppFoundedForms2[i] >= 0) << i;
    // 30 candidates are more than the 24 entries, so the lists have to grow for them.
    shop->foundOppForms(30);
    EXPECT_EQ(shop->oppFoundedForms1.size(), 30u) << "every candidate has an entry to read";
}

} // namespace
