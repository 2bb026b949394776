/*
 * Drives coroutines through runners: start() takes over the coroutine and runs its first step, and
 * the two phase methods later resume those whose wait has ended. When a coroutine suspends on a
 * wait, the awaiter writes the wait and the coroutine to continue into its runner, which is where
 * due() and resume() find them. Ending a runner takes two steps: cancel() marks it and destroys
 * its frames once it is not executing, and sweep() removes it from runners_ when no phase is
 * active.
 */
#include "platform/sequence/SequenceScheduler.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace wb {

// ---- the coroutine machinery of Sequence.h ----

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    // An awaited sequence passes control straight back to the one awaiting it. A root has no
    // continuation, so it flags the runner and returns to resume(), which destroys the frame.
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.runner) p.runner->finished = true;
    return std::noop_coroutine();
}

// Parks the exception on the runner, so that resume() can destroy the frames before rethrowing it
// to the scheduler's caller.
void Sequence::promise_type::unhandled_exception() {
    if (runner) runner->error = std::current_exception();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    // The child shares its parent's runner, so a wait inside it suspends the whole chain.
    // Returning the child's handle starts it at once.
    c.runner = parent.promise().runner;
    c.continuation = parent;
    if (c.runner) c.runner->leaf = child;
    return child;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    SequenceRunner* runner = h.promise().runner;
    if (!runner) return; // a sequence that was never started cannot wait; it stays suspended until destroyed
    const Time& time = runner->scheduler->time();
    runner->leaf = h;
    runner->wait = std::move(wait);
    // Set after the move, which overwrites the whole wait. The timed kinds arrive with a duration
    // in until and leave with a deadline: seconds(5) begun at game time 12 ends at 17.
    runner->wait.issuedFrame = time.frameCount();
    if (runner->wait.kind == SequenceWait::Kind::GameSeconds)
        runner->wait.until += time.time();
    else if (runner->wait.kind == SequenceWait::Kind::RealSeconds)
        runner->wait.until += time.realTime();
}

WaitAwaiter seconds(double t) {
    return WaitAwaiter{{SequenceWait::Kind::GameSeconds, t, 0, {}}};
}
WaitAwaiter realSeconds(double t) {
    return WaitAwaiter{{SequenceWait::Kind::RealSeconds, t, 0, {}}};
}
WaitAwaiter nextFrame() {
    return WaitAwaiter{{SequenceWait::Kind::NextFrame, 0, 0, {}}};
}
WaitAwaiter endOfFrame() {
    return WaitAwaiter{{SequenceWait::Kind::EndOfFrame, 0, 0, {}}};
}
WaitAwaiter untilPredicate(std::function<bool()> predicate) {
    return WaitAwaiter{{SequenceWait::Kind::Until, 0, 0, std::move(predicate)}};
}

Sequence switchOff(bool* flag, double secondsOff) {
    *flag = false;
    // If the sequence is stopped during this wait, the last line does not run and the flag stays
    // false.
    co_await seconds(secondsOff);
    *flag = true;
}

// ---- the scheduler ----

namespace {
// Keeps runners_ from being compacted while a loop walks it, also when a sequence throws.
struct PhaseGuard {
    // A count, not a flag: a sequence that starts another during a phase raises it to 2, and
    // leaving the inner scope must not allow a sweep yet.
    int& depth;
    explicit PhaseGuard(int& d) : depth(d) { ++depth; }
    ~PhaseGuard() { --depth; }
    PhaseGuard(const PhaseGuard&) = delete;
    PhaseGuard& operator=(const PhaseGuard&) = delete;
};
} // namespace

SequenceScheduler::~SequenceScheduler() {
    clear();
}

bool SequenceScheduler::start(Component* owner, std::string name, Sequence sequence) {
    if (!sequence.valid()) return false;
    auto runner = std::make_unique<SequenceRunner>();
    runner->scheduler = this;
    runner->owner = owner;
    runner->name = std::move(name);
    runner->root = sequence.release();
    runner->root.promise().runner = runner.get();
    runner->leaf = runner->root;
    // Refers to the heap object, so it stays valid when runners_ grows during the first step.
    SequenceRunner& r = *runner;
    // Listed before its first step, so that the sequence can already be found and stopped by name
    // while that step runs.
    runners_.push_back(std::move(runner));
    {
        PhaseGuard guard(phaseDepth_);
        resume(r);
    }
    sweep();
    return true;
}

void SequenceScheduler::resume(SequenceRunner& r) {
    // Cleared before resuming, because the coroutine may record its next wait during the call.
    // Dropping the predicate also releases what it captured.
    r.wait.kind = SequenceWait::Kind::None;
    r.wait.predicate = nullptr;
    r.executing = true;
    r.leaf.resume();
    r.executing = false;
    if (r.error) {
        std::exception_ptr e = std::exchange(r.error, nullptr);
        // Must come before the rethrow, which leaves the method; the runner then stays listed as
        // cancelled until a later sweep.
        cancel(r);
        std::rethrow_exception(e);
    }
    if (r.finished || r.cancelled) cancel(r);
}

// Can be called repeatedly. For a runner in the middle of a step it only sets the mark, and
// resume() calls it again once the step returns.
void SequenceScheduler::cancel(SequenceRunner& r) {
    r.cancelled = true;
    if (r.executing || !r.root) return; // destroyed when its current step returns
    r.root.destroy();                   // destroys any awaited child frames with it
    r.root = {};
}

void SequenceScheduler::stop(const Component* owner, std::string_view name) {
    for (auto& r : runners_)
        if (r->owner == owner && r->name == name) cancel(*r);
    sweep();
}

void SequenceScheduler::stopAll(const Component* owner) {
    for (auto& r : runners_)
        if (r->owner == owner) cancel(*r);
    sweep();
}

void SequenceScheduler::clear() {
    for (auto& r : runners_)
        cancel(*r);
    sweep();
}

bool SequenceScheduler::isRunning(const Component* owner, std::string_view name) const {
    return runningCount(owner, name) > 0;
}

int SequenceScheduler::runningCount(const Component* owner, std::string_view name) const {
    return static_cast<int>(std::count_if(runners_.begin(), runners_.end(), [&](const auto& r) {
        // Cancelled runners may still be listed until the next sweep, so they are left out of the
        // count.
        return !r->cancelled && r->owner == owner && r->name == name;
    }));
}

std::size_t SequenceScheduler::size() const {
    return static_cast<std::size_t>(
        std::count_if(runners_.begin(), runners_.end(), [](const auto& r) { return !r->cancelled; }));
}

bool SequenceScheduler::due(const SequenceWait& w) const {
    // A wait begun in frame 10 can end in frame 11 at the earliest, so even seconds(0) skips to
    // the next frame.
    if (w.issuedFrame >= time_.frameCount()) return false;
    switch (w.kind) {
    case SequenceWait::Kind::GameSeconds:
        return time_.time() >= w.until;
    case SequenceWait::Kind::RealSeconds:
        return time_.realTime() >= w.until;
    case SequenceWait::Kind::NextFrame:
        return true;
    case SequenceWait::Kind::Until:
        return !w.predicate || w.predicate();
    case SequenceWait::Kind::EndOfFrame:
    case SequenceWait::Kind::None:
        return false;
    }
    return false;
}

void SequenceScheduler::runSequencePhase() {
    {
        // The inner scope ends the guard before sweep(), which would otherwise see a depth above 0
        // and do nothing.
        PhaseGuard guard(phaseDepth_);
        resumeDue(false);
    }
    sweep();
}

void SequenceScheduler::runEndOfFramePhase() {
    {
        PhaseGuard guard(phaseDepth_);
        resumeDue(true);
    }
    sweep();
}

void SequenceScheduler::resumeDue(bool endOfFrame) {
    // Runners started during this pass are appended and already ran their first step; they are not
    // visited again now. Each runner is visited once, so an end-of-frame wait begun inside that phase
    // belongs to the next frame's end. Index access because starts inside a resume grow the vector.
    const std::size_t count = runners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceRunner& r = *runners_[i];
        if (r.cancelled) continue;
        const bool atEnd = r.wait.kind == SequenceWait::Kind::EndOfFrame;
        // End-of-frame waits bypass due(), whose frame test would hold back a wait begun earlier
        // in this same frame.
        if (atEnd == endOfFrame && (atEnd || due(r.wait))) resume(r);
    }
}

void SequenceScheduler::sweep() {
    if (phaseDepth_ > 0) return;
    // Keeps the order of the remaining runners, and with it the order in which they are resumed.
    std::erase_if(runners_, [](const auto& r) { return r->cancelled && !r->root; });
}

} // namespace wb
