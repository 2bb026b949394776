/*
 * Runs widget tweens on a hand-driven clock and checks where they end. A fade on a panel must show
 * in the label under it, finished tweens must land exactly on their targets and leave the scene's
 * tween list, and destroying an object must end the tweens on it and on its children.
 */
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/WidgetFactory.h"
#include "platform/ui/WidgetTweens.h"

#include <gtest/gtest.h>

namespace wb::ui {
namespace {

TEST(UiWidgetTweens, FadesAndColourTweensReachTheirTargets) {
    Scene scene;
    HeadlessDriver driver(scene);
    Panel& hud = makePanel(scene, "hud", nullptr);
    Label& goal = makeLabel(scene, "goalLabel", &hud.gameObject(), {0, 178, 0}, "GOAL!");
    CanvasGroup& group = hud.gameObject().addComponent<CanvasGroup>();

    // With a linear ease, 0.25 s of the 0.5 s fade takes the panel from 1 to 0.5.
    fadeAlpha(hud, 0, 0.5f, Ease::Linear);
    driver.advance(0.25);
    EXPECT_NEAR(goal.effectiveAlpha(), 0.5f, 1e-3); // the panel's fade reaches the label under it
    driver.advance(0.25);
    EXPECT_EQ(hud.alpha(), 0);
    EXPECT_FALSE(goal.isVisible());

    const Color gold{1, 0.8f, 0, 0.5f};
    tweenColor(goal, gold, 0.3f);
    fadeAlpha(group, 0.25f, 0.3f);
    driver.advance(0.3);
    EXPECT_EQ(goal.color, gold);
    EXPECT_EQ(group.alpha, 0.25f);
    EXPECT_EQ(scene.tweens().size(), 0u);
}

TEST(UiWidgetTweens, FadeDiesWithItsWidget) {
    Scene scene;
    HeadlessDriver driver(scene);
    Panel& popup = makePanel(scene, "popup", nullptr);
    Label& text = makeLabel(scene, "text", &popup.gameObject(), {}, "Paused");
    // The handles are kept so that they can be asked after their targets are gone. One tween runs
    // on the child and one on the parent's transform, and both are still under way when the parent
    // is destroyed at 0.2 s.
    Tween fade = fadeAlpha(text, 0, 1);
    Tween slide = moveLocal(popup.transform(), {0, 400, 0}, 1);
    driver.advance(0.2);
    scene.destroy(popup.gameObject()); // takes its child along
    driver.advance(1.0);
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(slide.isActive());
    EXPECT_EQ(scene.tweens().size(), 0u);
}

} // namespace
} // namespace wb::ui
