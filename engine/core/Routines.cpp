/*
 * Runs coroutines on behalf of components, with one shared state per started routine. Start runs a
 * routine to its first wait, where SetWait notes the kind, frame and time in the promise; Resume
 * later checks that note against the current time. The scheduler's list owns the states and
 * handles only watch them. Finishing destroys the coroutine frame, while the entry stays listed
 * until Purge or Clear.
 */
#include "engine/core/Routines.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    // True while the coroutine's code is on the call stack, when its frame must not be destroyed.
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

bool RoutineHandle::Running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

namespace detail {
void SetWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    Engine& e = Engine::Current();
    p.wait = kind;
    p.issuedFrame = e.time().frameCount;
    p.resumeAt = e.time().time + std::max(0.0, seconds);
}
} // namespace detail

namespace {

void Finish(RoutineState& s) {
    s.handle.destroy();
    s.handle = {};
    s.finished = true;
}

void LogRoutineError(RoutineState& s, Routine::promise_type& p) {
    try {
        std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
        // The routine may have destroyed its own component before throwing, so the owner is used
        // only while its lifetime token lives.
        std::string obj = s.owner && !s.ownerLife.expired() ? s.owner->object().name : "";
        Log::Error("routine on \"" + obj + "\": " + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

void ResumeOne(RoutineState& s) {
    if (!s.handle || s.finished) return;
    // A routine can stop itself, directly or through StopAll. Stop then sees this flag and only
    // marks the state, and the last line here destroys the frame once resume has returned. That
    // line must stay last, since p lives inside the frame.
    s.running = true;
    s.handle.resume();
    s.running = false;
    auto& p = s.handle.promise();
    if (p.error) {
        LogRoutineError(s, p);
        p.error = nullptr;
        s.stopped = true;
    }
    if (s.handle.done() || s.stopped) Finish(s);
}

// The frame phase after the per-frame steps also resumes second-waits and waits for other routines.
bool ReadyInFramePhase(const Routine::promise_type& p, const TimeState& t) {
    if (p.wait == WaitKind::NextFrame) return p.issuedFrame < t.frameCount;
    // A 0.5 second wait issued at time 2.0 has resumeAt 2.5. The small tolerance absorbs rounding
    // in the summed time, and a time scale of 0 holds the wait even when it is due.
    if (p.wait == WaitKind::Seconds)
        return p.issuedFrame < t.frameCount && t.timeScale > 0 && t.time + 1e-7 >= p.resumeAt;
    if (p.wait == WaitKind::Routine) {
        auto child = p.awaited.lock();
        // An expired state means the awaited routine was already purged, which counts as finished.
        return !child || child->finished || child->stopped;
    }
    return false;
}

bool Ready(const Routine::promise_type& p, WaitKind kind, const TimeState& t) {
    switch (kind) {
    case WaitKind::NextFrame:
        return ReadyInFramePhase(p, t);
    case WaitKind::PhysicsStep:
    case WaitKind::EndOfFrame:
        return p.wait == kind;
    default:
        return false;
    }
}

} // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = &owner;
    state->ownerLife = owner.lifetime().Watch();
    if (!state->handle) return {};
    // Listed before its first run, so that StopAll called from inside the routine finds it.
    routines_.push_back(state);
    ResumeOne(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    auto s = h.state().lock();
    if (!s || s->finished) return;
    s->stopped = true;
    if (!s->running && s->handle) Finish(*s);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) Stop(RoutineHandle(r));
}

void RoutineScheduler::Resume(WaitKind kind, const TimeState& t) {
    // Resumed code may start routines and grow routines_, which would invalidate a loop over it,
    // so the due ones are collected first. The second check is needed because one resumed routine
    // may stop a later one or destroy its owner.
    std::vector<std::shared_ptr<RoutineState>> due;
    for (auto& r : routines_) {
        if (r->finished || r->stopped || !r->handle) continue;
        if (Ready(r->handle.promise(), kind, t)) due.push_back(r);
    }
    for (auto& r : due)
        if (!r->finished && !r->stopped && !r->ownerLife.expired()) ResumeOne(*r);
}

void RoutineScheduler::Purge() {
    std::erase_if(routines_, [](auto& r) {
        if (r->ownerLife.expired() && r->handle && !r->running) Finish(*r);
        return r->finished;
    });
}

// Must not be called from inside a routine: only a suspended coroutine may be destroyed.
void RoutineScheduler::Clear() {
    for (auto& r : routines_)
        if (r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    routines_.clear();
}

// The engine's entry points, as components reach them.

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    return routines_.Start(owner, std::move(routine));
}

void Engine::StopRoutine(const RoutineHandle& h) {
    routines_.Stop(h);
}

void Engine::StopRoutines(const Component& owner) {
    routines_.StopAll(owner);
}

} // namespace engine
