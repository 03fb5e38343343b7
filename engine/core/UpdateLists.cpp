/*
 * Keeps three ordered lists of component pointers and calls one list's callback per pass. A
 * component carries its index in each list, negative when absent, so removal clears the entry
 * without a search. While a pass runs, additions wait in waiting_ and removals only null entries,
 * so indexes stay valid until Run ends and inserts the waiting ones. Compact then closes the holes
 * and must be called between passes, since Run holds on to a list size and index.
 */
#include "engine/core/UpdateLists.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

namespace {

int OrderOf(const Component* c) {
    return c && c->type() ? c->type()->order : 0;
}

// Inserts `c` behind every entry of a lower or equal order (most types have order 0 and are appended)
// and renumbers the slots behind it.
void InsertByOrder(std::vector<Component*>& list, Component& c, int Component::*slotOf) {
    // A slot of 0 or more means the component is already listed, so adding it twice has no effect.
    if (c.*slotOf >= 0) return;
    int order = OrderOf(&c);
    // Searches from the back, passing holes and higher orders. With orders 0, hole, 5 and a new 0,
    // at falls from 3 to 1, moves past the hole to 2, and the result is 0, hole, 0, 5.
    size_t at = list.size();
    while (at > 0 && (list[at - 1] == nullptr || OrderOf(list[at - 1]) > order))
        --at;
    while (at < list.size() && list[at] == nullptr)
        ++at; // keep holes behind us
    list.insert(list.begin() + long(at), &c);
    // Everything from the insertion point on has moved by one, so its stored slots must follow or
    // Remove would clear the wrong entry.
    for (size_t i = at; i < list.size(); ++i)
        if (list[i]) list[i]->*slotOf = int(i);
}

// Moves the entries forward over the holes in order: A, hole, B becomes A, B, and B's slot goes
// from 2 to 1.
void CompactList(std::vector<Component*>& list, int Component::*slotOf) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (list[r]) {
            list[w] = list[r];
            list[w]->*slotOf = int(w);
            ++w;
        }
    list.resize(w);
}

const char* NameOf(UpdatePass pass) {
    static constexpr const char* names[] = {"FixedUpdate", "Update", "LateUpdate"};
    return names[int(pass)];
}

void LogCallbackError(Component* c, const char* what, const char* message) {
    std::string type = c->type() ? c->type()->name : "component";
    Log::Error(type + "." + what + " on \"" + c->object().name + "\": " + message);
}

// Calls Fn on list[i..n), leaving in `current` the component being called.
template <void (Component::*Fn)()>
void CallFrom(std::vector<Component*>& list, size_t n, size_t& i, Component*& current) {
    // i and current belong to Run, so when a callback throws they still stand at the component
    // that failed, and Run can log it and step past it.
    for (; i < n; ++i)
        if ((current = list[i])) (current->*Fn)();
}

void CallPassFrom(UpdatePass pass, std::vector<Component*>& list, size_t n, size_t& i, Component*& current) {
    switch (pass) {
    case UpdatePass::Update:
        return CallFrom<&Component::Update>(list, n, i, current);
    case UpdatePass::Late:
        return CallFrom<&Component::LateUpdate>(list, n, i, current);
    default:
        return CallFrom<&Component::FixedUpdate>(list, n, i, current);
    }
}

} // namespace

void UpdateLists::Add(Component& c) {
    if (iterating_) { // inserting would shift the list under the running pass
        waiting_.push_back(&c);
        return;
    }
    // A component without a type description joins all three lists.
    unsigned cb = c.type() ? c.type()->callbacks : (kHasUpdate | kHasFixedUpdate | kHasLateUpdate);
    if (cb & kHasUpdate) InsertByOrder(updaters_, c, &Component::updateSlot_);
    if (cb & kHasFixedUpdate) InsertByOrder(fixedUpdaters_, c, &Component::fixedSlot_);
    if (cb & kHasLateUpdate) InsertByOrder(lateUpdaters_, c, &Component::lateSlot_);
}

void UpdateLists::Remove(Component& c) {
    // A component removed before the pass ends is blanked in the queue, and AddWaiting skips it.
    std::replace(waiting_.begin(), waiting_.end(), &c, static_cast<Component*>(nullptr));
    auto drop = [this](std::vector<Component*>& list, int& slot) {
        if (slot >= 0) {
            list[size_t(slot)] = nullptr;
            slot = -1;
            dirty_ = true;
        }
    };
    drop(updaters_, c.updateSlot_);
    drop(fixedUpdaters_, c.fixedSlot_);
    drop(lateUpdaters_, c.lateSlot_);
}

std::vector<Component*>& UpdateLists::ListOf(UpdatePass pass) {
    switch (pass) {
    case UpdatePass::Update:
        return updaters_;
    case UpdatePass::Late:
        return lateUpdaters_;
    default:
        return fixedUpdaters_;
    }
}

void UpdateLists::Run(UpdatePass pass) {
    std::vector<Component*>& list = ListOf(pass);
    // One try block around the whole loop keeps the per-component cost to the call itself; after an
    // exception the loop goes on with the next component.
    const size_t n = list.size();
    size_t i = 0;
    iterating_ = true;
    while (i < n) {
        Component* current = nullptr;
        try {
            CallPassFrom(pass, list, n, i, current);
        } catch (const std::exception& e) {
            LogCallbackError(current, NameOf(pass), e.what());
            ++i;
        } catch (...) {
            LogCallbackError(current, NameOf(pass), "unknown error");
            ++i;
        }
    }
    iterating_ = false;
    AddWaiting();
}

void UpdateLists::AddWaiting() {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (Component* c : waiting)
        if (c && c->live_ && c->started_) Add(*c);
}

void UpdateLists::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    CompactList(updaters_, &Component::updateSlot_);
    CompactList(fixedUpdaters_, &Component::fixedSlot_);
    CompactList(lateUpdaters_, &Component::lateSlot_);
}

} // namespace engine
