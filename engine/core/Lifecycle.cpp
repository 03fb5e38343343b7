// The lifecycle of components while they live: set-up (Awake) once their object is first active,
// enable and disable as they or their objects are switched, and Start before the first per-frame
// step. A started, enabled component on an active object is in the per-frame lists; switching its
// object off also stops its routines and cancels its delayed calls. Callback errors are logged and
// do not stop the engine.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void Engine::CallSafely(Component& c, void (Component::*fn)(), const char* what) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        std::string type = c.type() ? c.type()->name : "component";
        std::string obj = c.object_ ? c.object_->name : "";
        Log::Error(type + "." + what + " on \"" + obj + "\": " + e.what());
    }
}

void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        for (Component* c : batch) {
            if (!c) continue;
            c->startQueued_ = false;
            if (!c->live_ || c->started_) continue;
            c->started_ = true;
            CallSafely(*c, &Component::Start, "Start");
            if (c->live_) lists_.Add(*c);
        }
    }
}

void Engine::Live(Component& c) {
    if (c.live_ || c.destroyed_) return;
    c.live_ = true;
    CallSafely(c, &Component::OnEnable, "OnEnable");
    if (!c.live_) return; // disabled itself
    if (c.started_)
        lists_.Add(c);
    else if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void Engine::Unlive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    lists_.Remove(c);
    if (c.startQueued_) {
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
    CallSafely(c, &Component::OnDisable, "OnDisable");
}

void Engine::EndRoutinesAndCalls(Component& c) {
    routines_.StopAll(c);
    invokes_.Cancel(c, {}, true);
}

void Engine::Awaken(Object& root) {
    if (!root.scene_ || !root.scene_->live()) return;
    root.ForEachInTree([this](Object& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            if (!o.activeInHierarchy_ || o.destroyRequested_) return;
            Component* c = o.components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                CallSafely(*c, &Component::Awake, "Awake");
            }
            if (c->enabled_ && o.activeInHierarchy_ && !c->live_) Live(*c);
        }
    });
}

void Engine::OnObjectActivated(Object& o) {
    Awaken(o);
}

void Engine::OnObjectDeactivated(Object& root) {
    root.ForEachInTree([this](Object& o) {
        if (!o.activeInHierarchy_) return;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            EndRoutinesAndCalls(*c);
            Unlive(*c);
        }
    });
}

void Engine::OnComponentEnabledChanged(Component& c) {
    if (!c.awoken_ || !c.object_->activeInHierarchy_ || c.object_->destroyRequested_) return;
    if (c.enabled_)
        Live(c);
    else
        Unlive(c);
}

void Engine::OnComponentAdded(Component& c) {
    if (batchDepth_ > 0 || !c.object_->activeInHierarchy_) return;
    c.awoken_ = true;
    CallSafely(c, &Component::Awake, "Awake");
    if (c.enabled_ && c.object_->activeInHierarchy_ && !c.destroyed_) Live(c);
}

} // namespace engine
