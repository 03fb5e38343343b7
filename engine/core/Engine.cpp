// The engine itself: the one that is current, its systems and services, the application-pause hook
// and the teardown that runs every scene's disable and destroy callbacks while the engine is still
// current. The frame loop, lifecycle, scene change, finding and copying live in files of those names.
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine() {
    active_ = std::make_unique<Scene>("", -1);
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->live_ = true;
    current_ = this;
}

Engine::~Engine() {
    // Tear the scenes down with their callbacks while the engine is still current.
    current_ = this;
    for (auto& s : systems_)
        s->SceneUnloading(*active_);
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        for (auto& r : scene->roots_)
            OnObjectDeactivated(*r);
        for (auto& r : scene->roots_)
            r->ForEachInTree([&](Object& o) {
                for (auto& c : o.components_)
                    if (c->awoken_) CallSafely(*c, &Component::OnDestroy, "OnDestroy");
            });
    }
    routines_.Clear();
    invokes_.Clear();
    active_.reset();
    persistent_.reset();
    systems_.clear();
    services_.clear();
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

Engine* Engine::TryCurrent() {
    return current_;
}

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
    return *systems_.back();
}

void Time::SetTimeScale(float s) {
    if (s < 0) return;
    Engine::Current().time().requestedTimeScale = s;
}

void Engine::SetApplicationPaused(std::string_view reason, bool paused) {
    bool was = applicationPaused();
    auto it = std::find(pauseReasons_.begin(), pauseReasons_.end(), reason);
    if (paused && it == pauseReasons_.end()) pauseReasons_.emplace_back(reason);
    if (!paused && it != pauseReasons_.end()) pauseReasons_.erase(it);
    if (applicationPaused() != was) TellApplicationPaused(!was);
}

void Engine::TellApplicationPaused(bool paused) {
    Engine* previous = current_;
    current_ = this;
    std::vector<Object*> objects; // listeners may create or destroy objects while they hear it
    ForEachRoot([&](Object& root) { root.ForEachInTree([&](Object& o) { objects.push_back(&o); }); });
    for (Object* o : objects)
        o->SendMessage("OnApplicationPause", Value(paused), SendOptions::DontRequireReceiver);
    current_ = previous;
}

} // namespace engine
