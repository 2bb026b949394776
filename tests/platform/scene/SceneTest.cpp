// The scene graph: how objects are found, copied, activated and destroyed, and the order of the lifecycle.
#include "platform/scene/Scene.h"

#include "platform/log/Log.h"
#include "platform/scene/CloneMap.h"
#include "platform/time/HeadlessDriver.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace wb;

namespace {

/// Writes every lifecycle call it gets into a shared journal.
class Journal : public Cloneable<Journal> {
public:
    // An empty id stands for the object's name. A given id travels with the component into a
    // template copy, so "tpl" and "part" still appear in the journal when the copies wake.
    explicit Journal(std::vector<std::string>* out, std::string id = "") : out_(out), id_(std::move(id)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    // Per-frame calls are counted, not journaled, so running more frames does not lengthen the
    // journal and its exact size can be checked.
    void fixedUpdate() override { ++fixedUpdates; }
    void update() override { ++updates; }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    int updates = 0;
    int fixedUpdates = 0;
    GameObject* partner = nullptr; // a reference that a template copy must remap

    // The map gives the copy for an object inside the template and hands back the same pointer for
    // one outside it. Without this step a copied component would go on pointing at the template's
    // child.
    void remapReferences(const CloneMap& map) override { partner = map.map(partner); }

private:
    // The name is read at the moment of the call, so an object renamed meanwhile is noted under
    // its new name.
    void note(const char* what) { out_->push_back((id_.empty() ? gameObject().name : id_) + "." + what); }
    std::vector<std::string>* out_;
    std::string id_;
};

} // namespace

TEST(Scene, BuildsFindsAndRunsTheLifecycleInOrder) {
    std::vector<std::string> calls;
    Scene scene;
    scene.load([&](Scene& s) {
        GameObject& root = s.create("MainObj");
        root.addComponent<Journal>(&calls);
        GameObject& child = s.create("Panel", &root);
        child.addComponent<Journal>(&calls);
        // Nothing is awake while the builder runs, so components may refer to objects made later.
        EXPECT_TRUE(calls.empty());
    });
    // The parent gets awake and onEnable before the child gets its awake: the two calls come as a
    // pair per object, not as two passes. No start appears yet, since that waits for the first
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"MainObj.awake", "MainObj.onEnable", "Panel.awake",
                                               "Panel.onEnable"}));
    HeadlessDriver(scene).frames(3);
    // Four calls from the load and one start per component make six. The three updates and two
    // fixed steps go into the counters instead.
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[4], "MainObj.start");
    auto* j = scene.find("MainObj")->getComponent<Journal>();
    EXPECT_EQ(j->updates, 3);
    // Three frames of 1/60 s are 0.05 s: two fixed steps of 0.02 s.
    EXPECT_EQ(j->fixedUpdates, 2);
}

TEST(Scene, FindSkipsInactiveObjectsAndTheirChildren) {
    Scene scene;
    GameObject* parent = nullptr;
    scene.load([&](Scene& s) {
        parent = &s.create("Panel");
        GameObject& label = s.create("Label", parent);
        label.tag = "effectSource";
    });
    ASSERT_NE(scene.find("Label"), nullptr);
    // Only the parent is switched. The label's own switch stays on, so its disappearance from both
    // lookups below shows that they go by activity in the hierarchy, not by the object's own flag.
    parent->setActive(false);
    EXPECT_EQ(scene.find("Panel"), nullptr);
    EXPECT_EQ(scene.find("Label"), nullptr);
    EXPECT_EQ(scene.findWithTag("effectSource"), nullptr);
    EXPECT_NE(scene.findIncludingInactive("Label"), nullptr);
    parent->setActive(true);
    EXPECT_NE(scene.findWithTag("effectSource"), nullptr);
}

TEST(Scene, ActivationFollowsTheHierarchyAndWakesLateComers) {
    std::vector<std::string> calls;
    Scene scene;
    GameObject *root = nullptr, *hidden = nullptr;
    scene.load([&](Scene& s) {
        root = &s.create("root");
        root->addComponent<Journal>(&calls);
        hidden = &s.create("hidden", root);
        hidden->addComponent<Journal>(&calls);
        // Switched off while the builder still runs, so the load ends without waking or enabling
        // this component. Its first awake is therefore still owed when it is switched on further
        // down.
        hidden->setActive(false);
    });
    // Drops the calls made by the load, so that the next comparison covers one switch only.
    calls.clear();
    root->setActive(false);
    EXPECT_EQ(calls, std::vector<std::string>{"root.onDisable"}); // hidden was never enabled
    calls.clear();
    hidden->setActive(true); // still under an inactive parent: nothing happens yet
    EXPECT_TRUE(calls.empty());
    root->setActive(true);
    // The root was awake before and gets just onEnable. The hidden object becomes active for the
    // first time, so its overdue awake comes first, and the parent is served before the child.
    EXPECT_EQ(calls, (std::vector<std::string>{"root.onEnable", "hidden.awake", "hidden.onEnable"}));
}

// Activity is worked out once and kept until something is switched or moved: every change must show at once,
// however deep, and whatever is switched on later still starts and updates.
TEST(Scene, ActivityDeepInTheTreeFollowsEverySwitchMoveAndCopy) {
    std::vector<std::string> calls;
    Scene scene;
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *other = nullptr;
    Journal* late = nullptr;
    scene.load([&](Scene& s) {
        a = &s.create("a");
        b = &s.create("b", a);
        c = &s.create("c", b);
        other = &s.create("other");
        other->setActive(false);
    });
    HeadlessDriver driver(scene);
    driver.frames(1);
    // Asking here matters: it gives the scene an answer to keep, so that a stale one would show
    // after the switch of the grandparent below.
    EXPECT_TRUE(c->activeInHierarchy());
    a->setActive(false);
    EXPECT_FALSE(c->activeInHierarchy()) << "a grandparent switched off";
    a->setActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    // Moves the middle object while c itself is not touched. Its activity has to change through
    // two levels, and a, which merely lost a child, must stay active.
    b->setParent(other);
    EXPECT_FALSE(c->activeInHierarchy()) << "moved under an inactive object";
    EXPECT_TRUE(a->activeInHierarchy());
    b->setParent(a);
    EXPECT_TRUE(c->activeInHierarchy()) << "moved back";
    // By now b is back under a, so this copies a lone object that is switched off. The copy takes
    // over the switch, and turning it on afterwards concerns the copy alone.
    GameObject& copy = scene.instantiate(*other);
    EXPECT_FALSE(copy.activeInHierarchy()) << "a copy of an inactive template";
    copy.setActive(true);
    EXPECT_TRUE(copy.activeInHierarchy());

    // Switched on a few frames after everything else started: it still starts, then updates every frame.
    late = &c->addComponent<Journal>(&calls, "late");
    // Disabled before a frame has run, so its start is still outstanding. The three frames that
    // follow must neither start nor update it.
    late->setEnabled(false);
    driver.frames(3);
    EXPECT_EQ(late->updates, 0);
    late->setEnabled(true);
    driver.frames(2);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "late.start"), calls.end());
    // Two frames give two updates, so the late start falls in the same frame as the first update
    // and does not cost a frame.
    EXPECT_EQ(late->updates, 2);
}

TEST(Scene, TemplateCopiesKeepFieldsAndPointIntoThemselves) {
    std::vector<std::string> calls;
    Scene scene;
    GameObject* tpl = nullptr;
    GameObject* outside = nullptr;
    scene.load([&](Scene& s) {
        outside = &s.create("MainObj");
        tpl = &s.create("smoke");
        tpl->tag = "fx";
        tpl->layer = 26;
        tpl->transform().setLocalPosition({1, 2, 3});
        GameObject& part = s.create("puff", tpl);
        auto& j = tpl->addComponent<Journal>(&calls, "tpl");
        // The two partners cover both outcomes of remapping: this one points inside the template
        // and must change in a copy, the one on the part points outside and must stay.
        j.partner = &part;
        part.addComponent<Journal>(&calls, "part").partner = outside;
        // An inactive template never wakes its components, and its copies begin inactive too. That
        // lets a caller set up a copy before switching it on.
        tpl->setActive(false);
    });
    calls.clear();
    GameObject& copy = scene.instantiate(*tpl);
    EXPECT_NE(&copy, tpl);
    EXPECT_EQ(copy.name, "smoke");
    EXPECT_EQ(copy.tag, "fx");
    EXPECT_EQ(copy.layer, 26);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
    GameObject* copyPart = copy.child("puff");
    ASSERT_NE(copyPart, nullptr);
    EXPECT_EQ(copy.getComponent<Journal>()->partner, copyPart) << "inside the template: the copy's own child";
    EXPECT_EQ(copyPart->getComponent<Journal>()->partner, outside) << "outside the template: kept";
    EXPECT_TRUE(calls.empty()) << "an inactive copy is not awake";

    // This form also places the copy and hangs it under a parent. Like the plain copy it comes out
    // inactive, so it needs the setActive below before its components wake.
    GameObject& live = scene.instantiate(*tpl, Vec3(0, 5, 0), Quat(1, 0, 0, 0), outside);
    live.setActive(true);
    EXPECT_EQ(live.transform().parent(), &outside->transform());
    EXPECT_EQ(live.transform().position(), Vec3(0, 5, 0));
    // Four calls, all from the second copy: the template and the first copy stay switched off and
    // add nothing to the shared journal.
    EXPECT_EQ(calls, (std::vector<std::string>{"tpl.awake", "tpl.onEnable", "part.awake", "part.onEnable"}));
}

TEST(Scene, DestroyWaitsForTheEndOfTheFrame) {
    std::vector<std::string> calls;
    Scene scene;
    scene.load([&](Scene& s) {
        GameObject& a = s.create("doomed");
        a.addComponent<Journal>(&calls);
        s.create("child", &a).addComponent<Journal>(&calls);
        s.create("keeper");
    });

    /// Destroys "doomed" from its update, then checks the object is still there for the rest of the frame.
    class Destroyer : public Component {
    public:
        // Records what the rest of the frame can see right after destroy. It runs in the update
        // phase, so the checks happen well before the end of the frame, when the object is really
        // removed.
        void update() override {
            GameObject* d = scene().find("doomed");
            // Once the object is marked, find gives null, so a later update leaves the recorded
            // result alone.
            if (!d) return;
            scene().destroy(*d);
            // Marked at once (find no longer returns it) but the object itself lives to the frame's end.
            bool inScene = false;
            // Looks for the object by address in the scene's own list, because a lookup by name
            // already passes over it.
            for (const auto& o : scene().objects())
                inScene |= o.get() == d;
            stillThere = inScene && d->isDestroyed() && scene().find("doomed") == nullptr;
        }
        // Starts as false, so the expectation also fails if this update is never called.
        bool stillThere = false;
    };
    auto& destroyer = scene.find("keeper")->addComponent<Destroyer>();
    calls.clear();
    const std::size_t before = scene.objects().size();
    HeadlessDriver(scene).frames(1);
    EXPECT_TRUE(destroyer.stillThere);
    // Two fewer, from three to one: destroying "doomed" takes its child along, and the keeper
    // remains.
    EXPECT_EQ(scene.objects().size(), before - 2);
    // Both starts come first, because the objects are still live when the frame begins. At its end
    // each object gets onDisable and then onDestroy, with the parent finished before the child
    // begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"doomed.start", "child.start", "doomed.onDisable",
                                               "doomed.onDestroy", "child.onDisable", "child.onDestroy"}));
    EXPECT_TRUE(scene.find("keeper")->transform().children().empty());
}

// The frame keeps lists of what each phase calls; whatever is switched on, off or added in the middle of a
// phase, the phase calls exactly what a walk over every object at that moment would.
TEST(Scene, APhaseCallsWhatIsLiveWhenItsTurnComesWhateverChangesMidPhase) {
    /// Notes its updates by name; the first one also runs a switch on its first update of a frame.
    class Noter : public Component {
    public:
        Noter(std::vector<std::string>* out, std::function<void()> onUpdate = {})
            : out_(out), onUpdate_(std::move(onUpdate)) {}
        void update() override {
            // The name is noted before the switch runs, so the object that causes a change is
            // listed ahead of its effects.
            out_->push_back(gameObject().name);
            if (onUpdate_) onUpdate_();
        }
        void lateUpdate() override { out_->push_back(gameObject().name + ".late"); }

    private:
        std::vector<std::string>* out_;
        std::function<void()> onUpdate_;
    };
    /// Does nothing in any phase: skipped from the first frame on without changing what the others get.
    class Idle : public Component {};

    struct Case {
        const char* what;
        // Left empty in the first case, which is why the caller tests it before the call: calling
        // an empty std::function throws.
        std::function<void(Scene&, std::vector<std::string>*)> mid; // run by the first object's update
        std::vector<std::string> expected;                          // the frame's updates, in order
    };
    // The expected names follow the order of creation: first, middle, sleeper, last. The sleeper
    // is off when the measured frame begins, so it is listed only where a case wakes it. Woken
    // during the update of "first", it still gets its turn between "middle" and "last", because
    // that point of the phase has not been reached yet. In the last case a second "middle" would
    // appear if the added component did not wait.
    const std::vector<Case> cases = {
        {"nothing changes", {}, {"first", "middle", "last", "first.late", "middle.late", "last.late"}},
        {"a later object switched off misses its turn",
         [](Scene& s, std::vector<std::string>*) { s.find("last")->setActive(false); },
         {"first", "middle", "first.late", "middle.late"}},
        {"a later object switched back on, started before, takes its turn",
         [](Scene& s, std::vector<std::string>*) { s.findIncludingInactive("sleeper")->setActive(true); },
         {"first", "middle", "sleeper", "last", "first.late", "middle.late", "sleeper.late", "last.late"}},
        {"a component added mid-phase waits for its start",
         [](Scene& s, std::vector<std::string>* out) { s.find("middle")->addComponent<Noter>(out); },
         {"first", "middle", "last", "first.late", "middle.late", "last.late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> calls;
        // Keeps the switch out of the warm-up frames and is cleared after one use, so the change
        // happens once, in the measured frame. Like the journal it is declared before the scene,
        // so it outlives the closure in the scene that refers to it.
        bool armed = false;
        Scene scene;
        scene.load([&](Scene& s) {
            s.create("first").addComponent<Noter>(&calls, [&] {
                if (armed && c.mid) c.mid(scene, &calls);
                armed = false;
            });
            s.create("middle").addComponent<Idle>();
            s.find("middle")->addComponent<Noter>(&calls);
            s.create("sleeper").addComponent<Noter>(&calls);
            s.create("last").addComponent<Noter>(&calls);
        });
        // The sleeper has to be started here as well. Otherwise, when woken in the middle of a
        // phase, it would still owe its start and would not update in that same frame.
        HeadlessDriver(scene).frames(2); // everything has started, the idle ones are known
        scene.find("sleeper")->setActive(false);
        // One frame with the sleeper off lets the scene settle into that state before the measured
        // frame wakes it again.
        HeadlessDriver(scene).frames(1);
        calls.clear();
        armed = true;
        HeadlessDriver(scene).frames(1);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(Scene, ReloadRebuildsButKeepsSurvivors) {
    int builds = 0;
    Scene scene;
    scene.load([&](Scene& s) {
        ++builds;
        s.create("MainObj");
        // Only the first build makes the surviving object. The second build therefore cannot hide
        // a lost survivor by making another one under the same name.
        if (builds == 1) {
            GameObject& online = s.create("Online Root");
            s.create("ApiClass_", &online);
            // Only the root is marked, yet its child must be there after the reload too: keeping
            // an object keeps what hangs below it.
            s.keepOnReload(online);
        }
    });
    GameObject* online = scene.find("Online Root");
    GameObject* mainBefore = scene.find("MainObj");
    // The new name marks the old object. The rebuilt one is called "MainObj" again, so finding no
    // "changed" proves that the old one went away.
    scene.find("MainObj")->name = "changed";
    scene.requestReload();
    EXPECT_NE(scene.find("changed"), nullptr) << "a reload waits for the end of the frame";
    HeadlessDriver(scene).frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(scene.find("changed"), nullptr);
    EXPECT_NE(scene.find("MainObj"), nullptr);
    (void)mainBefore;
    // Compares addresses, so it must be the very same object and not a lookalike made by the
    // second build.
    EXPECT_EQ(scene.find("Online Root"), online);
    EXPECT_NE(scene.find("ApiClass_"), nullptr);
}

TEST(Transform, WorldValuesFollowTheParentAndEulerAnglesAreNormalised) {
    Scene scene;
    GameObject& parent = scene.create("p");
    GameObject& child = scene.create("c", &parent);
    parent.transform().setLocalPosition({0, 1, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 1});
    // The quarter turn about y carries the child's offset (0, 0, 1) to (1, 0, 0). Adding the
    // parent's (0, 1, 0) gives (1, 1, 0).
    const Vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 1, 1e-5);
    EXPECT_NEAR(world.z, 0, 1e-5);
    child.transform().setPosition({0, 0, 0});
    // The parent stands one unit up and turns about y only, which leaves heights alone, so the
    // world origin lies at local y = -1.
    EXPECT_NEAR(child.transform().localPosition().y, -1, 1e-5);

    struct Case {
        Vec3 in, out;
    };
    // Angles go in as degrees of any size and come back between 0 and 360: -90 returns as 270, 400
    // as 40, -10 as 350, and a full turn as 0.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}},          {{-90, 0, 0}, {270, 0, 0}},
                          {{10, 20, 30}, {10, 20, 30}},    {{0, -45, 0}, {0, 315, 0}},
                          {{0, 360, 0}, {0, 0, 0}},        {{30, 400, -10}, {30, 40, 350}},
                          {{350, 180, 90}, {350, 180, 90}}};
    for (const Case& c : cases) {
        const Vec3 e = eulerFromQuat(quatFromEuler(c.in));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(e[k], c.out[k], 1e-3)
                << "axis " << k << " of " << c.in.x << "," << c.in.y << "," << c.in.z;
            // Stricter than the tolerance above: a rounding result such as -0.0005 would pass as
            // near 0 but breaks the range, and so does a result of exactly 360.
            EXPECT_GE(e[k], 0);
            EXPECT_LT(e[k], 360);
        }
    }
    // Re-parenting keeps the world place.
    GameObject& other = scene.create("o");
    other.transform().setLocalPosition({5, 0, 0});
    const Vec3 before = child.transform().position();
    // Without a second argument the world place is kept, so the local position must be worked out
    // anew: the child at the world origin ends up at x = -5 under the new parent.
    child.setParent(&other);
    const Vec3 after = child.transform().position();
    EXPECT_NEAR(glm::length(after - before), 0, 1e-5);
}

namespace {

/// Three objects in a chain, a root, a middle and a leaf, with the given local values.
struct Chain {
    // Must stay the first member. Members are set up in the order of declaration, and the three
    // references below are made from this scene.
    Scene scene;
    GameObject& root = scene.create("root");
    GameObject& middle = scene.create("middle", &root);
    GameObject& leaf = scene.create("leaf", &middle);

    void place(const Vec3& rootAt, const Vec3& middleTurn, const Vec3& middleScale, const Vec3& leafAt) {
        root.transform().setLocalPosition(rootAt);
        middle.transform().setLocalEulerAngles(middleTurn);
        middle.transform().setLocalScale(middleScale);
        middle.transform().setLocalPosition({0.5f, 0.25f, -1});
        leaf.transform().setLocalPosition(leafAt);
        leaf.transform().setLocalEulerAngles({10, 20, 30});
    }
};

// Compares with exact equality, not with a tolerance, so a kept value must be bit for bit what a
// fresh calculation gives. Calling it also makes the transforms work out these values, which the
// test below relies on.
void expectSameWorld(const Transform& kept, const Transform& fresh, const char* what) {
    EXPECT_EQ(kept.position(), fresh.position()) << what;
    EXPECT_EQ(kept.rotation(), fresh.rotation()) << what;
    EXPECT_EQ(kept.lossyScale(), fresh.lossyScale()) << what;
    EXPECT_EQ(kept.localToWorld(), fresh.localToWorld()) << what;
    EXPECT_EQ(kept.inverseTransformPoint({1, 2, 3}), fresh.inverseTransformPoint({1, 2, 3})) << what;
}

} // namespace

TEST(Transform, KeptWorldValuesFollowEveryChangeAboveToTheLastBit) {
    Chain kept;
    kept.place({1, 2, 3}, {0, 40, 0}, {2, 2, 2}, {0, 0, 1});
    struct Step {
        const char* what;
        std::function<void(Chain&)> change;
    };
    // The steps build on each other and cover changes above the leaf, on the leaf itself and in
    // the parentage. The order matters: the last step needs the middle object to be off the root.
    const Step steps[] = {
        {"root moved", [](Chain& c) { c.root.transform().setLocalPosition({-4, 0.5f, 7}); }},
        {"middle turned", [](Chain& c) { c.middle.transform().setLocalEulerAngles({15, 0, 75}); }},
        {"middle scaled", [](Chain& c) { c.middle.transform().setLocalScale({1, 3, 0.5f}); }},
        {"root turned", [](Chain& c) { c.root.transform().setRotation(quatFromEuler({0, 0, 33})); }},
        {"leaf placed in the world", [](Chain& c) { c.leaf.transform().setPosition({2, 2, 2}); }},
        {"middle placed in the world", [](Chain& c) { c.middle.transform().setPosition({9, -1, 0}); }},
        {"middle off the root, as it stood", [](Chain& c) { c.middle.setParent(nullptr, true); }},
        {"middle back under the root, local values kept", [](Chain& c) { c.middle.setParent(&c.root, false); }},
    };
    std::vector<const Step*> done;
    for (const Step& step : steps) {
        // Comparing the leaf with itself is only a means of reading its world values, so that the
        // following change meets values already kept and has to replace them.
        expectSameWorld(kept.leaf.transform(), kept.leaf.transform(), step.what); // every value kept
        const std::uint64_t before = kept.leaf.transform().worldVersion();
        step.change(kept);
        // The version of the leaf has to rise even when the change was made one or two levels
        // above it, where nothing touched the leaf directly.
        EXPECT_GT(kept.leaf.transform().worldVersion(), before) << step.what;
        done.push_back(&step);
        // The same changes on a chain whose world values were never asked for.
        Chain fresh;
        // Starts from the same values and replays the changes so far. In the third round, for
        // example, it moves the root, turns the middle and scales it before the comparison.
        fresh.place({1, 2, 3}, {0, 40, 0}, {2, 2, 2}, {0, 0, 1});
        for (const Step* s : done)
            s->change(fresh);
        expectSameWorld(kept.leaf.transform(), fresh.leaf.transform(), step.what);
        expectSameWorld(kept.middle.transform(), fresh.middle.transform(), step.what);
    }
    // Reading changes nothing.
    const std::uint64_t settled = kept.leaf.transform().worldVersion();
    (void)kept.leaf.transform().position();
    EXPECT_EQ(kept.leaf.transform().worldVersion(), settled);
}

namespace {

struct Clock : SceneSystem {};
struct FastClock : Clock {};
/// What a system may offer besides being one (the kind looked up is then a second base).
struct Speaker {
    virtual ~Speaker() = default;
    int volume = 3;
};
// The Speaker part of a Radio need not lie at the address of its SceneSystem part, so the lookup
// has to convert the pointer properly. Reading the volume through it checks that.
struct Radio : SceneSystem, Speaker {};

} // namespace

TEST(Scene, ASystemIsFoundByItsKindAlsoAfterAskingBeforeItWasAdded) {
    Scene scene;
    // Asked on purpose before anything is added: if the scene remembered this miss, the lookup
    // after addSystem would wrongly stay null.
    EXPECT_EQ(scene.system<Clock>(), nullptr);
    EXPECT_EQ(scene.system<Speaker>(), nullptr);
    FastClock& fast = scene.addSystem<FastClock>();
    EXPECT_EQ(scene.system<Clock>(), &fast) << "a derived kind counts, and a miss asked before is not kept";
    EXPECT_EQ(scene.system<FastClock>(), &fast);
    scene.addSystem<Clock>();
    EXPECT_EQ(scene.system<Clock>(), &fast) << "the first added wins";
    Radio& radio = scene.addSystem<Radio>();
    Speaker* speaker = scene.system<Speaker>();
    ASSERT_EQ(speaker, static_cast<Speaker*>(&radio));
    EXPECT_EQ(speaker->volume, 3);
    EXPECT_EQ(scene.system<Speaker>(), speaker) << "asked again";
    EXPECT_EQ(scene.system<Radio>(), &radio);
}
