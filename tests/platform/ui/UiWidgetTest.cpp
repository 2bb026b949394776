/*
 * Checks what a widget derives from its place in the hierarchy: effective alpha, visibility and
 * world rectangle. Alpha is the widget's own value times that of each enabled group on its
 * ancestors or its own object, and a panel acts as such a group for what lies below it. The
 * fixture supplies one nested branch and one sibling, so a test can change a single group and see
 * which widgets follow.
 */
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetFactory.h"

#include <gtest/gtest.h>

namespace wb::ui {
namespace {

// menu (Panel 0.5) > card (CanvasGroup 0.5, Sprite 0.8) > title (Label 0.9); sidebar (Label) beside card.
struct UiAlpha : ::testing::Test {
    // Each member's initialiser uses the ones declared above it, so the order of declaration is
    // the order of building the tree and must be kept.
    Scene scene;
    Panel& menu = makePanel(scene, "menu", nullptr);
    GameObject& card = scene.create("card", &menu.gameObject());
    CanvasGroup& group = card.addComponent<CanvasGroup>();
    Sprite& background = card.addComponent<Sprite>("card_bg");
    Label& title = makeLabel(scene, "title", &card, {0, 40, 0}, "Settings");
    Label& sidebar = makeLabel(scene, "sidebar", &menu.gameObject(), {-500, 0, 0}, "Back");

    void SetUp() override {
        menu.setAlpha(0.5f);
        group.alpha = 0.5f;
        background.setAlpha(0.8f);
        title.setAlpha(0.9f);
    }
};

TEST_F(UiAlpha, MultipliesOwnAlphaByEveryGroupAbove) {
    EXPECT_FLOAT_EQ(title.effectiveAlpha(), 0.9f * 0.5f * 0.5f);
    // A group on the widget's own object counts too; the panel's own alpha counts once, not twice.
    EXPECT_FLOAT_EQ(background.effectiveAlpha(), 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(menu.effectiveAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(sidebar.effectiveAlpha(), 0.5f); // a sibling branch is not under the group
}

TEST_F(UiAlpha, DisabledGroupsDoNotFade) {
    // Both groups keep their alpha of 0.5 but stop counting once disabled, which leaves the
    // label's own 0.9.
    group.setEnabled(false);
    menu.setEnabled(false);
    EXPECT_FLOAT_EQ(title.effectiveAlpha(), 0.9f);
}

TEST_F(UiAlpha, VisibleNeedsActiveEnabledAndSomeAlpha) {
    EXPECT_TRUE(title.isVisible());
    group.alpha = 0;
    EXPECT_FALSE(title.isVisible());
    EXPECT_TRUE(sidebar.isVisible());
    group.alpha = 1;
    card.setActive(false);
    EXPECT_FALSE(title.isVisible());
    card.setActive(true);
    title.setEnabled(false);
    EXPECT_FALSE(title.isVisible());
}

TEST(UiWidget, WorldRectComposesParentPositionsScalesAndPivot) {
    Scene scene;
    Panel& root = makePanel(scene, "root", nullptr, {100, 50, 0});
    root.transform().setLocalScale({2, 2, 1});
    Sprite& icon = makeSprite(scene, "icon", &root.gameObject(), {10, -5, 0}, "ball_icon", {20, 10});
    // The parent's scale applies to offset and size alike: x is 100 + 2·10 = 120, y is 50 + 2·(-5)
    // = 40, and 20×10 becomes 40×20. Rect takes the minimum corner, so the centred pivot gives
    // (120 - 20, 40 - 10) = (100, 30).
    EXPECT_EQ(icon.worldRect(), (Rect{100, 30, 40, 20})); // centre (120, 40), 40×20
    icon.pivot = {0, 1};                                  // top-left at the position
    EXPECT_EQ(icon.worldRect(), (Rect{120, 20, 40, 20}));
    EXPECT_TRUE(icon.worldRect().contains({130, 30}));
    EXPECT_FALSE(icon.worldRect().contains({119, 30}));
}

} // namespace
} // namespace wb::ui
