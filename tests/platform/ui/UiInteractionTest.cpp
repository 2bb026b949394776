#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wb::ui {
namespace {

// screen (CanvasGroup) > row > play (Button)
struct ButtonScreen {
    Scene scene;
    GameObject& screen = scene.create("screen");
    CanvasGroup& group = screen.addComponent<CanvasGroup>();
    GameObject& row = scene.create("row", &screen);
    Button& play = makeButton(scene, "play", &row, {0, -200, 0}, {300, 80});
    int clicks = 0;

    ButtonScreen() {
        play.onClick.add([this] { ++clicks; });
    }
};

TEST(UiButtonGuards, ClickRunsOnlyWhenEverythingAllowsIt) {
    struct Case {
        const char* name;
        std::function<void(ButtonScreen&)> arrange;
        bool clicks;
    };
    const Case cases[] = {
        {"plain button", [](ButtonScreen&) {}, true},
        {"own object inactive", [](ButtonScreen& f) { f.play.gameObject().setActive(false); }, false},
        {"parent inactive", [](ButtonScreen& f) { f.row.setActive(false); }, false},
        {"component disabled", [](ButtonScreen& f) { f.play.setEnabled(false); }, false},
        {"isEnabled off", [](ButtonScreen& f) { f.play.isEnabled = false; }, false},
        {"collider off", [](ButtonScreen& f) { f.play.colliderEnabled = false; }, false},
        {"group not interactable", [](ButtonScreen& f) { f.group.interactable = false; }, false},
        {"disabled group does not forbid",
         [](ButtonScreen& f) {
             f.group.interactable = false;
             f.group.setEnabled(false);
         },
         true},
        {"faded out but interactable", [](ButtonScreen& f) { f.group.alpha = 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScreen f;
        c.arrange(f);
        EXPECT_EQ(f.play.canClick(), c.clicks);
        EXPECT_EQ(f.play.click(), c.clicks);
        EXPECT_EQ(f.clicks, c.clicks ? 1 : 0);
    }
}

TEST(UiButtonGuards, ListenersRunInOrderAndOneAddedDuringAClickWaits) {
    ButtonScreen f;
    Button& play = f.play;
    std::vector<int> order;
    play.onClick.clear();
    play.onClick.add([&] { order.push_back(1); });
    play.onClick.add([&] {
        order.push_back(2);
        play.onClick.add([&] { order.push_back(3); });
    });
    play.click();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    play.click();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST(UiToggle, NotifiesOnRealChangesOnlyAndNotWhenToldNotTo) {
    Scene scene;
    Toggle& sound = scene.create("sound").addComponent<Toggle>(true);
    std::vector<bool> heard;
    sound.onChange.add([&](bool on) { heard.push_back(on); });
    sound.setValue(true); // no change
    sound.setValueWithoutNotify(false);
    EXPECT_FALSE(sound.value());
    sound.setValue(true);
    EXPECT_TRUE(sound.click());
    EXPECT_FALSE(sound.value());
    sound.gameObject().setActive(false);
    EXPECT_FALSE(sound.click());
    EXPECT_FALSE(sound.value());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(UiTextInput, RefusesCharactersPastMaxLength) {
    Scene scene;
    TextInput& name = scene.create("name").addComponent<TextInput>();
    name.maxLength = 5;
    std::vector<std::string> changes;
    name.onChange.add([&](const std::string& v) { changes.push_back(v); });
    EXPECT_EQ(name.type("Pel"), 3u);
    EXPECT_EQ(name.type("éxyz"), 2u); // "é" is one character of two bytes
    EXPECT_EQ(name.value(), "Pelé" + std::string("x"));
    EXPECT_EQ(name.length(), 5u);
    EXPECT_EQ(name.type("!"), 0u);
    EXPECT_TRUE(name.backspace());
    EXPECT_TRUE(name.backspace()); // takes both bytes of "é"
    EXPECT_EQ(name.value(), "Pel");
    name.setValue("Ronaldinho");
    EXPECT_EQ(name.value(), "Ronal");
    EXPECT_EQ(changes, (std::vector<std::string>{"Pel", "Pelé" + std::string("x"), "Pelé", "Pel", "Ronal"}));

    std::string submitted;
    name.onSubmit.add([&](const std::string& v) { submitted = v; });
    name.submit();
    EXPECT_EQ(submitted, "Ronal");

    name.maxLength = 0; // no limit
    EXPECT_EQ(name.type(std::string(40, 'o')), 40u);
}

} // namespace
} // namespace wb::ui
