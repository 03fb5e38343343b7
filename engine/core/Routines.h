#pragma once
// The routines that components have started, and when each one resumes. The scheduler keeps every
// started routine until it finishes or is stopped, and the frame loop asks it at four points of the
// frame (after a physics step, after the per-frame steps, at the end of the frame) to resume those
// whose wait is over. A routine whose component has gone is never resumed again and is dropped at the
// end of the frame; routines that a resumed routine starts wait for the next point.
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
struct TimeState;

class RoutineScheduler {
public:
    // Runs the routine at once up to its first wait; an empty routine gives an empty handle.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& h);
    void StopAll(const Component& owner);
    // Resumes, in start order, every routine whose wait of this kind is over at time `t`.
    void Resume(WaitKind kind, const TimeState& t);
    // Drops finished routines and those whose component has gone.
    void Purge();
    // Destroys every routine at once (engine teardown).
    void Clear();

private:
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

} // namespace engine
