#pragma once
// The per-frame lists: which started components get FixedUpdate, Update and LateUpdate, in the order
// of their types (then in the order they were started). A component leaves a list by leaving a hole,
// so that a pass running over the list is not shifted under it; the holes are closed at the end of the
// frame. A component that starts while a pass runs joins the lists once the pass is over.
#include <vector>

namespace engine {

class Component;

enum class UpdatePass { Fixed = 0, Update = 1, Late = 2 };

class UpdateLists {
public:
    // Adds a started component to the lists of the callbacks its type has.
    void Add(Component& c);
    // Takes a component out of every list (and out of the queue of those waiting to join).
    void Remove(Component& c);
    // Calls the pass's callback on every component in its list; an exception is logged and the pass
    // goes on with the next component.
    void Run(UpdatePass pass);
    // Closes the holes left by removed components.
    void Compact();

private:
    std::vector<Component*>& ListOf(UpdatePass pass);
    void AddWaiting();

    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
    bool dirty_ = false;
    bool iterating_ = false;
    std::vector<Component*> waiting_;
};

} // namespace engine
