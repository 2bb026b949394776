#pragma once
// Timed sequences: C++20 coroutines that run on the main thread and suspend on a wait.
//
//     Sequence MainScript::goalFlagChanger() {
//         canGoal = false;
//         co_await seconds(5);   // game time: stretched by the time scale, frozen at scale 0
//         canGoal = true;
//     }
//     startSequence("goalFlagChanger", goalFlagChanger());
//
// A sequence runs at once up to its first wait; later resumptions happen in the frame's sequence phase
// (end-of-frame waits in the end-of-frame phase). `co_await other()` runs another sequence inline and
// continues when it ends. Sequences belong to a component and end with it (see SequenceScheduler).
// Write sequences as member functions or free functions taking arguments by value: a coroutine lambda's
// captures die with the lambda object.
// Depends on the standard library only; never includes game code.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace wb {

/// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;     // game or real time at which a timed wait ends
    long issuedFrame = 0; // frame in which the wait began: no wait ends in the frame it began
    std::function<bool()> predicate;
};

/// One running instance of a sequence (a root coroutine and whatever it awaits).
struct SequenceRunner;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<> continuation; // the sequence that awaits this one
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine over (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

    /// Awaiting a sequence runs it inside the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// The awaitable behind every wait: records the wait on the running sequence and suspends.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

/// Seconds of game time: stretched by the time scale; at time scale 0 they never end.
WaitAwaiter seconds(double t);
/// Seconds of real (unscaled) time: run on while the game is paused.
WaitAwaiter realSeconds(double t);
/// Resumes in the next frame's sequence phase.
WaitAwaiter nextFrame();
/// Resumes at the end of this frame, after drawing.
WaitAwaiter endOfFrame();
/// Resumes in the first frame (from the next one on) in which the predicate holds; checked once a frame.
/// A predicate that owns anything (a lambda holding a shared_ptr) is named before the co_await: GCC 12
/// destroys a lambda made inside a co_await expression twice.
WaitAwaiter until(std::function<bool()> predicate);

/// The game's timed switch: clears the flag, waits `secondsOff` of game time and sets it again. Start it on
/// the component that owns the flag (its sequences end with it), under the switch's own name.
Sequence switchOff(bool* flag, double secondsOff);

} // namespace wb
