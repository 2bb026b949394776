/*
 * Runs timed value changes from a pool of slots. The `to` and `shake` calls fill a slot and hand
 * it to `add`, which returns a handle. `update` then steps the slots: `begin` reads the start
 * value once the delay is over, `apply` writes the eased value, and `finish` writes the end value
 * and calls onComplete. User callbacks can re-enter the manager at several of these points, so
 * while `busy_` is above zero new tweens wait in `incoming_` and kills only set a flag. The pool
 * is changed afterwards, by `compact` and then `flushIncoming`.
 */
#include "platform/tween/TweenManager.h"

#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace wb {

namespace {

// Float steps of 1/60 s add up a hair short of round durations; this keeps "done after 0.5 s" on its frame.
constexpr double kEndTolerance = 1e-5;

Vec4 toVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color toColor(const Vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

// Exact at both ends: e == 0 gives a, e == 1 gives b.
float mix(float a, float b, float e) {
    return a * (1 - e) + b * e;
}
Vec4 mix(const Vec4& a, const Vec4& b, float e) {
    return a * (1 - e) + b * e;
}

// A uniform height z plus a uniform angle spreads points evenly over the sphere. The max keeps
// rounding in 1 - z * z from handing sqrt a negative number.
Vec3 randomUnitVector(Random& random) {
    const float z = random.range(-1.0f, 1.0f);
    const float angle = glm::radians(random.range(0.0f, 360.0f));
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The next swing's direction: straight back from the last one, turned by up to `randomness` degrees, in
// the axes that have any strength (a 2D shake stays in its plane).
Vec3 nextDirection(const Vec3& previous, bool first, const ShakeSettings& settings, Random& random) {
    int axes[3];
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (settings.strength[i] != 0) axes[count++] = i;
    // With no strength on any axis the direction stays zero, and so does the offset built from it.
    Vec3 dir(0);
    if (count == 1) {
        // On one axis there is nothing to turn, so after a random first side the sign simply
        // flips: +1, -1, +1.
        const float sign = first ? (random.value() < 0.5f ? -1.0f : 1.0f) : -previous[axes[0]];
        dir[axes[0]] = sign < 0 ? -1.0f : 1.0f;
    } else if (count == 2) {
        // With randomness 90 and a last swing at 0 degrees, the new angle falls between 90 and
        // 270.
        const float turn = random.range(-settings.randomness, settings.randomness);
        const float angle = first
                                ? glm::radians(random.range(0.0f, 360.0f))
                                : std::atan2(previous[axes[1]], previous[axes[0]]) + glm::radians(180 + turn);
        dir[axes[0]] = std::cos(angle);
        dir[axes[1]] = std::sin(angle);
    } else if (count == 3) {
        if (first) return randomUnitVector(random);
        const Vec3 back = -previous;
        // The cross product is perpendicular to `back`, so rotating about it by `turn` moves the
        // direction exactly that many degrees away from straight back.
        Vec3 axis = glm::cross(back, randomUnitVector(random));
        // A random vector nearly parallel to `back` gives an axis too short to normalize. X
        // replaces it unless `back` itself lies close to X, in which case Y does.
        if (glm::dot(axis, axis) < 1e-8f)
            axis = glm::cross(back, std::abs(back.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
        const float turn = glm::radians(random.range(-settings.randomness, settings.randomness));
        dir = glm::normalize(glm::angleAxis(turn, glm::normalize(axis)) * back);
    }
    return dir;
}

} // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// ---- making tweens ----

Tween TweenManager::add(Slot slot) {
    std::uint32_t h;
    if (!freeHandles_.empty()) {
        // A reused handle keeps the generation that was raised when it was freed, so a Tween still
        // holding the old pair no longer matches.
        h = freeHandles_.back();
        freeHandles_.pop_back();
    } else {
        h = static_cast<std::uint32_t>(handles_.size());
        handles_.push_back({});
    }
    slot.handle = h;
    HandleEntry& entry = handles_[h];
    if (busy_ > 0) {
        entry.incoming = true;
        entry.slot = static_cast<std::uint32_t>(incoming_.size());
        incoming_.push_back(std::move(slot));
    } else {
        entry.incoming = false;
        entry.slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::move(slot));
    }
    ++live_;
    return Tween(this, h, entry.generation);
}

Tween TweenManager::to(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                       const GameObject* target) {
    Slot s;
    s.duration = duration;
    // Scalars travel in the x component, so the value kinds share the same from and to fields.
    s.to = Vec4(end, 0, 0, 0);
    s.target = target;
    s.access = FloatAccess{std::move(get), std::move(set)};
    return add(std::move(s));
}

Tween TweenManager::to(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end,
                       float duration, const GameObject* target) {
    Slot s;
    s.duration = duration;
    s.to = Vec4(end, 0);
    s.target = target;
    s.access = Vec3Access{std::move(get), std::move(set)};
    return add(std::move(s));
}

Tween TweenManager::to(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
                       float duration, const GameObject* target) {
    Slot s;
    s.duration = duration;
    s.to = toVec4(end);
    s.target = target;
    s.access = ColorAccess{std::move(get), std::move(set)};
    return add(std::move(s));
}

Tween TweenManager::shake(std::function<Vec3()> get, std::function<void(const Vec3&)> set, float duration,
                          const ShakeSettings& settings, std::uint64_t seed, const GameObject* target) {
    Slot s;
    s.duration = duration;
    s.target = target;
    // Replaces the slot's default ease so that the swings take equal time.
    s.ease = Ease::Linear;
    ShakeAccess shake{std::move(get), std::move(set), settings, Random(seed)};
    s.access = std::move(shake);
    return add(std::move(s));
}

// ---- running ----

void TweenManager::update(const Time& time) {
    const float scaled = time.deltaTime();
    const float real = time.unscaledDeltaTime();
    ++busy_;
    // Index loop: slots_ does not grow while busy, but callbacks may kill any slot (only a flag).
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& s = slots_[i];
        if (!s.dead) step(s, s.unscaled ? real : scaled);
    }
    // `busy_` has to drop before `flushIncoming`, which does nothing while it is above zero.
    // Tweens made by callbacks in this loop therefore get their first step in the next update.
    --busy_;
    compact();
    flushIncoming();
}

void TweenManager::step(Slot& s, float dt) {
    s.elapsed += dt;
    if (s.elapsed < s.delay) return;
    // The getter called by `begin` is user code and may kill this very tween, hence the second
    // look at `dead`.
    if (!s.started) {
        begin(s);
        if (s.dead) return;
    }
    // Time beyond the delay counts towards the run: delay 0.5, duration 1 and elapsed 0.75 give
    // progress 0.25. A zero duration finishes on the first step past the delay and never reaches
    // the division.
    const double run = s.elapsed - s.delay;
    if (s.duration <= 0 || run >= s.duration - kEndTolerance) {
        finish(s);
        return;
    }
    apply(s, static_cast<float>(run / s.duration));
}

void TweenManager::begin(Slot& s) {
    s.started = true;
    // The case numbers follow the order of the alternatives in the `access` variant, here and in
    // `apply`; reordering the variant means changing both switches.
    switch (s.access.index()) {
    case 0:
        s.from = Vec4(std::get<FloatAccess>(s.access).get(), 0, 0, 0);
        break;
    case 1:
        s.from = Vec4(std::get<Vec3Access>(s.access).get(), 0);
        break;
    case 2:
        s.from = toVec4(std::get<ColorAccess>(s.access).get());
        break;
    case 3: {
        auto& shake = std::get<ShakeAccess>(s.access);
        s.from = Vec4(shake.get(), 0);
        s.to = s.from;
        const float swings = std::round(s.duration * static_cast<float>(shake.settings.vibrato));
        // 0.5 s at vibrato 10 gives 5 swings. Two is the least that leaves one random waypoint
        // before the return to the start.
        shake.swings = std::max(2, static_cast<int>(swings));
        shake.reached = 0;
        shake.toOffset = Vec3(0);
        break;
    }
    }
}

void TweenManager::apply(Slot& s, float progress) {
    float e;
    if (s.curve && !s.curve->empty()) {
        const AnimationCurve& c = *s.curve;
        // Progress is stretched over the curve's own time span: with keys from 0 to 2, progress
        // 0.25 samples time 0.5.
        e = c.evaluate(mix(c.startTime(), c.endTime(), std::clamp(progress, 0.0f, 1.0f)));
    } else {
        e = evaluateEase(s.ease, progress);
    }
    switch (s.access.index()) {
    case 0:
        std::get<FloatAccess>(s.access).set(mix(s.from.x, s.to.x, e));
        break;
    case 1:
        std::get<Vec3Access>(s.access).set(Vec3(mix(s.from, s.to, e)));
        break;
    case 2:
        std::get<ColorAccess>(s.access).set(toColor(mix(s.from, s.to, e)));
        break;
    case 3: {
        auto& shake = std::get<ShakeAccess>(s.access);
        const Vec3 start(s.from);
        // Ends on the stored start itself, whatever the ease or curve returns at 1.
        if (progress >= 1) {
            shake.set(start);
            break;
        }
        // Waypoint i sits at progress i / swings: 0 and the last are the start, the rest random.
        const float along = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(shake.swings);
        // At e == 1 `along` equals `swings`, one past the last segment, so the index is capped.
        const int segment = std::min(static_cast<int>(along), shake.swings - 1);
        // Waypoints skipped by a long frame are still generated one by one, which keeps the order
        // of random draws independent of the frame rate. With 5 swings and e = 0.5, `along` is
        // 2.5, `segment` is 2, the loop stops at `reached` 3 and `local` is 0.5.
        while (shake.reached <= segment) {
            shake.fromOffset = shake.toOffset;
            ++shake.reached;
            if (shake.reached >= shake.swings) {
                shake.toOffset = Vec3(0);
                continue;
            }
            shake.direction =
                nextDirection(shake.direction, shake.reached == 1, shake.settings, shake.random);
            // With 5 swings the strength falls through 0.8, 0.6, 0.4 and 0.2 at waypoints 1 to 4.
            const float fade = shake.settings.fadeOut ? static_cast<float>(shake.swings - shake.reached) /
                                                            static_cast<float>(shake.swings)
                                                      : 1.0f;
            Vec3 offset = shake.direction * shake.settings.strength * fade;
            if (shake.settings.snapping) offset = glm::round(offset);
            shake.toOffset = offset;
        }
        // If the ease moves backwards past a waypoint, the clamp holds the point at the current
        // segment's start, since earlier offsets are not kept.
        const float local = std::clamp(along - static_cast<float>(shake.reached - 1), 0.0f, 1.0f);
        shake.set(start + shake.fromOffset + (shake.toOffset - shake.fromOffset) * local);
        break;
    }
    }
}

void TweenManager::finish(Slot& s) {
    apply(s, 1);
    // A setter that killed the tween during the last write also cancels its onComplete.
    if (s.dead) return;
    // Moved out first: the callback may set another onComplete on this handle or chain new tweens.
    std::function<void()> done = std::move(s.onComplete);
    s.onComplete = nullptr;
    // Flagged before the callback runs, so a kill with `complete` from inside it finds no live
    // slot and cannot finish the tween twice.
    markDead(s);
    if (done) done();
}

// Safe to repeat: `live_` drops once per tween. The slot and its functions stay in place, because
// one of them may be the caller.
void TweenManager::markDead(Slot& s) {
    if (s.dead) return;
    s.dead = true;
    --live_;
}

void TweenManager::compact() {
    std::size_t write = 0;
    for (std::size_t read = 0; read < slots_.size(); ++read) {
        Slot& s = slots_[read];
        HandleEntry& entry = handles_[s.handle];
        if (s.dead) {
            // The generation rises before the handle becomes reusable; from here on `find` rejects
            // older Tweens without looking at their slot index.
            ++entry.generation;
            freeHandles_.push_back(s.handle);
            continue;
        }
        if (write != read) slots_[write] = std::move(s);
        // Survivors keep their order but may move down, so the handle table must follow them.
        entry.slot = static_cast<std::uint32_t>(write);
        ++write;
    }
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(write), slots_.end());
}

void TweenManager::flushIncoming() {
    if (incoming_.empty() || busy_ > 0) return;
    for (Slot& s : incoming_) {
        HandleEntry& entry = handles_[s.handle];
        entry.incoming = false;
        // Killed while still waiting: the handle is released here and the slot never enters the
        // pool.
        if (s.dead) {
            ++entry.generation;
            freeHandles_.push_back(s.handle);
            continue;
        }
        entry.slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::move(s));
    }
    incoming_.clear();
}

// ---- ending ----

void TweenManager::killTarget(const GameObject* target) {
    // Unlinked tweens store a null target, so without this return a null argument would end them
    // all.
    if (!target) return;
    for (Slot& s : slots_)
        if (s.target == target) markDead(s);
    for (Slot& s : incoming_)
        if (s.target == target) markDead(s);
}

void TweenManager::killAll() {
    for (Slot& s : slots_)
        markDead(s);
    for (Slot& s : incoming_)
        markDead(s);
}

// ---- handles ----

TweenManager::Slot* TweenManager::find(std::uint32_t handle, std::uint32_t generation) {
    if (handle >= handles_.size()) return nullptr;
    const HandleEntry& entry = handles_[handle];
    if (entry.generation != generation) return nullptr;
    return entry.incoming ? &incoming_[entry.slot] : &slots_[entry.slot];
}

const TweenManager::Slot* TweenManager::find(std::uint32_t handle, std::uint32_t generation) const {
    return const_cast<TweenManager*>(this)->find(handle, generation);
}

TweenManager::Slot* TweenManager::live(std::uint32_t handle, std::uint32_t generation) {
    Slot* s = find(handle, generation);
    return s && !s->dead ? s : nullptr;
}

bool TweenManager::isActive(std::uint32_t handle, std::uint32_t generation) const {
    const Slot* s = find(handle, generation);
    return s && !s->dead;
}

void TweenManager::kill(std::uint32_t handle, std::uint32_t generation, bool complete) {
    Slot* s = live(handle, generation);
    if (!s) return;
    if (!complete) {
        markDead(*s);
        return;
    }
    // Counts as busy so that tweens made by the callbacks go to `incoming_` and `s` stays valid.
    // There is no compaction here, since this call may come from inside the loop in `update`,
    // which relies on stable indices.
    ++busy_;
    // A tween still in its delay has not read its start value, which a shake needs in order to end
    // there.
    if (!s->started) begin(*s);
    if (!s->dead) finish(*s);
    --busy_;
    flushIncoming();
}

} // namespace wb
