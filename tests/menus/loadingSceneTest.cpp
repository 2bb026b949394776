// The loading screen on the real data: the label shows "% " and the progress until the match scene takes
// over, and label shadows keep to their labels.
#include "menus/loadingScene.h"

#include "content/LoadingScene.h"
#include "match/MainScript.h"
#include "menus/DropShadow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace wb;

TEST(loadingScene, ShowsTheProgressAsAFractionUntilTheMatchSceneTakesOver) {
    Scene scene;
    scene.load(content::loadingSceneBuilder());
    HeadlessDriver driver(scene);
    std::vector<std::string> shown;
    long heldAt = -1, takenOverAt = -1;
    int shadowBehind = 0; // frames in which the label's shadow said something else
    int drawnOver = 0;    // frames in which it was drawn after the label
    // The run is capped at 120 frames, two seconds, so a load that never finishes ends in the
    // ASSERT on takenOverAt instead of looping on.
    for (long frame = 0; frame < 120 && takenOverAt < 0; ++frame) {
        driver.frames(1);
        // Objects are looked up again in every frame, as the label goes away with its scene when
        // the match takes over.
        if (GameObject* text = scene.findIncludingInactive("loadingText")) {
            const std::string& t = text->getComponent<ui::Label>()->text();
            if (shown.empty() || shown.back() != t) shown.push_back(t);
            auto* shadow = scene.findIncludingInactive("loadingTextShadow")->getComponent<ui::Label>();
            shadowBehind += shadow->text() != t;
            const std::vector<ui::Widget*> order = ui::widgetsInDrawOrder(scene);
            // A later place in the list means drawn later, so on top; the comparison adds 1 for a
            // frame in which the shadow comes after its label.
            drawnOver += std::find(order.begin(), order.end(), shadow) >
                         std::find(order.begin(), order.end(), text->getComponent<ui::Label>());
            // async is tested before use, since it may not be set yet. heldAt keeps just the first
            // frame at the held progress.
            auto* ls = scene.findIncludingInactive("loadingScene")->getComponent<loadingScene>();
            if (heldAt < 0 && ls->async && ls->async->progress() == SceneLoadOperation::kHeldProgress)
                heldAt = frame;
        } else if (scene.findIncludingInactive(MainScript::kObjectName)) {
            takenOverAt = frame;
        }
    }
    ASSERT_GE(takenOverAt, 0) << "the match scene took over";
    EXPECT_EQ(shadowBehind, 0) << "the shadow shows every refresh in the frame of the label's";
    EXPECT_EQ(drawnOver, 0) << "the shadow draws behind its label";
    EXPECT_LE(takenOverAt - heldAt, 3) << "within a refresh of the load finishing";
    // Three texts at least: 0, the held 0.9 and something between, so a label that jumps from
    // start to end fails.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "% 0");
    EXPECT_EQ(shown.back(), "% 0.9");
    // rfind with position 0 matches only at the start: "% 0.45" passes and "% 45" does not.
    for (const std::string& s : shown)
        EXPECT_EQ(s.rfind("% 0", 0), 0u) << s << ": a fraction, never a percentage figure";
    driver.frames(5);
    EXPECT_EQ(scene.findIncludingInactive("loadingText"), nullptr) << "nothing returns to the loading screen";
}

// 0.45f is held as roughly 0.449999988 and 0.9f as 0.899999976, so the text has to be the shortest
// one that still names the float, not all its digits.
TEST(loadingScene, ProgressTextIsThePrefixAndTheShortestFraction) {
    EXPECT_EQ(loadingScene::progressText(0), "% 0");
    EXPECT_EQ(loadingScene::progressText(0.5f), "% 0.5");
    EXPECT_EQ(loadingScene::progressText(0.45f), "% 0.45");
    EXPECT_EQ(loadingScene::progressText(0.9f), "% 0.9");
}

TEST(DropShadow, KeepsItsOffsetFromItsLabelALittleLowerAndSaysWhatTheLabelSaysInItsSize) {
    Scene scene;
    GameObject* shadowObject = nullptr;
    ui::Label* label = nullptr;
    scene.load([&](Scene& s) {
        GameObject& canvas = s.create("canvas");
        GameObject& shadow = s.create("shadow", &canvas);
        GameObject& text = s.create("text", &canvas);
        text.transform().setLocalPosition({5, 5, 0});
        label = &text.addComponent<ui::Label>("READY");
        label->fontSize = 60;
        shadow.addComponent<ui::Label>("");
        // The shadow's own text starts empty, so the words it shows later must have come from the
        // label.
        shadow.addComponent<DropShadow>().label = &text;
        shadowObject = &shadow;
    });
    // Both objects are children of the canvas, so their local positions compare directly: from
    // (40, 40) one frame must bring the shadow to (4.9, 5.1).
    shadowObject->transform().setLocalPosition({40, 40, 0}); // knocked away
    HeadlessDriver(scene).frames(1);
    const Vec3 p = shadowObject->transform().localPosition();
    EXPECT_NEAR(p.x, 5 - 0.1f, 1e-5f);
    EXPECT_NEAR(p.y, 5 + 0.1f, 1e-5f) << "0.2 up, then 0.1 down";
    auto* copy = shadowObject->getComponent<ui::Label>();
    EXPECT_EQ(copy->text(), "READY");
    EXPECT_FLOAT_EQ(copy->fontSize, 60);
}
