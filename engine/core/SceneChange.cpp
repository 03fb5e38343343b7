// Changing the current scene. Loads are asked for through the SceneLoader; when the next frame
// begins, the scene it has ready takes over: the old scene's objects are disabled and destroyed
// (their routines stopped and delayed calls cancelled), the systems hear of the change, and the new
// scene's active objects are set up and enabled, to start before their first per-frame step.
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

void Engine::LoadScene(int buildIndex) {
    loader_.Load(buildIndex);
}

void Engine::LoadScene(std::string_view name) {
    loader_.Load(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    return loader_.LoadAsync(buildIndex);
}

void Engine::ApplyPendingScene() {
    NextScene next = loader_.TakeNext();
    if (!next.scene) return;
    ReplaceScene(std::move(next.scene));
    if (next.op) {
        next.op->progress = 1.0f;
        next.op->isDone = true;
    }
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
    ReplaceScene(std::move(scene));
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
    FlushDestroyed();
    for (auto& s : systems_)
        s->SceneUnloading(*active_);
    TearDown(*active_);
    active_ = std::move(next);
    active_->live_ = true;
    for (auto& s : systems_)
        s->SceneActivated(*active_);
    AwakenRoots(*active_);
}

void Engine::TearDown(Scene& old) {
    for (auto& r : old.roots_)
        if (r->activeInHierarchy_) OnObjectDeactivated(*r);
    for (auto& r : old.roots_)
        r->ForEachInTree([this](Object& o) {
            o.destroyRequested_ = true;
            for (auto& c : o.components_) {
                EndRoutinesAndCalls(*c);
                Unlive(*c);
                if (c->awoken_) CallSafely(*c, &Component::OnDestroy, "OnDestroy");
            }
        });
    std::erase_if(destroyQueue_, [&](Object* o) { return o->scene_ == &old; });
}

// Roots that an earlier root's set-up destroys are skipped.
void Engine::AwakenRoots(Scene& scene) {
    std::vector<Object*> roots;
    for (auto& r : scene.roots_)
        roots.push_back(r.get());
    std::vector<std::weak_ptr<char>> alive;
    for (Object* r : roots)
        alive.push_back(r->lifetime().Watch());
    for (size_t i = 0; i < roots.size(); ++i)
        if (!alive[i].expired() && roots[i]->activeInHierarchy_) Awaken(*roots[i]);
}

} // namespace engine
