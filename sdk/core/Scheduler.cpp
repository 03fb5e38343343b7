/*
 * Keeps timed tasks in an unsorted list and, on each Advance, runs those whose due time has been
 * reached.
 */
#include "sdk/core/Scheduler.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace sdk {

void Scheduler::After(double delay, std::function<void()> task) {
    tasks_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(task)});
}

void Scheduler::Advance(double seconds) {
    now_ += std::max(0.0, seconds);
    // The search starts afresh each round, so a task queued with delay 0 by a running one still
    // runs in this Advance.
    while (true) {
        auto due = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (due == tasks_.end() || due->due > now_) return;
        // Moved out and erased before it runs, because the task may call After, which can
        // reallocate tasks_ and leave due dangling.
        auto run = std::move(due->run);
        tasks_.erase(due);
        try {
            run();
        } catch (const std::exception& e) {
            engine::Log::Errorf("sdk: a client callback failed: {}", e.what());
        }
    }
}

} // namespace sdk
