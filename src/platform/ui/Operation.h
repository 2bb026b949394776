#pragma once
// A named operation of a component, as an authored button's "onClick" names it, and the table of them that
// the component keeps with its own code: where a press finds the component (the object of a given name and
// the component on it, or one that component points to) and the operations by name.

#include <span>

namespace wb {
class GameObject;
} // namespace wb

namespace wb::ui {

template <class T> struct Operation {
    const char* name;
    void (*run)(T&);
};

template <class T> struct OperationTable {
    const char* object;       // the scene object that carries the owner
    T* (*owner)(GameObject&); // the owner on that object, or nullptr when it has none now
    std::span<const Operation<T>> operations;
};

} // namespace wb::ui
