#pragma once
// The first element of a list of owned objects that is a T, kept for each kind asked for until the list
// changes: game code asks the same objects and the scene for the same kinds every frame, and each answer
// was a dynamic_cast across the whole list. The owner forgets the answers whenever it adds to the list.
// Depends on the standard library only.

#include <memory>
#include <typeinfo>
#include <vector>

namespace wb {

class FirstOfKind {
public:
    template <class T, class Base> T* in(const std::vector<std::unique_ptr<Base>>& items) const {
        const std::type_info* kind = &typeid(T);
        for (const Found& f : found_)
            if (f.kind == kind) return static_cast<T*>(f.item);
        T* first = nullptr;
        for (const auto& item : items)
            if ((first = dynamic_cast<T*>(item.get()))) break;
        found_.push_back({kind, first});
        return first;
    }
    void forget() { found_.clear(); }

private:
    struct Found {
        const std::type_info* kind; // a kind's type_info may have two addresses: then it is found twice
        void* item;                 // the T* itself (a T may be a second base of the element), or nullptr
    };
    mutable std::vector<Found> found_;
};

} // namespace wb
