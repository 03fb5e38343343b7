#pragma once
// Delayed and repeating calls that components ask for, counted in scaled game time. A call fires in
// the frame phase after the per-frame steps, at the earliest in the frame after the one that asked
// for it, and never while the time scale is 0; a repeating call fires at most once a frame. A call
// whose component has gone, or that was cancelled, is dropped after the pass.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct TimeState;

class DelayedCalls {
public:
    DelayedCalls();
    ~DelayedCalls();
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    // A `rate` above 0 repeats the call every `rate` seconds after the first one.
    void Add(Component& owner, std::string name, std::function<void()> call, float delay, float rate,
             const TimeState& now);
    // Fires the calls that are due at `now`; calls added meanwhile wait for the next pass.
    void Run(const TimeState& now);
    // Cancels the owner's calls named `name`, or all of them.
    void Cancel(const Component& owner, std::string_view name, bool all);
    bool Has(const Component& owner, std::string_view name, bool any) const;
    void Clear();

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace engine
