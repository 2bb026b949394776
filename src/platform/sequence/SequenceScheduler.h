#pragma once
// Runs the timed sequences of one scene. Each start makes a runner owned by a component under a name;
// starting a name again adds another runner (both run), stopping a name ends every runner of it.
// Runners are resumed in the order they were started. A runner stopped while it is executing (it stops
// itself, or deactivates its own object) finishes its current step and is then destroyed; it never resumes.

#include "platform/sequence/Sequence.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Time;
class Component;

struct SequenceRunner {
    class SequenceScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::string name;
    Sequence::Handle root;
    std::coroutine_handle<> leaf; // the innermost coroutine that is suspended
    SequenceWait wait;
    bool executing = false;
    bool finished = false;
    bool cancelled = false;
    std::exception_ptr error;
};

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : time_(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Starts a sequence and runs it up to its first wait. Returns false if it was empty.
    bool start(Component* owner, std::string name, Sequence sequence);
    /// Ends every running instance of that name on that owner.
    void stop(const Component* owner, std::string_view name);
    /// Ends every sequence of an owner.
    void stopAll(const Component* owner);
    /// Ends every sequence (scene unload).
    void clear();

    bool isRunning(const Component* owner, std::string_view name) const;
    int runningCount(const Component* owner, std::string_view name) const;
    std::size_t size() const;

    /// Resumes the sequences whose timed, next-frame or predicate waits are over.
    void runSequencePhase();
    /// Resumes the sequences waiting for the end of the frame.
    void runEndOfFramePhase();

    const Time& time() const { return time_; }

private:
    void resume(SequenceRunner& runner);
    void cancel(SequenceRunner& runner);
    bool due(const SequenceWait& wait) const;
    void resumeDue(bool endOfFrame);
    void sweep();

    const Time& time_;
    std::vector<std::unique_ptr<SequenceRunner>> runners_;
    int phaseDepth_ = 0; // sweeping waits until no phase loop is walking runners_
};

} // namespace wb
