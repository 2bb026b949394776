/*
 * Aims touches and mouse presses at canvas points and checks which widget takes them, in what
 * order the button signals fire and when a hold ends. Buttons made through PointerWorld report to
 * its Journal; send injects events and runs one frame, and take returns the lines noted since the
 * last take. The table tests build a new PointerWorld per case, so that no widget of one case can
 * cover those of the next. The last test checks the conversion between window pixels and canvas
 * units by itself.
 */
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wb {
namespace {

/// Notes every press, release and click of the buttons it watches, in order ("kick+", "kick-", "kick!").
struct Journal {
    std::vector<std::string> lines;

    // The handlers hold this Journal's address, so it must not move or go away while a watched
    // button can still fire. The name is copied, so they need nothing from the button's object
    // later.
    void watch(ui::Button& b) {
        const std::string name = b.gameObject().name;
        b.onPress.add([this, name] { lines.push_back(name + "+"); });
        b.onRelease.add([this, name] { lines.push_back(name + "-"); });
        b.onClick.add([this, name] { lines.push_back(name + "!"); });
    }
    // Returns the lines and leaves the list empty, so the next check sees only what came after
    // this one.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

/// A scene with an input system and a journal of the buttons made through button().
struct PointerWorld {
    // Must stay the first member: the driver and the input system are made from it, in the order
    // declared.
    Scene scene;
    HeadlessDriver driver{scene};
    InputSystem& input = scene.addSystem<InputSystem>();
    Journal journal;

    // Buttons a test should see in the journal have to be made here; one made straight through
    // ui::makeButton goes unnoticed.
    ui::Button& button(const char* name, GameObject* parent, Vec3 at, Vec2 size = {200, 200}) {
        ui::Button& b = ui::makeButton(scene, name, parent, at, size);
        journal.watch(b);
        return b;
    }
    /// Events reach the UI at the next frame's input phase.
    void send(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events)
            input.inject(e);
        driver.frames(1);
    }
};

// PointerWorld is no test fixture itself, so the table tests can make worlds of their own inside a
// test body.
struct PointerScene : ::testing::Test, PointerWorld {};

TEST_F(PointerScene, AFingerPressesTheButtonUnderItHoldsItAndClicksItWhenLiftedThere) {
    ui::Button& kick = button("kick", nullptr, {-500, -220, 0});
    // 20 units right of and above the button's position, well within its 200 by 200 rect.
    send({InputEvent::touchDown(7, {-480, -200})});
    EXPECT_EQ(journal.take(), Lines{"kick+"});
    EXPECT_TRUE(kick.isHeld());
    ASSERT_EQ(Input::of(scene).touches().size(), 1u);
    EXPECT_TRUE(Input::of(scene).touches()[0].began);

    driver.frames(30); // held while the finger stays down
    EXPECT_TRUE(kick.isHeld());
    EXPECT_TRUE(journal.take().empty());

    send({InputEvent::touchUp(7, {-480, -200})});
    // The release comes before the click, and the click only because the finger was lifted over
    // the button.
    EXPECT_EQ(journal.take(), (Lines{"kick-", "kick!"}));
    EXPECT_FALSE(kick.isHeld());
    driver.frames(1);
    EXPECT_TRUE(Input::of(scene).touches().empty()) << "an ended touch is gone the frame after";
}

TEST_F(PointerScene, TheTopmostCatcherTakesThePointer) {
    // Draw order: roots as made, a parent under its children, siblings by depth then as made.
    struct Case {
        const char* name;
        std::function<void(PointerWorld&)> arrange;
        const char* pressed; // nullptr: nothing pressed
    };
    const Case cases[] = {
        {"the later sibling is on top",
         [](PointerWorld& f) {
             GameObject& p = f.scene.create("layer");
             f.button("first", &p, Vec3(0));
             f.button("second", &p, Vec3(0));
         },
         "second"},
        {"a higher depth wins over the order made",
         [](PointerWorld& f) {
             GameObject& p = f.scene.create("layer");
             // The earlier sibling would lie underneath, so only the depth can bring it to the
             // top.
             f.button("first", &p, Vec3(0)).depth = 5;
             f.button("second", &p, Vec3(0));
         },
         "first"},
        {"a child is over its parent",
         [](PointerWorld& f) {
             ui::Button& parent = f.button("parent", nullptr, Vec3(0), {600, 600});
             f.button("child", &parent.gameObject(), Vec3(0));
         },
         "child"},
        {"a later root is over an earlier root's deep child",
         [](PointerWorld& f) {
             GameObject& a = f.scene.create("a");
             GameObject& deep = f.scene.create("deep", &a);
             f.button("deepButton", &deep, Vec3(0)).depth = 100; // depth orders siblings only
             f.button("later", nullptr, Vec3(0));
         },
         "later"},
        {"a label over a button leaves it the touch",
         [](PointerWorld& f) {
             ui::Button& b = f.button("kick", nullptr, Vec3(0));
             ui::makeLabel(f.scene, "keyHint", &b.gameObject(), Vec3(0), "A");
             // The panel is a later root and is widened over the button. Neither it nor the label
             // may catch the touch.
             ui::makePanel(f.scene, "cover", nullptr).width = 2000;
         },
         "kick"},
        {"a sprite on a button hands the touch to the button",
         [](PointerWorld& f) {
             ui::Button& b = f.button("kick", nullptr, Vec3(0));
             ui::makeSprite(f.scene, "art", &b.gameObject(), Vec3(0), "kick_art", {200, 200});
         },
         "kick"},
        {"a backdrop sprite swallows the touch",
         [](PointerWorld& f) {
             f.button("kick", nullptr, Vec3(0));
             // As a later root the sprite is on top, and it has no button as a parent to hand the
             // touch to. The journal notes buttons only, so a swallowed touch shows as an empty
             // list.
             ui::makeSprite(f.scene, "backdrop", nullptr, Vec3(0), "", {1280, 720});
         },
         nullptr},
        {"outside every rect",
         [](PointerWorld& f) {
             // The button sits at x 400 and is 200 wide, so the pointer at x 10 misses it.
             f.button("kick", nullptr, {400, 0, 0});
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerWorld f;
        c.arrange(f);
        f.send({InputEvent::mouseDown({10, 10})});
        f.send({InputEvent::mouseUp({10, 10})});
        // All three lines must carry one name: press, release and click go to the button that took
        // the press.
        const Lines expected = c.pressed ? Lines{std::string(c.pressed) + "+", std::string(c.pressed) + "-",
                                                 std::string(c.pressed) + "!"}
                                         : Lines{};
        EXPECT_EQ(f.journal.take(), expected);
    }
}

TEST_F(PointerScene, GuardsEitherPassThePointerThroughOrSpendIt) {
    // "under" lies below "top"; a guard on top either lets the pointer reach "under" or spends it.
    struct Case {
        const char* name;
        std::function<void(ui::Button& top, ui::CanvasGroup& group)> arrange;
        const char* pressed;
    };
    // Two outcomes to keep apart. With interactable or isEnabled off, top is still hit and uses up
    // the touch, so the journal stays empty. With blocksRaycasts or colliderEnabled off, alpha 0,
    // the object inactive or the component disabled, top is not hit at all and "under" gets the
    // press, release and click.
    const Case cases[] = {
        {"plain top", [](ui::Button&, ui::CanvasGroup&) {}, "top"},
        {"group not interactable: top still covers, nothing acts",
         [](ui::Button&, ui::CanvasGroup& g) { g.interactable = false; }, nullptr},
        {"top greyed out (isEnabled off): covers, does not act",
         [](ui::Button& t, ui::CanvasGroup&) { t.isEnabled = false; }, nullptr},
        {"group lets hits through", [](ui::Button&, ui::CanvasGroup& g) { g.blocksRaycasts = false; },
         "under"},
        {"top's collider off", [](ui::Button& t, ui::CanvasGroup&) { t.colliderEnabled = false; }, "under"},
        {"top faded out to nothing", [](ui::Button&, ui::CanvasGroup& g) { g.alpha = 0; }, "under"},
        {"top inactive", [](ui::Button& t, ui::CanvasGroup&) { t.gameObject().setActive(false); }, "under"},
        {"top's component disabled", [](ui::Button& t, ui::CanvasGroup&) { t.setEnabled(false); }, "under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerWorld f;
        f.button("under", nullptr, Vec3(0));
        GameObject& dialog = f.scene.create("dialog");
        // The group sits on the parent, so its settings reach top without touching "under", which
        // is a root of its own.
        ui::CanvasGroup& group = dialog.addComponent<ui::CanvasGroup>();
        ui::Button& top = f.button("top", &dialog, Vec3(0));
        // Runs once both buttons exist and before the touch goes down, so the guard is in place
        // for the whole touch.
        c.arrange(top, group);
        f.send({InputEvent::touchDown(1, Vec2(0))});
        f.send({InputEvent::touchUp(1, Vec2(0))});
        const Lines expected = c.pressed ? Lines{std::string(c.pressed) + "+", std::string(c.pressed) + "-",
                                                 std::string(c.pressed) + "!"}
                                         : Lines{};
        EXPECT_EQ(f.journal.take(), expected);
    }
}

TEST_F(PointerScene, TwoFingersHoldTwoButtonsAtOnceAndLetGoEachOnItsOwn) {
    ui::Button& blue = button("blue", nullptr, {-500, -220, 0});
    ui::Button& red = button("red", nullptr, {500, -220, 0});
    send({InputEvent::touchDown(1, {-500, -220})});
    send({InputEvent::touchDown(2, {500, -220})});
    EXPECT_TRUE(blue.isHeld() && red.isHeld());
    EXPECT_EQ(journal.take(), (Lines{"blue+", "red+"}));

    // The Blue finger slides off its button: the button stays held until that finger comes up.
    send({InputEvent::touchMove(1, {0, 200})});
    EXPECT_TRUE(blue.isHeld());
    send({InputEvent::touchUp(1, {0, 200})});
    EXPECT_EQ(journal.take(), Lines{"blue-"}) << "released where it was let go, so no click";
    EXPECT_FALSE(blue.isHeld());
    EXPECT_TRUE(red.isHeld()) << "the other finger still holds Red";

    send({InputEvent::touchUp(2, {500, -220})});
    EXPECT_EQ(journal.take(), (Lines{"red-", "red!"}));
}

TEST_F(PointerScene, AButtonHeldByTwoPointersIsReleasedByTheLast) {
    ui::Button& kick = button("kick", nullptr, Vec3(0));
    // Touch and mouse are separate pointers, here both on the button within one frame: the first
    // to arrive presses it and the second adds a hold without a second press.
    send({InputEvent::touchDown(1, Vec2(0)), InputEvent::mouseDown(Vec2(10))});
    EXPECT_EQ(journal.take(), Lines{"kick+"});
    send({InputEvent::touchUp(1, Vec2(0))});
    EXPECT_TRUE(kick.isHeld());
    // Clicks are counted per pointer, press and release per button. The touch therefore clicks
    // while the mouse still holds, and the full order is press, click, release, click.
    EXPECT_EQ(journal.take(), Lines{"kick!"});
    send({InputEvent::mouseUp(Vec2(10))});
    EXPECT_EQ(journal.take(), (Lines{"kick-", "kick!"}));
}

TEST_F(PointerScene, AReleaseLandsEvenOnAButtonThatCannotBeClickedAnyMore) {
    // A match that stops while a finger holds its kick button must still bring the leg down.
    GameObject& layout = scene.create("layout");
    ui::CanvasGroup& group = layout.addComponent<ui::CanvasGroup>();
    button("kick", &layout, Vec3(0));
    send({InputEvent::touchDown(1, Vec2(0))});
    // Changed between the frames of the press and the lift. At the lift the button can no longer
    // be hit, so the release has to go to the button remembered from the press; the click is left
    // out.
    group.interactable = false;
    group.alpha = 0;
    send({InputEvent::touchUp(1, Vec2(0))});
    EXPECT_EQ(journal.take(), (Lines{"kick+", "kick-"}));
}

TEST_F(PointerScene, ATapWithinOneFramePressesAndReleasesInOrder) {
    button("kick", nullptr, Vec3(0));
    // Both events fall in one frame, so neither may replace the other: the signals come in full,
    // and the touch stays listed for that frame with began and ended both set.
    send({InputEvent::touchDown(3, Vec2(0)), InputEvent::touchUp(3, Vec2(0))});
    EXPECT_EQ(journal.take(), (Lines{"kick+", "kick-", "kick!"}));
    ASSERT_EQ(Input::of(scene).touches().size(), 1u);
    EXPECT_TRUE(Input::of(scene).touches()[0].began && Input::of(scene).touches()[0].ended);
}

TEST_F(PointerScene, LosingFocusLetsGoOfEveryPointer) {
    button("blue", nullptr, {-500, 0, 0});
    button("red", nullptr, {500, 0, 0});
    send({InputEvent::touchDown(1, {-500, 0}), InputEvent::mouseDown({500, 0})});
    // Thrown away on purpose, so the next check holds only what the loss of focus causes.
    journal.take();
    send({InputEvent::focusLost()});
    // Each pointer is let go where it stands, still over its button, so clicks follow the
    // releases. The mouse on red comes before the finger on blue, although the finger went down
    // first.
    EXPECT_EQ(journal.take(), (Lines{"red-", "red!", "blue-", "blue!"}));
    EXPECT_FALSE(Input::of(scene).mouseButton(MouseButton::Left));
    send({InputEvent::touchUp(1, {-500, 0}), InputEvent::mouseUp({500, 0})});
    EXPECT_TRUE(journal.take().empty()) << "the late ups find nothing held";
}

TEST_F(PointerScene, OnlyTheLeftMouseButtonWorksTheUi) {
    button("kick", nullptr, Vec3(0));
    send({InputEvent::mouseDown(Vec2(0), MouseButton::Right)});
    // The right button does reach Input; it is the UI alone that leaves it aside.
    EXPECT_TRUE(Input::of(scene).mouseButtonDown(MouseButton::Right));
    send({InputEvent::mouseUp(Vec2(0), MouseButton::Right)});
    EXPECT_TRUE(journal.take().empty());
}

TEST_F(PointerScene, AToggleFlipsOnceWhenTheFingerComesUpOverIt) {
    // Starts switched on, at the canvas centre, where the touches below go down.
    ui::Toggle& sound = scene.create("sound").addComponent<ui::Toggle>(true);
    send({InputEvent::touchDown(1, Vec2(0))});
    EXPECT_TRUE(sound.value()) << "not on the way down";
    send({InputEvent::touchUp(1, Vec2(0))});
    EXPECT_FALSE(sound.value());
    // Starts on the toggle and ends at (300, 0), outside it. The value is already false here, so a
    // wrong flip would show as true.
    send({InputEvent::touchDown(1, Vec2(0)), InputEvent::touchUp(1, {300, 0})});
    EXPECT_FALSE(sound.value()) << "lifted elsewhere: no flip";
}

TEST_F(PointerScene, AHeldButtonThatIsDestroyedIsForgotten) {
    ui::Button& kick = button("kick", nullptr, Vec3(0));
    send({InputEvent::touchDown(1, Vec2(0))});
    scene.destroy(kick.gameObject());
    driver.frames(1);
    send({InputEvent::touchUp(1, Vec2(0))}); // must not touch the freed button
    // Destroying a held button fires neither release nor click: the press stays the only line.
    EXPECT_EQ(journal.take(), Lines{"kick+"});
}

TEST(CanvasViewport, FitsTheCanvasEvenlyAndCentresIt) {
    // The canvas is 1280 by 720. Width would allow a scale of 2, height only 1.5, and the smaller
    // one wins. The canvas then covers 1920 pixels across, leaving bars of 320 on each side.
    const ui::CanvasViewport wide{2560, 1080}; // wider than 16:9: bars left and right
    EXPECT_FLOAT_EQ(wide.scale(), 1.5f);
    EXPECT_EQ(wide.toCanvas({1280, 540}), Vec2(0, 0));
    // 1280 - 960 is 320, the pixel where the left bar ends. Canvas y grows upwards from the
    // centre, so pixel row 0 is y 360.
    EXPECT_EQ(wide.toCanvas({1280 - 960, 0}), Vec2(-640, 360)) << "the canvas's top-left corner";
    // Here width sets the scale: 640 / 1280 is 0.5 against 1 for the height. The canvas takes 360
    // of the 720 rows, with bars of 180 above and below.
    const ui::CanvasViewport tall{640, 720}; // narrower: bars above and below
    EXPECT_FLOAT_EQ(tall.scale(), 0.5f);
    EXPECT_EQ(tall.toCanvas({640, 360}), Vec2(640, 0)) << "the canvas's right edge";
    // The point goes through (-394, -192) on the canvas and must come back exactly, so the two
    // conversions have to undo each other.
    EXPECT_EQ(tall.toPixels(tall.toCanvas({123, 456})), Vec2(123, 456));
}

} // namespace
} // namespace wb
