// Destroying objects and components, and keeping objects across scene loads. A destroy request
// disables at once (the disable callback runs at the call) and stops the routines and delayed calls
// of everything it takes; the destroy callbacks run and the memory goes when the frame removes
// destroyed things, after the late-frame steps. A destroyed child of a destroyed parent goes with it.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void Engine::RequestDestroy(Object& o) {
    if (o.destroyRequested_) return;
    if (o.activeInHierarchy_ && o.scene_ && o.scene_->live()) OnObjectDeactivated(o);
    o.ForEachInTree([this](Object& x) {
        x.destroyRequested_ = true;
        for (auto& c : x.components_)
            EndRoutinesAndCalls(*c);
    });
    destroyQueue_.push_back(&o);
}

void Engine::RequestDestroy(Component& c) {
    if (c.destroyed_) return;
    Unlive(c);
    EndRoutinesAndCalls(c);
    c.destroyed_ = true;
    componentDestroyQueue_.push_back(&c);
}

void Engine::DestroyNow(Object& o) {
    o.ForEachInTree([this](Object& x) {
        for (auto& c : x.components_) {
            Unlive(*c);
            if (c->awoken_) CallSafely(*c, &Component::OnDestroy, "OnDestroy");
        }
    });
    std::unique_ptr<Object> owned;
    if (o.parent_) {
        auto& list = o.parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &o; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else if (o.scene_) {
        owned = o.scene_->DetachRoot(&o);
    }
    // `owned` frees the tree here.
}

void Engine::FlushDestroyed() {
    FlushDestroyedComponents();
    FlushDestroyedObjects();
}

void Engine::FlushDestroyedComponents() {
    while (!componentDestroyQueue_.empty()) {
        auto batch = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : batch) {
            Object* o = c->object_;
            if (c->awoken_) CallSafely(*c, &Component::OnDestroy, "OnDestroy");
            auto& list = o->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
    }
}

void Engine::FlushDestroyedObjects() {
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        // A destroyed child of a destroyed parent goes with the parent; drop it from the batch.
        std::vector<std::weak_ptr<char>> watch;
        for (Object* o : batch)
            watch.push_back(o->lifetime().Watch());
        for (size_t i = 0; i < batch.size(); ++i)
            if (!watch[i].expired()) DestroyNow(*batch[i]);
    }
}

void Engine::KeepAcrossLoads(Object& o) {
    if (o.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: \"" + o.name + "\"");
        return;
    }
    if (o.scene_ == persistent_.get()) return;
    auto owned = o.scene_->DetachRoot(&o);
    if (owned) persistent_->AttachRoot(std::move(owned));
}

void Destroy(Object* o) {
    if (o) Engine::Current().RequestDestroy(*o);
}

void Destroy(Component* c) {
    if (c) Engine::Current().RequestDestroy(*c);
}

void DontDestroyOnLoad(Object* o) {
    if (o) Engine::Current().KeepAcrossLoads(*o);
}

} // namespace engine
