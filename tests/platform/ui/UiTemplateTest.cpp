/*
 * Builds a small shop tile out of one widget of each kind, gives its fields distinctive values,
 * clones it with Scene::instantiate under another parent and compares the clone with the template.
 * The clone must carry the values of the root and its children as objects of its own: fades are
 * worked out from the clone's groups, and a click on the clone's button reaches just the listener
 * added to the clone. The template stays inactive throughout, so the copy has to be switched on
 * before its widgets are exercised.
 */
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"

#include <gtest/gtest.h>

namespace wb::ui {
namespace {

TEST(UiTemplate, InstantiatedTileKeepsEveryWidgetField) {
    Scene scene;
    // A shop tile template, kept inactive as templates are.
    Panel& tile = makePanel(scene, "tile", nullptr, {300, 0, 0});
    tile.gameObject().setActive(false);
    tile.setAlpha(0.75f);
    tile.depth = 4;
    CanvasGroup& group = tile.gameObject().addComponent<CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    group.alpha = 0.5f;
    Label& price = makeLabel(scene, "price", &tile.gameObject(), {0, -40, 0}, "[ffff00]250[-] coins");
    price.fontSize = 24;
    price.shadow = true;
    price.color = {0.2f, 0.3f, 0.4f, 0.9f};
    price.pivot = {0, 0.5f};
    Sprite& icon = makeSprite(scene, "icon", &tile.gameObject(), {0, 30, 0}, "hat_07", {96, 96});
    Button& buy = makeButton(scene, "buy", &tile.gameObject(), {0, -90, 0}, {160, 50});
    buy.colliderEnabled = false;
    buy.isEnabled = false;
    // The listener counts through a captured reference, so a click that leaked from the copy to
    // the template's button would show up here as a non-zero count.
    int templateClicks = 0;
    buy.onClick.add([&] { ++templateClicks; });
    Toggle& equip = scene.create("equip", &tile.gameObject()).addComponent<Toggle>(true);
    TextInput& gift = scene.create("gift", &tile.gameObject()).addComponent<TextInput>();
    gift.maxLength = 12;
    gift.setValue("friend");

    GameObject& grid = scene.create("grid");
    GameObject& copy = scene.instantiate(tile.gameObject(), &grid);
    // The template was inactive when it was cloned, so the copy is switched on explicitly instead
    // of relying on instantiate to do it.
    copy.setActive(true);

    auto* tileCopy = copy.getComponent<Panel>();
    auto* groupCopy = copy.getComponent<CanvasGroup>();
    ASSERT_NE(tileCopy, nullptr);
    ASSERT_NE(groupCopy, nullptr);
    EXPECT_EQ(tileCopy->alpha(), 0.75f);
    EXPECT_EQ(tileCopy->depth, 4);
    EXPECT_FALSE(groupCopy->interactable);
    EXPECT_FALSE(groupCopy->blocksRaycasts);
    EXPECT_EQ(groupCopy->alpha, 0.5f);
    EXPECT_EQ(copy.transform().localPosition(), Vec3(300, 0, 0));

    // Children are looked up by name below the copy's root, which also shows that the hierarchy
    // and the object names were cloned. The result of child() is used unchecked, so a missing
    // child ends the run instead of failing an expectation.
    auto* priceCopy = copy.child("price")->getComponent<Label>();
    ASSERT_NE(priceCopy, nullptr);
    EXPECT_NE(priceCopy, &price);
    EXPECT_EQ(priceCopy->text(), price.text());
    EXPECT_EQ(priceCopy->plainText(), "250 coins");
    EXPECT_EQ(priceCopy->runs(), price.runs());
    EXPECT_EQ(priceCopy->fontSize, 24);
    EXPECT_TRUE(priceCopy->shadow);
    EXPECT_EQ(priceCopy->color, price.color);
    EXPECT_EQ(priceCopy->pivot, price.pivot);
    EXPECT_FLOAT_EQ(priceCopy->effectiveAlpha(), 0.9f * 0.75f * 0.5f); // groups of the copy, not the template

    auto* iconCopy = copy.child("icon")->getComponent<Sprite>();
    ASSERT_NE(iconCopy, nullptr);
    EXPECT_EQ(iconCopy->spriteName, "hat_07");
    EXPECT_EQ(iconCopy->width, icon.width);
    EXPECT_EQ(iconCopy->height, icon.height);

    auto* buyCopy = copy.child("buy")->getComponent<Button>();
    ASSERT_NE(buyCopy, nullptr);
    EXPECT_FALSE(buyCopy->colliderEnabled);
    EXPECT_FALSE(buyCopy->isEnabled);
    // Listeners belong to the template; a copy gets its own wiring.
    EXPECT_TRUE(buyCopy->onClick.empty());
    // The copy took over three blocks from the template: the button's collider and enabled flags
    // and the group's interactable flag. They are lifted here before click() is expected to report
    // success.
    buyCopy->isEnabled = buyCopy->colliderEnabled = true;
    groupCopy->interactable = true;
    int copyClicks = 0;
    buyCopy->onClick.add([&] { ++copyClicks; });
    EXPECT_TRUE(buyCopy->click());
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(templateClicks, 0);

    auto* equipCopy = copy.child("equip")->getComponent<Toggle>();
    ASSERT_NE(equipCopy, nullptr);
    EXPECT_EQ(equipCopy->value(), equip.value());
    auto* giftCopy = copy.child("gift")->getComponent<TextInput>();
    ASSERT_NE(giftCopy, nullptr);
    EXPECT_EQ(giftCopy->maxLength, 12);
    EXPECT_EQ(giftCopy->value(), "friend");
}

} // namespace
} // namespace wb::ui
