#pragma once
// The listeners of a widget event (a click, a value change). A copy starts empty: template widgets are
// copied into instances, and a template's listeners capture the template's own objects, so instances are
// wired after they are made. Assigning one list to another leaves the target's listeners as they were.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace wb::ui {

template <class... Args> class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) { return *this; }

    void add(Callback callback) { callbacks_.push_back(std::move(callback)); }
    void clear() { callbacks_.clear(); }
    std::size_t size() const { return callbacks_.size(); }
    bool empty() const { return callbacks_.empty(); }

    /// Calls every listener in the order added. Listeners added meanwhile wait for the next event.
    template <class... Call> void invoke(Call&&... args) const {
        const std::size_t count = callbacks_.size();
        for (std::size_t i = 0; i < count && i < callbacks_.size(); ++i) {
            // A copy: a listener may clear or grow this list while it runs.
            const Callback callback = callbacks_[i];
            if (callback) callback(args...);
        }
    }

private:
    std::vector<Callback> callbacks_;
};

} // namespace wb::ui
