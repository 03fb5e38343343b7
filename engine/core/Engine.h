#pragma once
// The frame loop, clocks, scene replacement, routines and delayed calls.
//
// One frame, in order:
//   1. a requested scene replacement      2. BeginFrame of every system (input)
//   3. Start of components not yet started
//   4. physics steps of 0.02 s as the scaled frame time calls for (capped): FixedUpdate, simulation
//      with its trigger and contact callbacks, routines waiting for the next physics step
//   5. Update   6. routines waiting for the next frame or for seconds; delayed calls
//   7. LateUpdate   8. removal of destroyed objects   9. Render of every system
//   10. routines waiting for the end of the frame   11. EndFrame of every system (store commit)
//
// The work is shared out by concern: UpdateLists (the per-frame lists), RoutineScheduler (routines),
// DelayedCalls (delayed and repeating calls) and SceneLoader (which scene comes next) keep their own
// state; the engine's lifecycle, scene change, finding and copying code sits in files of those names.
#include "engine/core/DelayedCalls.h"
#include "engine/core/Object.h"
#include "engine/core/Routines.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneLoading.h"
#include "engine/core/UpdateLists.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// A backend hooked into the frame (input, physics, rendering, audio, the store...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    // Simulates one step and delivers its trigger and contact callbacks.
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void SceneUnloading(Scene&) {}
    virtual void SceneActivated(Scene&) {}
};

struct TimeState {
    float deltaTime = 0; // scaled frame delta; 0.02 inside physics steps
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;      // game clock (scaled)
    double fixedTime = 0; // physics clock
    double unscaledTime = 0;
    float timeScale = 1;          // in effect this frame
    float requestedTimeScale = 1; // takes effect from the next frame
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    int stepsThisFrame = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame that took `realDelta` seconds of wall time.
    void Frame(double realDelta);
    void RunFrames(int frames, double realDelta);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // Scenes
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    SceneTable& sceneTable() { return loader_.table(); }
    void SetSceneSource(std::unique_ptr<SceneSource> source) { loader_.SetSource(std::move(source)); }
    SceneSource* sceneSource() const { return loader_.source(); }
    // Direct load: the scene replaces the current one at the start of the next frame.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    // Loading-screen load: prepared over the coming frames; activates when ready and allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the current scene now with an already built one (tests, tools).
    void ActivateScene(std::unique_ptr<Scene> scene);
    // Loads a scene file's objects into the current scene at once, as if it had been loaded.
    int loadFailures() const { return loader_.failures(); }
    const std::string& lastLoadError() const { return loader_.lastError(); }
    int asyncObjectsPerFrame = 200;

    // Systems and services
    EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T> T* System() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T> T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[typeid(T)] = std::shared_ptr<void>(std::move(service));
        return ref;
    }
    template <class T> T* Service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The application-pause hook. The platform layer pauses the application while the window has
    // lost the focus or the app is in the background, and the ad client while a full-screen ad
    // covers the screen; `reason` names who asks, and the application stays paused while any
    // reason holds. From the next frame on, game time stands still (as at time scale 0; the game's
    // own time scale is left as it is) and the input systems report the game's keys as released.
    // Every component with an "OnApplicationPause" operation hears true when the pause begins and
    // false when it ends.
    void SetApplicationPaused(std::string_view reason, bool paused);
    bool applicationPaused() const { return !pauseReasons_.empty(); }
    const std::vector<std::string>& pauseReasons() const { return pauseReasons_; }

    // Object lifecycle, used by Object, Component and the loaders.
    void Awaken(Object& root); // set-up and enable everything active below root that has not run yet
    void RequestDestroy(Object& o);
    void RequestDestroy(Component& c);
    void KeepAcrossLoads(Object& o);
    void OnObjectActivated(Object& o);
    void OnObjectDeactivated(Object& o);
    void OnComponentEnabledChanged(Component& c);
    void OnComponentAdded(Component& c);
    // Deep copy of `original` (references inside the copy point into the copy), set up when live.
    Object* InstantiateObject(const Object& original, Object* parent, const Vec3* position,
                              const Quat* rotation, Scene* into = nullptr);

    // Routines and delayed calls
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& h);
    void StopRoutines(const Component& owner);
    void AddInvoke(Component& owner, std::string name, std::function<void()> call, float delay, float rate);
    void CancelInvokes(const Component& owner, std::string_view name, bool all);
    bool HasInvoke(const Component& owner, std::string_view name, bool any) const;

    // Finding (active objects only)
    Object* Find(std::string_view nameOrPath) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType() const;
    template <class T> std::vector<T*> FindObjectsOfType() const;
    // Runs f on every root of the live scenes (active scene first).
    template <class F> void ForEachRoot(F&& f) const {
        for (auto& r : active_->roots())
            f(*r);
        for (auto& r : persistent_->roots())
            f(*r);
    }

private:
    void CallSafely(Component& c, void (Component::*fn)(), const char* what);
    Object* CloneTree(const Object& src, Scene& scene, Object* parent, RemapTable& table,
                      std::vector<Component*>& clones);
    int batchDepth_ = 0;

    void ApplyPendingScene();
    void ReplaceScene(std::unique_ptr<Scene> next);
    void TearDown(Scene& old);
    void AwakenRoots(Scene& scene);
    void RunStarts();
    void RunPhysicsSteps();
    void FlushDestroyed();
    void FlushDestroyedComponents();
    void FlushDestroyedObjects();
    void Live(Component& c);
    void Unlive(Component& c);
    void DestroyNow(Object& o);
    void EndRoutinesAndCalls(Component& c);

    static Engine* current_;
    TimeState time_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    SceneLoader loader_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // Calls f on every system, also on one added while the loop runs (the vector may grow under it).
    template <class F> void ForEachSystem(F f) {
        for (size_t i = 0; i < systems_.size(); ++i)
            f(*systems_[i]);
    }
    std::map<std::type_index, std::shared_ptr<void>> services_;

    UpdateLists lists_;
    std::vector<Component*> startQueue_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;

    RoutineScheduler routines_;
    DelayedCalls invokes_;
    bool quitRequested_ = false;
    std::vector<std::string> pauseReasons_;
    void TellApplicationPaused(bool paused);
};

// Shorthands for game code; all act on Engine::Current().
Object* CreateObject(std::string name, Object* parent = nullptr);
Object* Instantiate(const Object& original, Object* parent = nullptr);
Object* Instantiate(const Object& original, const Vec3& position, const Quat& rotation,
                    Object* parent = nullptr);
void Destroy(Object* o);
void Destroy(Component* c);
void DontDestroyOnLoad(Object* o);
Object* Find(std::string_view nameOrPath);
Object* FindWithTag(std::string_view tag);

// Clocks as game code reads them.
struct Time {
    static float deltaTime() { return Engine::Current().time().deltaTime; }
    static float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
    static float fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
    static float time() { return float(Engine::Current().time().time); }
    static float fixedTime() { return float(Engine::Current().time().fixedTime); }
    static float unscaledTime() { return float(Engine::Current().time().unscaledTime); }
    static float timeScale() { return Engine::Current().time().requestedTimeScale; }
    static void SetTimeScale(float s);
    static uint64_t frameCount() { return Engine::Current().time().frameCount; }
};

template <class T> T* Engine::FindObjectOfType() const {
    T* found = nullptr;
    ForEachRoot([&](Object& r) {
        if (!found && !r.destroyed()) found = r.GetComponentInChildren<T>(false);
    });
    return found;
}

template <class T> std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachRoot([&](Object& r) {
        if (r.destroyed()) return;
        for (auto* t : r.GetComponentsInChildren<T>(false))
            out.push_back(t);
    });
    return out;
}

template <class T> T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}
template <class T> std::vector<T*> FindObjectsOfType() {
    return Engine::Current().FindObjectsOfType<T>();
}

} // namespace engine
