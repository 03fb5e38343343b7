// The frame loop: one frame's phases in their order (see Engine.h), the clocks that a frame moves on,
// and the physics steps of 0.02 s that the scaled frame time calls for. Inside a physics step the
// frame delta reads the step; after the steps it reads the scaled frame delta again.
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {

// Game time stands still while the application is paused, as at time scale 0.
void AdvanceClocks(TimeState& t, double realDelta, bool applicationPaused) {
    ++t.frameCount;
    t.timeScale = applicationPaused ? 0.0f : t.requestedTimeScale;
    t.unscaledDeltaTime = float(realDelta);
    t.unscaledTime += realDelta;
    double scaled = std::min(realDelta, double(t.maximumDeltaTime)) * t.timeScale;
    t.time += scaled;
    t.deltaTime = float(scaled);
}

} // namespace

void Engine::Frame(double realDelta) {
    current_ = this;
    AdvanceClocks(time_, realDelta, applicationPaused());
    ApplyPendingScene();
    // By index: a system's work (a click it delivers) may add a system, e.g. the web client on first use.
    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
    RunStarts();
    RunPhysicsSteps();
    RunStarts();
    lists_.Run(UpdatePass::Update);
    routines_.Resume(WaitKind::NextFrame, time_);
    invokes_.Run(time_);
    lists_.Run(UpdatePass::Late);
    FlushDestroyed();
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    routines_.Resume(WaitKind::EndOfFrame, time_);
    loader_.StepAsync(asyncObjectsPerFrame);
    ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
    lists_.Compact();
    routines_.Purge();
}

void Engine::RunFrames(int frames, double realDelta) {
    for (int i = 0; i < frames; ++i)
        Frame(realDelta);
}

void Engine::RunPhysicsSteps() {
    TimeState& t = time_;
    const double step = t.fixedDeltaTime;
    float frameDelta = t.deltaTime;
    t.stepsThisFrame = 0;
    while (t.fixedTime + step <= t.time + 1e-7) {
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        lists_.Run(UpdatePass::Fixed);
        ForEachSystem([&](EngineSystem& s) { s.PhysicsStep(t.fixedDeltaTime); });
        routines_.Resume(WaitKind::PhysicsStep, time_);
        t.fixedTime += step;
        ++t.stepsThisFrame;
        RunStarts();
    }
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
}

} // namespace engine
