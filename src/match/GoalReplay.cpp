/*
 * Records poses into a ring during fixed steps and later turns them into world matrices for the
 * renderer. The first recorded step makes track collect the objects; their order then fixes the
 * layout of each ring frame, of bodies_, parents_ and drawn_, so these must change together. play
 * picks the ring's last frames, and suspendedFrame advances a real-time clock from which the
 * poses, camera and kick sounds are derived. finish throws away what play made, while forget also
 * drops the scene's pointers, so that the next recorded step tracks afresh.
 */
#include "match/GoalReplay.h"

#include "match/MainScript.h"
#include "match/MatchHud.h"
#include "match/ReplayCamera.h"
#include "match/ReplayDrawn.h"
#include "match/ballStart.h"
#include "menus/effectControllerBall.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetFactory.h"
#include "players/KickKeys.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace wb {

namespace {

// At 50 steps a second the ring keeps 6 × 50 = 300 frames; a replay shows at most 4 × 50 = 200 and
// needs at least 0.5 × 50 = 25.
constexpr std::size_t kKeptFrames =
    static_cast<std::size_t>(GoalReplay::kKeptSeconds * GoalReplay::kStepsPerSecond);
constexpr std::size_t kShownFrames =
    static_cast<std::size_t>(GoalReplay::kShownSeconds * GoalReplay::kStepsPerSecond);
constexpr std::size_t kMinimumFrames =
    static_cast<std::size_t>(GoalReplay::kMinimumSeconds * GoalReplay::kStepsPerSecond);
// Bit 0 holds the kick mark and slot s takes bits 8 + 4s to 11 + 4s. Kind 5 in slot 1 with the
// other slots empty gives 0xFF5F00. The value 15 means empty, so a slot can name at most 15 kinds,
// 0 to 14.
constexpr int kPickupShift = 8; // the pickups' kinds sit above the step's own marks, 4 bits a slot
constexpr std::uint32_t kNoPickup = 0xF;
Mat4 trs(const PoseRing::Pose& p) {
    return glm::translate(Mat4(1), p.position) * glm::mat4_cast(p.rotation) * glm::scale(Mat4(1), p.scale);
}

// Rotations are slerped and the rest mixed linearly; at a fraction of 0 the recorded pose comes
// back unchanged.
PoseRing::Pose between(const PoseRing::Pose& a, const PoseRing::Pose& b, float f) {
    if (f <= 0) return a;
    return {glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f),
            glm::mix(a.scale, b.scale, f)};
}

/// A copy of what a pickup template shows (its meshes), and nothing it does.
GameObject& lookAlike(Scene& scene, const GameObject& original, GameObject* parent) {
    GameObject& o = scene.create("replayPickup", parent);
    o.transform().setLocalPosition(original.transform().localPosition());
    o.transform().setLocalRotation(original.transform().localRotation());
    o.transform().setLocalScale(original.transform().localScale());
    if (const auto* r = original.getComponent<MeshRenderer>()) o.addComponent<MeshRenderer>(*r);
    // Recursion copies the whole subtree, each child with its local pose, so a model built of
    // several parts keeps its shape.
    for (const Transform* child : original.transform().children())
        lookAlike(scene, child->gameObject(), &o);
    return o;
}

} // namespace

GoalReplay* GoalReplay::of(const Scene& scene) {
    return scene.system<GoalReplay>();
}

int GoalReplay::pickupKind(std::uint32_t marks, std::size_t slot) {
    const std::uint32_t kind = (marks >> (kPickupShift + 4 * slot)) & 0xF;
    return kind == kNoPickup ? -1 : static_cast<int>(kind);
}

// ---- recording ----

MainScript* GoalReplay::match(const Scene& scene) {
    // A found controller is kept until forget clears it; a failed search is not remembered and
    // runs again at the next call.
    if (!match_) {
        GameObject* o = scene.findIncludingInactive(MainScript::kObjectName);
        match_ = o ? o->getComponent<MainScript>() : nullptr;
    }
    return match_;
}

bool GoalReplay::recording(const Scene& scene) {
    const MainScript* m = match(scene);
    // Not while a goal shows (the ring keeps what led to it) nor once the match is decided.
    return m && m->replayMode && (m->_1player || m->_2players || m->_cpuvscpumode) && !m->goalWidgetEnable &&
           !m->macBittimi && !m->gameEndFlag;
}

void GoalReplay::track(Scene& scene) {
    scene_ = &scene;
    recorded_.clear();
    bodies_.clear();
    parents_.clear();
    index_.clear();
    for (const auto& o : scene.objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        const auto* body = o->getComponent<Rigidbody3D>();
        // Bodies that are inactive or not live at this moment are left out, and the list is not
        // extended later: the ring's frame size depends on it.
        if (!body || !body->isLive()) continue;
        recorded_.push_back(&o->transform());
        bodies_.push_back(body);
    }
    GameObject* ball = scene.findIncludingInactive(powerUps_::kObjectName);
    ball_ = ball ? ball->getComponent<Rigidbody3D>() : nullptr;
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i] == ball_) ballIndex_ = i;
    // Plain objects whose poses or scales the match changes: the goals (a power-up's bigger goal) and the
    // ball's shadow.
    for (const char* name : {"Kale_Blue", "Kale_Red"})
        if (GameObject* g = scene.findIncludingInactive(name)) recorded_.push_back(&g->transform());
    if (ball)
        if (auto* b = ball->getComponent<ballStart>(); b && b->_ballShadow)
            recorded_.push_back(b->_ballShadow);
    // … and the figures' blob shadows, which their controllers keep on the ground below them.
    for (const auto& o : scene.objects())
        if (const auto* p = o->getComponent<PlayerController2>();
            p && p->shadowProjector && !o->isDestroyed())
            recorded_.push_back(&p->shadowProjector->transform());
    // Bodies come first in recorded_, so padding with nullptr keeps both lists aligned and marks
    // the objects after them as plain.
    bodies_.resize(recorded_.size(), nullptr);
    for (std::size_t i = 0; i < recorded_.size(); ++i)
        index_.emplace(recorded_[i], i);
    // A plain object below a recorded one is drawn relative to where that one is drawn.
    parents_.assign(recorded_.size(), kUntracked);
    for (std::size_t i = 0; i < recorded_.size(); ++i)
        if (const Transform* parent = recorded_[i]->parent())
            if (auto it = index_.find(parent); it != index_.end() && it->second < i) parents_[i] = it->second;

    pickups_ = ball ? ball->getComponent<powerUps_>() : nullptr;
    pickupKinds_.clear();
    if (pickups_) {
        const powerUps_& p = *pickups_;
        // A kind's number is its position here. The ring stores these numbers and showFrame uses
        // them to pick the template, so the order must hold for as long as recorded frames do.
        pickupKinds_ = {p.YELLOWpowerupballBiggerObj,     p.YELLOWpowerupballSmallerObj,
                        p.GREENpowerupPlayerJumpIncrease, p.GREENpowerupPlayerOppFreeze,
                        p.GREENpowerupHeadOwnIncrease,    p.GREENpowerupHeadOppDecrease,
                        p.GREENpowerupBasketOwnDecrease,  p.GREENpowerupBasketOppIncrease,
                        p.REDpowerupPlayerJumpDecrease,   p.REDpowerupPlayerOwnFreeze,
                        p.REDpowerupHeadOppIncrease,      p.REDpowerupHeadOwnDecrease,
                        p.REDpowerupBasketOppDecrease,    p.REDpowerupBasketOwnIncrease};
    }
    GameObject* sounds = scene.findWithTag(effectControllerBall::kTag);
    ballSounds_ = sounds ? sounds->getComponent<effectControllerBall>() : nullptr;
    // Each frame has one pose per recorded object, then the four pickup slots.
    ring_.reserve(recorded_.size() + kPickupSlots, kKeptFrames);
}

void GoalReplay::forget() {
    // A running replay ends first, while its scene and its own objects can still be reached.
    if (playing_) finish();
    match_ = nullptr;
    ballSounds_ = nullptr;
    pickups_ = nullptr;
    ball_ = nullptr;
    pickupKinds_.clear();
    recorded_.clear();
    bodies_.clear();
    parents_.clear();
    index_.clear();
    // With room for a single frame the ring stays below the 25 that play needs, so no replay can
    // start from poses of objects that are gone. The emptied recorded_ is what makes fixedStep
    // call track again.
    ring_.reserve(0, 1);
}

void GoalReplay::fixedStep(Scene& scene, double) {
    // The kick sound's lock shuts as a kick sounds: that step is marked, whether or not it is recorded.
    const bool lockOpen = !ballSounds_ || ballSounds_->isAvailableBall2;
    const bool kicked = kickLockWasOpen_ && !lockOpen;
    // Updated before the recording check, so a lock that shut while nothing was recorded is not
    // taken for a new kick at the first recorded step.
    kickLockWasOpen_ = lockOpen;
    if (!recording(scene)) return;
    if (recorded_.empty()) {
        track(scene);
        // Until track found the sounds the lock counted as open. It is read again here, or a lock
        // that is already shut would mark a false kick in the next step.
        kickLockWasOpen_ = !ballSounds_ || ballSounds_->isAvailableBall2;
    }
    // The ball hangs at a kick-off: what came before belongs to another round.
    if (ball_ && ball_->isKinematic()) {
        ring_.clear();
        return;
    }
    std::array<PoseRing::Pose, kPickupSlots> pickups;
    const std::uint32_t kinds = pickupsInto(pickups.data());
    PoseRing::Pose* out = ring_.push((kicked ? kKickMark : 0u) | kinds);
    const std::size_t n = recorded_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Transform& t = *recorded_[i];
        // A body's pose is taken from the physics and later drawn as a world pose without its
        // parent; a plain object's pose is local and needs the parent's matrix in showFrame.
        if (const Rigidbody3D* b = bodies_[i])
            out[i] = {b->position(), b->rotation(), t.localScale()};
        else
            out[i] = {t.localPosition(), t.localRotation(), t.localScale()};
    }
    std::copy(pickups.begin(), pickups.end(), out + n);
}

std::uint32_t GoalReplay::pickupsInto(PoseRing::Pose* slots) const {
    std::uint32_t kinds = 0;
    const std::vector<GameObject*>* live = pickups_ ? &pickups_->currentPowerUpList : nullptr;
    for (std::size_t s = 0; s < kPickupSlots; ++s) {
        std::uint32_t kind = kNoPickup;
        slots[s] = {};
        // Pickups beyond the fourth are not recorded.
        if (live && s < live->size()) {
            const GameObject& p = *(*live)[s];
            // A live pickup is matched to its template by object name. One whose name matches none
            // keeps the empty kind, so the replay leaves it out although its pose is stored.
            for (std::size_t k = 0; k < pickupKinds_.size(); ++k)
                if (pickupKinds_[k] && pickupKinds_[k]->name == p.name) kind = static_cast<std::uint32_t>(k);
            const Transform& t = p.transform();
            slots[s] = {t.localPosition(), t.localRotation(), t.localScale()};
        }
        kinds |= kind << (kPickupShift + 4 * s);
    }
    return kinds;
}

void GoalReplay::objectDestroyed(GameObject& object) {
    // Its own objects can go with a reload before it hears of the scene's: they are not destroyed twice.
    if (&object == cameraObject_) camera_ = nullptr;
    for (GameObject** own : {&overlay_, &mark_, &cameraObject_})
        if (*own == &object) *own = nullptr;
    for (GameObject*& g : ghosts_)
        if (g == &object) g = nullptr;
    for (const GameObject*& h : hiddenUi_)
        if (h == &object) h = nullptr;
    std::erase_if(onItsOwn_, [&](const OnItsOwn& o) { return o.transform == &object.transform(); });
    // A tracked object going means a new scene (a reload): everything is found afresh at the next match.
    if (&object == (match_ ? &match_->gameObject() : nullptr) || index_.contains(&object.transform()))
        forget();
}

// ---- playback ----

bool GoalReplay::play(bool blueScored) {
    if (playing_ || !scene_ || ring_.size() < kMinimumFrames) return false;
    // A full ring of 300 frames shows 200, from frame 100 to 299; after only 80 recorded steps all
    // 80 are shown, from frame 0.
    frames_ = std::min(ring_.size(), kShownFrames);
    first_ = ring_.size() - frames_;
    blueScored_ = blueScored;
    playing_ = true;
    elapsed_ = 0;
    ++shown_;
    drawn_.assign(recorded_.size(), Mat4(1));
    // No slot has a look-alike yet; the first showFrame makes those it needs.
    ghostKinds_.fill(-1);
    makeOverlay();
    const GameObject* hud = scene_->findIncludingInactive(MatchHud::kObjectName);
    hiddenUi_ = {hud ? hud->child(MatchHud::kBackButtonName) : nullptr,
                 hud ? hud->child(MatchHud::kCameraButtonName) : nullptr};
    findWhatMovesOnItsOwn();
    GameObject& cam = scene_->create(kCameraName);
    camera_ = &cam.addComponent<Camera>();
    camera_->fieldOfView = ReplayCamera::kFieldOfView;
    camera_->setEnabled(false); // looked through by the renderer only while the replay shows
    cameraObject_ = &cam;
    stadium_ = ReplayCamera::find(*scene_);
    // The crowd still cheers the goal.
    if (AudioEmitter* e = ballSounds_ ? ballSounds_->source() : nullptr) e->playOneShot(ballSounds_->basket_);
    // playKicks leaves out its lower bound, so -1 is what lets a kick in step 0 sound.
    playKicks(-1, 0);
    // playing_ is already true and the renderer may ask for matrices at once, so the first frame
    // is worked out here rather than at the next update.
    showFrame(0);
    // What the match starts for the next kick-off in this frame (its whistle) is heard as the replay ends.
    if (auto* audio = scene_->system<AudioSystem>()) audio->holdNewSounds(true);
    log::debug("replay of the goal by " + std::string(blueScored ? "Blue" : "Red") + ": " +
               std::to_string(frames_) + " steps, from frame " + std::to_string(scene_->time().frameCount()));
    return true;
}

double GoalReplay::length() const {
    // 200 frames have 199 gaps between them: 199 / 50 / 0.5 = 7.96 s.
    return frames_ > 1 ? static_cast<double>(frames_ - 1) / kStepsPerSecond / kSpeed : 0;
}

double GoalReplay::playbackFrame() const {
    const double at = elapsed_ * kSpeed * kStepsPerSecond;
    // Real frames of 1/60 s land on recorded steps every 12 frames; a sum of them is a hair off the step.
    const double whole = std::round(at);
    // The callers take the floor: without the rounding, 4.9999999999 would show step 4 and delay
    // the kick of step 5 by a frame.
    return std::abs(at - whole) < 1e-6 ? whole : at;
}

void GoalReplay::suspendedFrame(Scene& scene, double realDelta) {
    if (!playing_) return;
    if (skipPressed(scene)) {
        skip();
        return;
    }
    // Taken before the clock moves, so that successive calls of playKicks cover adjoining ranges
    // and no kick is missed or heard twice.
    const double before = playbackFrame();
    elapsed_ += std::clamp(realDelta, 0.0, Time::kMaximumDeltaTime); // a hitch does not eat the replay
    if (elapsed_ >= length() - 1e-9) {
        // The last update may jump past the end, so the remaining kicks up to the final step sound
        // before the replay closes.
        playKicks(before, static_cast<double>(frames_ - 1));
        finish();
        return;
    }
    const double at = playbackFrame();
    playKicks(before, at);
    showFrame(at);
    // The mark's box pulses once a second, as a recording light does.
    if (mark_)
        if (auto* s = mark_->getComponent<ui::Sprite>())
            s->color.a = 0.9f + 0.1f * static_cast<float>(std::cos(elapsed_ * 2 * 3.14159265358979));
}

void GoalReplay::skip() {
    if (playing_) finish();
}

bool GoalReplay::skipPressed(const Scene& scene) const {
    const Input& in = Input::of(scene);
    if (in.backPressed() || in.mouseButtonDown(MouseButton::Left)) return true;
    // A touch must begin now: a finger resting on the screen since the goal does not skip.
    for (const Touch& t : in.touches())
        if (t.began) return true;
    for (std::string_view a : {KickKeys::kBlue, KickKeys::kRed, KickKeys::kBlueKeeper, KickKeys::kBlueStriker,
                               KickKeys::kRedKeeper, KickKeys::kRedStriker})
        if (in.actionDown(a)) return true;
    return false;
}

void GoalReplay::showFrame(double at) {
    // At 4.25 the poses lie a quarter of the way from step 4 to step 5; on the last step the
    // second frame is the last one again.
    const auto i = static_cast<std::size_t>(std::floor(at));
    const float f = static_cast<float>(at - static_cast<double>(i));
    const PoseRing::Pose* a = ring_.frame(first_ + i);
    const PoseRing::Pose* b = ring_.frame(first_ + std::min(i + 1, frames_ - 1));
    for (std::size_t k = 0; k < recorded_.size(); ++k) {
        const Mat4 local = trs(between(a[k], b[k], f));
        const Transform* parent = bodies_[k] ? nullptr : recorded_[k]->parent();
        if (!parent)
            drawn_[k] = local;
        else
            drawn_[k] = (parents_[k] != kUntracked ? drawn_[parents_[k]] : parent->localToWorld()) * local;
    }
    // The pickups on the pitch then, as look-alikes (a taken one is gone from the scene by now).
    const std::uint32_t marks = ring_.marks(first_ + i);
    for (std::size_t s = 0; s < kPickupSlots; ++s) {
        const int kind = pickupKind(marks, s);
        // A look-alike is kept while its slot's kind stays the same and replaced when it changes.
        // The pose below comes from the earlier step without blending, since the next step may
        // hold another pickup in this slot.
        if (kind != ghostKinds_[s] && ghosts_[s]) {
            scene_->destroy(*ghosts_[s]);
            ghosts_[s] = nullptr;
        }
        ghostKinds_[s] = kind;
        if (kind < 0 || static_cast<std::size_t>(kind) >= pickupKinds_.size() || !pickupKinds_[kind])
            continue;
        if (!ghosts_[s]) ghosts_[s] = &lookAlike(*scene_, *pickupKinds_[kind], nullptr);
        const PoseRing::Pose& p = a[recorded_.size() + s];
        Transform& t = ghosts_[s]->transform();
        t.setLocalPosition(p.position);
        t.setLocalRotation(p.rotation);
        t.setLocalScale(p.scale);
    }
    // The camera follows the ball's matrix in drawn_, so it is placed after the loop that fills
    // it.
    placeCamera(at);
    for (OnItsOwn& o : onItsOwn_) {
        const Transform* parent = o.transform->parent();
        // elapsed_ is real time, so these move at full speed while the recorded play runs at half.
        o.world = (parent ? parent->localToWorld() : Mat4(1)) * o.drawn->drawnLocalAfter(elapsed_);
    }
}

void GoalReplay::findWhatMovesOnItsOwn() {
    onItsOwn_.clear();
    for (const auto& o : scene_->objects())
        if (!o->isDestroyed())
            if (const auto* d = o->getComponent<ReplayDrawn>())
                onItsOwn_.push_back({&o->transform(), d, Mat4(1)});
}

void GoalReplay::placeCamera(double at) {
    if (!cameraObject_) return;
    // The matrix's last column is the ball's drawn position; without a ball the camera looks to
    // the origin.
    const Vec3 ball = ballIndex_ < drawn_.size() && ball_ ? Vec3(drawn_[ballIndex_][3]) : Vec3(0);
    // The cut falls halfway through the frames shown: at frame 100 of 200, which is 4 s into the
    // replay, or at frame 40 of 80.
    const auto angle = at < static_cast<double>(frames_) / 2 ? ReplayCamera::Angle::Touchline
                                                             : ReplayCamera::Angle::GoalSide;
    const ReplayCamera::Pose pose =
        ReplayCamera::place(angle, ball, blueScored_, stadium_); // Blue scores at +z
    Transform& t = cameraObject_->transform();
    t.setLocalPosition(pose.eye);
    t.setLocalRotation(pose.rotation);
}

void GoalReplay::playKicks(double from, double to) {
    AudioEmitter* e = ballSounds_ ? ballSounds_->source() : nullptr;
    if (!e) return;
    // Covers the steps after from, up to and including to. Going from 4.6 to 5 plays step 5; going
    // on from 5 to 5.4 plays nothing more.
    for (auto j = static_cast<long>(std::floor(from)) + 1; j <= static_cast<long>(std::floor(to)); ++j)
        if (j >= 0 && static_cast<std::size_t>(j) < frames_ &&
            (ring_.marks(first_ + static_cast<std::size_t>(j)) & kKickMark))
            e->playOneShot(ballSounds_->ballShootSound);
}

void GoalReplay::makeOverlay() {
    Scene& s = *scene_;
    ui::Panel& root = ui::makePanel(s, kMarkName, nullptr);
    root.width = ui::kCanvasWidth;
    root.height = ui::kCanvasHeight;
    root.depth = kTopDepth;
    overlay_ = &root.gameObject();
    // All but invisible, yet on top: a tap anywhere lands here and skips, instead of on a button below.
    ui::makeSprite(s, "replayTouchCatcher", overlay_, {0, 0, 0}, "", {6000, 6000}).color = {0, 0, 0, 0.004f};
    // A film's black bars, top and bottom.
    for (float y : {ui::kCanvasHeight / 2 - 28, -ui::kCanvasHeight / 2 + 28})
        ui::makeSprite(s, "replayBar", overlay_, {0, y, 0}, "", {6000, 56}).color = {0, 0, 0, 0.8f};
    ui::Sprite& box = ui::makeSprite(s, "replayMarkBox", overlay_, {-500, 270, 0}, "buttonWhite", {250, 72});
    box.color = {0.86f, 0.1f, 0.12f, 0.95f};
    mark_ = &box.gameObject();
    ui::Label& word = ui::makeLabel(s, "replayMarkText", mark_, {0, 0, 0}, "REPLAY");
    word.fontSize = 48;
    word.color = {1, 1, 1, 1};
    word.shadow = true;
    ui::Label& hint = ui::makeLabel(s, "replayHint", overlay_, {430, -ui::kCanvasHeight / 2 + 28, 0},
                                    "TAP OR KICK TO SKIP");
    hint.fontSize = 24;
    hint.color = {1, 1, 1, 0.8f};
}

void GoalReplay::suspend(Scene& scene) {
    // Lifts the hold set in play without playing what was held back: the replay's own kicks can
    // sound, while the held sounds wait for finish.
    if (auto* audio = scene.system<AudioSystem>()) audio->holdNewSounds(false);
}

void GoalReplay::finish() {
    // Cleared first, so from here on the renderer gets no replay matrices or camera.
    playing_ = false;
    if (auto* audio = scene_->system<AudioSystem>()) {
        audio->holdNewSounds(false);
        audio->playHeld();
    }
    // A skipped replay adds only the time it was on screen.
    secondsShown_ += elapsed_;
    for (GameObject*& g : ghosts_) {
        if (g) scene_->destroy(*g);
        g = nullptr;
    }
    // The mark and the other sprites hang below the overlay and go with it, so mark_ is only
    // cleared.
    if (overlay_) scene_->destroy(*overlay_);
    if (cameraObject_) scene_->destroy(*cameraObject_);
    overlay_ = mark_ = cameraObject_ = nullptr;
    camera_ = nullptr;
    hiddenUi_ = {};
    onItsOwn_.clear();
}

const Mat4* GoalReplay::drawnWorld(const Transform& t) const {
    // nullptr tells the renderer that there is no replay pose for this transform. The pointers
    // returned below lead into drawn_ and onItsOwn_, whose matrices change with each showFrame.
    if (!playing_) return nullptr;
    if (const auto it = index_.find(&t); it != index_.end()) return &drawn_[it->second];
    for (const OnItsOwn& o : onItsOwn_)
        if (o.transform == &t) return &o.world;
    return nullptr;
}

const Camera* GoalReplay::drawnCamera() const {
    return playing_ ? camera_ : nullptr;
}

bool GoalReplay::hidesUi(const GameObject& object) const {
    return playing_ && std::find(hiddenUi_.begin(), hiddenUi_.end(), &object) != hiddenUi_.end();
}

} // namespace wb
