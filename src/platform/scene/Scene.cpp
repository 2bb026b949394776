/*
 * Builds, runs and clears out the objects of a scene. New objects come from create, alone, through
 * a builder or as copies; while loading_ is set their lifecycle calls are held back, and
 * finishLoad makes them once the whole group exists. The activation and structure epochs tell each
 * phase's kept component list when it must be rebuilt. destroy only marks objects, and
 * destroyPending runs their callbacks and frees them late in the frame, so a phase can go through
 * objects_ by index while callbacks destroy things.
 */
#include "platform/scene/Scene.h"

#include "platform/log/Log.h"
#include "platform/scene/CloneMap.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace wb {

namespace {

// One kept object on the way up is enough, so the walk starts at the object itself and ends at the
// root.
bool survives(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().survivesReload()) return true;
    return false;
}

} // namespace

Scene::Scene() : tweens_(std::make_unique<TweenManager>()) {}

Scene::~Scene() {
    sequences_.clear();
    // All are marked before the first onDestroy runs: a destroy called from there returns at once,
    // and the find functions return nothing.
    for (auto& o : objects_)
        o->destroyed_ = true;
    for (auto& o : objects_)
        destroyNow(*o);
    // Objects go before the systems, so component destructors run while the systems still exist.
    objects_.clear();
    systemsFound_.forget();
    systems_.clear();
}

SettingsStore& Scene::settings() {
    if (settings_) return *settings_;
    if (!ownSettings_) ownSettings_ = std::make_unique<MemorySettingsStore>();
    return *ownSettings_;
}

// ---- loading ----

void Scene::load(Builder builder) {
    builder_ = std::move(builder);
    bool any = false;
    for (auto& o : objects_) {
        if (!survives(*o)) {
            // Marked in a pass of its own, so that an onDestroy below cannot find another object
            // that is leaving too.
            o->destroyed_ = true;
            any = true;
        }
    }
    if (any) {
        for (auto& o : objects_)
            if (o->destroyed_) destroyNow(*o);
        std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
        ++structureEpoch_;
    }
    // Survivors sit below this index and have had their awake; finishLoad starts here and leaves
    // them alone.
    const std::size_t firstNew = objects_.size();
    loading_ = true;
    if (builder_) builder_(*this);
    loading_ = false;
    finishLoad(firstNew);
}

void Scene::finishLoad(std::size_t firstNew) {
    // Only the objects made by the builder or the copy; anything their awake makes is handled as it comes.
    const std::size_t end = objects_.size();
    for (std::size_t i = firstNew; i < end; ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.activeInHierarchy()) continue;
        const std::size_t count = o.components_.size();
        for (std::size_t k = 0; k < count; ++k) {
            Component& c = *o.components_[k];
            // An awake earlier in this loop may have switched this object on, in which case
            // activationChanged has already woken its components.
            if (c.awoken_) continue;
            c.awoken_ = true;
            c.awake();
            // Asked again because awake may have disabled the component or switched its object
            // off; onEnable must not follow then.
            if (c.enabled_ && o.activeInHierarchy()) enableComponent(c);
        }
    }
}

// ---- objects ----

GameObject& Scene::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++structureEpoch_;
    GameObject& o = *objects_.back();
    // Set on the transform directly, without moving the activation epoch: the new object's memo is
    // from epoch 0 and the scene counts from 1, so its first query works the state out anyway.
    if (parent) o.transform_.setParent(&parent->transform(), false);
    return o;
}

GameObject& Scene::copyTree(const GameObject& original, GameObject* parent, CloneMap& map) {
    GameObject& copy = create(original.name, parent);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeSelf_ = original.activeSelf_;
    // The flag was written without setActive, so the epoch is moved by hand.
    ++activationEpoch_;
    copy.transform_.setLocalPosition(original.transform().localPosition());
    copy.transform_.setLocalRotation(original.transform().localRotation());
    copy.transform_.setLocalScale(original.transform().localScale());
    map.add(&original, &copy);
    for (const auto& c : original.components_) {
        std::unique_ptr<Component> cc = c->clone();
        if (!cc) {
            log::error("\"" + original.name + "\" has a component that cannot be copied; the copy lacks it");
            continue;
        }
        // Moving the unique_ptr into attach leaves the component where it is, so the address noted
        // here stays right for remapReferences.
        map.add(c.get(), cc.get());
        copy.attach(std::move(cc));
    }
    for (const Transform* child : original.transform().children())
        copyTree(child->gameObject(), &copy, map);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    const std::size_t firstNew = objects_.size();
    CloneMap map;
    // Inside a builder the flag is already set and must stay so: load's own finishLoad then covers
    // these copies along with everything else.
    const bool wasLoading = loading_;
    loading_ = true; // lifecycle calls wait until the whole copy exists
    GameObject& copy = copyTree(original, parent, map);
    if (!parent) {
        // For a root, local and world values are the same. A template at local x 2 under an
        // unrotated, unscaled parent at x 10 gives a copy at x 12.
        copy.transform_.setLocalPosition(original.transform().position());
        copy.transform_.setLocalRotation(original.transform().rotation());
        copy.transform_.setLocalScale(original.transform().lossyScale());
    }
    // Runs after copyTree has returned, because a component may refer to an object that is copied
    // later than itself.
    for (std::size_t i = firstNew; i < objects_.size(); ++i)
        for (auto& c : objects_[i]->components_)
            c->remapReferences(map);
    loading_ = wasLoading;
    if (!loading_) finishLoad(firstNew);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    GameObject& copy = instantiate(original, parent);
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    return copy;
}

void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    // Set before going down to the children. The object stays in memory until destroyPending, but
    // lookups and phases pass it over from now on.
    object.destroyed_ = true;
    destroyPending_ = true;
    for (Transform* child : object.transform().children())
        destroy(child->gameObject());
}

void Scene::keepOnReload(GameObject& object) {
    // Moved to the root at its world place, as a parent that does not survive would be destroyed
    // at the reload.
    if (object.transform().parent()) object.setParent(nullptr, true);
    object.survivesReload_ = true;
}

// Names need not be unique. objects_ keeps the order of creation, so the oldest match wins.
GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) found.push_back(o.get());
    return found;
}

// ---- lifecycle ----

void Scene::attached(Component& c) {
    ++structureEpoch_;
    // Nothing is lost by returning: finishLoad wakes what was added during a load, and
    // activationChanged wakes the components of an inactive object once it is switched on.
    if (loading_ || !c.gameObject_->activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && c.gameObject_->activeInHierarchy()) enableComponent(c);
}

void Scene::enableComponent(Component& c) {
    startsPending_ = true; // whatever is switched on may have its start to run
    if (c.enabledCalled_) return;
    // Set before the callback, so that an onEnable which switches its own object off still gets
    // the matching onDisable.
    c.enabledCalled_ = true;
    c.onEnable();
}

void Scene::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void Scene::activationChanged(GameObject& root, bool wasActive) {
    if (loading_) return;
    // Needs the epoch moved beforehand: otherwise this would return the old memo, equal to
    // wasActive, and no callback would run.
    const bool nowActive = root.activeInHierarchy();
    if (wasActive == nowActive) return;
    // Walk the subtree; a descendant whose own flag is off stays inactive, and so does all below it.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject& o = *stack.back();
        stack.pop_back();
        if (&o != &root && !o.activeSelf_) continue;
        // The size is read on each turn, so components added by an awake are reached too; awoken_
        // and enabledCalled_ keep them from getting their calls twice.
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (nowActive) {
                if (!c.awoken_) {
                    c.awoken_ = true;
                    c.awake();
                }
                if (c.enabled_) enableComponent(c);
            } else {
                disableComponent(c);
                // Done for disabled components too, since disabling alone leaves their sequences
                // running.
                sequences_.stopAll(&c);
            }
        }
        // The stack takes the last child first: with children A and B, all of B's subtree gets its
        // callbacks before A.
        for (Transform* child : o.transform().children())
            stack.push_back(&child->gameObject());
    }
}

std::uint8_t Scene::lacksBit(Phase phase) {
    return phase == FixedUpdatePhase ? Component::kLacksFixedUpdate
           : phase == UpdatePhase    ? Component::kLacksUpdate
                                     : Component::kLacksLateUpdate;
}

const std::vector<Scene::PhaseMember>& Scene::phaseMembers(Phase phase) {
    PhaseList& list = phaseLists_[phase];
    // Learning that a class lacks a phase moves neither epoch, so such a component stays listed
    // until the next rebuild and is skipped by its flag at each call.
    if (list.structureEpoch == structureEpoch_ && list.activationEpoch == activationEpoch_)
        return list.members;
    list.structureEpoch = structureEpoch_;
    list.activationEpoch = activationEpoch_;
    list.members.clear();
    const std::uint8_t lacks = lacksBit(phase);
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.activeInHierarchy()) continue;
        bool first = true;
        for (const auto& c : o.components_) {
            // A class that overrides only update ends up with lacksPhase_ 1 | 4 = 5. For update, 5
            // & 2 is 0 and it is listed; 5 & 1 and 5 & 4 keep it out of the other two lists.
            if (c->lacksPhase_ & lacks) continue;
            // The mark goes to the first listed component, not to the first on the object: if
            // component 0 is left out, component 1 carries it.
            list.members.push_back({c.get(), i, first});
            first = false;
        }
    }
    return list.members;
}

/// The plain walk over objects [from, to): each object's liveness checked as it is reached, its
/// components' flags as each comes.
template <class Fn> void Scene::walkObjects(std::size_t from, std::size_t to, std::uint8_t lacks, Fn&& fn) {
    for (std::size_t i = from; i < to; ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.activeInHierarchy()) continue;
        const std::size_t n = o.components_.size();
        for (std::size_t k = 0; k < n; ++k) {
            Component& c = *o.components_[k];
            // The object's own flags are asked again for each component, as the one before may
            // have switched the object off or destroyed it.
            if ((c.lacksPhase_ & lacks) == 0 && c.enabled_ && c.awoken_ && c.started_ && o.activeSelf_ &&
                !o.destroyed_)
                fn(c);
        }
    }
}

template <class Fn> void Scene::forEachLiveComponent(Phase phase, Fn&& fn) {
    // Calls what the plain walk over every object would, without visiting the objects that are off or
    // the components that do nothing in the phase. Counts are taken first: what is made during the loop
    // joins from the next phase on (it has not started yet anyway).
    const std::uint8_t lacks = lacksBit(phase);
    const std::size_t objectCount = objects_.size();
    const std::uint64_t activation = activationEpoch_;
    const std::vector<PhaseMember>& members = phaseMembers(phase);
    const std::size_t count = members.size();
    bool objectLive = false;
    std::size_t nextObject = 0; // the first object after those the loop has reached
    for (std::size_t i = 0; i < count; ++i) {
        const PhaseMember m = members[i];
        GameObject& o = *m.component->gameObject_;
        if (m.firstOfObject) {
            // Something was switched on or off since the list was made: the objects from here on may be
            // others than the list holds, so the rest of the phase takes the plain walk.
            if (activationEpoch_ != activation) {
                // Say the list holds objects 0, 2 and 4, and a callback on 2 switches 3 on. At 4's
                // first member nextObject is 3, so the walk takes in 3, which the list lacks, and
                // then 4.
                walkObjects(nextObject, objectCount, lacks, fn);
                return;
            }
            nextObject = m.object + 1;
            objectLive = !o.destroyed_ && o.activeInHierarchy();
        }
        if (!objectLive) continue;
        Component& c = *m.component;
        if ((c.lacksPhase_ & lacks) == 0 && c.enabled_ && c.awoken_ && c.started_ && o.activeSelf_ &&
            !o.destroyed_)
            fn(c);
    }
    // The last listed object may have switched on one behind it, and no further member would lead
    // there.
    if (activationEpoch_ != activation) walkObjects(nextObject, objectCount, lacks, fn);
}

void Scene::startPending() {
    // Nothing new was switched on since the last pass: every live component has started.
    if (!startsPending_) return;
    // Cleared before the pass: a start that switches something on sets it again, and the next call
    // picks up what this pass has already gone by.
    startsPending_ = false;
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.started_ || !c.awoken_ || !c.enabled_) continue;
            c.started_ = true;
            c.start();
        }
    }
}

void Scene::destroyNow(GameObject& o) {
    // Every component is disabled and has lost its sequences before the first onDestroy, so no
    // handler meets a sibling that is still enabled.
    for (auto& c : o.components_) {
        disableComponent(*c);
        sequences_.stopAll(c.get());
    }
    for (auto& c : o.components_)
        if (c->awoken_) c->onDestroy();
    // Comes after onDestroy, so tweens a handler started on this object end as well.
    tweens_->killTarget(&o);
    for (auto& s : systems_)
        s->objectDestroyed(o);
}

void Scene::destroyPending() {
    if (!destroyPending_) return;
    // onDestroy may destroy more objects; keep going until nothing new is marked.
    while (destroyPending_) {
        destroyPending_ = false;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (!o.destroyed_ || o.destroyHandled_) continue;
            // Each round scans from index 0 again; this flag keeps an object from getting its
            // onDestroy in two rounds.
            o.destroyHandled_ = true;
            destroyNow(o);
        }
    }
    for (auto& o : objects_) {
        if (!o->destroyed_) continue;
        Transform* parent = o->transform().parent();
        // Only links to a parent that stays need cutting, so that it no longer has the freed
        // object among its children.
        if (parent && !parent->gameObject().destroyed_) o->transform_.setParent(nullptr, false);
    }
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
    ++structureEpoch_;
}

// ---- the frame ----

void Scene::frame(double realDelta) {
    if (updateSuspension()) {
        suspendedFrame(realDelta);
        return;
    }
    time_.beginFrame(realDelta);
    for (auto& s : systems_)
        s->input(*this);
    startPending();
    while (time_.nextFixedStep()) {
        forEachLiveComponent(FixedUpdatePhase, [](Component& c) { c.fixedUpdate(); });
        for (auto& s : systems_)
            s->fixedStep(*this, Time::kFixedDeltaTime);
    }
    time_.endFixedSteps();
    // A second pass, for components switched on during the fixed steps: they get their start
    // before this frame's update.
    startPending();
    forEachLiveComponent(UpdatePhase, [](Component& c) { c.update(); });
    sequences_.runSequencePhase();
    forEachLiveComponent(LateUpdatePhase, [](Component& c) { c.lateUpdate(); });
    tweens_->update(time_);
    for (auto& s : systems_)
        s->render(*this);
    sequences_.runEndOfFramePhase();
    destroyPending();
    if (reloadRequested_) {
        // Cleared first, so a reload requested by an awake during this load is kept for the end of
        // the next frame.
        reloadRequested_ = false;
        // load takes its argument by value, so it moves a copy back into builder_ and the builder
        // remains for later reloads.
        load(builder_);
    }
}

bool Scene::updateSuspension() {
    bool held = false;
    bool silent = false;
    for (const auto& s : systems_) {
        held = held || s->holdsScreen();
        // One silent holder is enough: a replay that keeps the sound together with a video that
        // does not gives silent = true.
        silent = silent || (s->holdsScreen() && !s->keepsSound());
    }
    // Only a change is announced, once, and to every system rather than just the one holding the
    // screen.
    if (held != suspended_) {
        suspended_ = held;
        soundHeld_ = silent;
        for (auto& s : systems_)
            held ? s->suspend(*this) : s->resume(*this);
    }
    return suspended_;
}

void Scene::suspendedFrame(double realDelta) {
    time_.beginSuspendedFrame(realDelta);
    for (auto& s : systems_)
        s->suspendedFrame(*this, realDelta);
    for (auto& s : systems_)
        s->render(*this);
    // A requested reload is not run here: reloadRequested_ stays set until the end of the first
    // ordinary frame.
    destroyPending();
}

} // namespace wb
