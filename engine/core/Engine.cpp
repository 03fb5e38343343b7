#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <climits>

namespace engine {

// ---------------------------------------------------------------- routines

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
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

Engine* Engine::current_ = nullptr;

struct Engine::InvokeEntry {
    Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    std::string name;
    std::function<void()> call;
    double due = 0;
    float rate = -1;
    uint64_t issuedFrame = 0;
    bool cancelled = false;
};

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
    for (auto& r : routines_)
        if (r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    routines_.clear();
    invokes_.clear();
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

// ---------------------------------------------------------------- frame

void Engine::Frame(double realDelta) {
    current_ = this;
    TimeState& t = time_;
    ++t.frameCount;
    t.timeScale = applicationPaused() ? 0.0f : t.requestedTimeScale;
    t.unscaledDeltaTime = float(realDelta);
    t.unscaledTime += realDelta;
    double scaled = std::min(realDelta, double(t.maximumDeltaTime)) * t.timeScale;
    t.time += scaled;
    t.deltaTime = float(scaled);

    ApplyPendingScene();
    // By index: a system's work (a click it delivers) may add a system, e.g. the web client on first use.
    ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
    RunStarts();
    RunPhysicsSteps();
    RunStarts();
    RunUpdates(updaters_, &Component::Update);
    ResumeRoutines(WaitKind::NextFrame);
    RunInvokes();
    RunUpdates(lateUpdaters_, &Component::LateUpdate);
    FlushDestroyed();
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    ResumeRoutines(WaitKind::EndOfFrame);
    StepAsyncLoad();
    ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
    CompactLists();
    PurgeRoutines();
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

void Engine::RunFrames(int frames, double realDelta) {
    for (int i = 0; i < frames; ++i)
        Frame(realDelta);
}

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
            if (c->live_) Register(*c);
        }
    }
}

namespace {
void LogCallbackError(Component* c, const char* what, const char* message) {
    std::string type = c->type() ? c->type()->name : "component";
    Log::Error(type + "." + what + " on \"" + c->object().name + "\": " + message);
}
} // namespace

void Engine::RunUpdates(std::vector<Component*>& list, void (Component::*fn)()) {
    const char* what =
        fn == &Component::Update ? "Update" : (fn == &Component::LateUpdate ? "LateUpdate" : "FixedUpdate");
    // One try block around the whole loop keeps the per-component cost to the call itself; after an
    // exception the loop goes on with the next component.
    const size_t n = list.size();
    size_t i = 0;
    iterating_ = true;
    while (i < n) {
        Component* current = nullptr;
        try {
            if (fn == &Component::Update) {
                for (; i < n; ++i)
                    if ((current = list[i])) current->Update();
            } else if (fn == &Component::LateUpdate) {
                for (; i < n; ++i)
                    if ((current = list[i])) current->LateUpdate();
            } else {
                for (; i < n; ++i)
                    if ((current = list[i])) current->FixedUpdate();
            }
        } catch (const std::exception& e) {
            LogCallbackError(current, what, e.what());
            ++i;
        } catch (...) {
            LogCallbackError(current, what, "unknown error");
            ++i;
        }
    }
    iterating_ = false;
    auto pending = std::move(pendingRegister_);
    pendingRegister_.clear();
    for (Component* c : pending)
        if (c && c->live_ && c->started_) Register(*c);
}

void Engine::RunPhysicsSteps() {
    TimeState& t = time_;
    const double step = t.fixedDeltaTime;
    float frameDelta = t.deltaTime;
    t.stepsThisFrame = 0;
    while (t.fixedTime + step <= t.time + 1e-7) {
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        RunUpdates(fixedUpdaters_, &Component::FixedUpdate);
        ForEachSystem([&](EngineSystem& s) { s.PhysicsStep(t.fixedDeltaTime); });
        ResumeRoutines(WaitKind::PhysicsStep);
        t.fixedTime += step;
        ++t.stepsThisFrame;
        RunStarts();
    }
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
}

void Engine::ResumeOne(RoutineState& s) {
    if (!s.handle || s.finished) return;
    s.running = true;
    s.handle.resume();
    s.running = false;
    auto& p = s.handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            std::string obj = s.owner && !s.ownerLife.expired() ? s.owner->object().name : "";
            Log::Error("routine on \"" + obj + "\": " + e.what());
        } catch (...) {
            Log::Error("routine failed");
        }
        p.error = nullptr;
        s.stopped = true;
    }
    if (s.handle.done() || s.stopped) {
        s.handle.destroy();
        s.handle = {};
        s.finished = true;
    }
}

void Engine::ResumeRoutines(WaitKind kind) {
    const TimeState& t = time_;
    std::vector<std::shared_ptr<RoutineState>> due;
    for (auto& r : routines_) {
        if (r->finished || r->stopped || !r->handle) continue;
        auto& p = r->handle.promise();
        bool ready = false;
        switch (kind) {
        case WaitKind::NextFrame:
            // Phase 6 also resumes second-waits and routine-waits.
            if (p.wait == WaitKind::NextFrame)
                ready = p.issuedFrame < t.frameCount;
            else if (p.wait == WaitKind::Seconds)
                ready = p.issuedFrame < t.frameCount && t.timeScale > 0 && t.time + 1e-7 >= p.resumeAt;
            else if (p.wait == WaitKind::Routine) {
                auto child = p.awaited.lock();
                ready = !child || child->finished || child->stopped;
            }
            break;
        case WaitKind::PhysicsStep:
        case WaitKind::EndOfFrame:
            ready = p.wait == kind;
            break;
        default:
            break;
        }
        if (ready) due.push_back(r);
    }
    for (auto& r : due)
        if (!r->finished && !r->stopped && !r->ownerLife.expired()) ResumeOne(*r);
}

void Engine::PurgeRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& r) {
                                       if (r->ownerLife.expired() && r->handle && !r->running) {
                                           r->handle.destroy();
                                           r->handle = {};
                                           r->finished = true;
                                       }
                                       return r->finished;
                                   }),
                    routines_.end());
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = &owner;
    state->ownerLife = owner.lifetime().Watch();
    if (!state->handle) return {};
    routines_.push_back(state);
    ResumeOne(*state);
    return RoutineHandle(state);
}

void Engine::StopRoutine(const RoutineHandle& h) {
    auto s = h.state().lock();
    if (!s || s->finished) return;
    s->stopped = true;
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = {};
        s->finished = true;
    }
}

void Engine::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) StopRoutine(RoutineHandle(r));
}

// ---------------------------------------------------------------- delayed calls

void Engine::AddInvoke(Component& owner, std::string name, std::function<void()> call, float delay,
                       float rate) {
    auto e = std::make_unique<InvokeEntry>();
    e->owner = &owner;
    e->ownerLife = owner.lifetime().Watch();
    e->name = std::move(name);
    e->call = std::move(call);
    e->due = time_.time + std::max(0.0f, delay);
    e->rate = rate;
    e->issuedFrame = time_.frameCount;
    invokes_.push_back(std::move(e));
}

void Engine::RunInvokes() {
    if (time_.timeScale <= 0) return;
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->cancelled || e->ownerLife.expired()) {
            e->cancelled = true;
            continue;
        }
        if (e->issuedFrame >= time_.frameCount || time_.time + 1e-7 < e->due) continue;
        if (e->rate > 0)
            e->due += e->rate;
        else
            e->cancelled = true;
        auto call = e->call; // the call may cancel or add invokes
        try {
            call();
        } catch (const std::exception& ex) {
            Log::Error("delayed call " + e->name + ": " + ex.what());
        }
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& e) { return e->cancelled; }),
                   invokes_.end());
}

void Engine::CancelInvokes(const Component& owner, std::string_view name, bool all) {
    for (auto& e : invokes_)
        if (e->owner == &owner && (all || e->name == name)) e->cancelled = true;
}

bool Engine::HasInvoke(const Component& owner, std::string_view name, bool any) const {
    for (auto& e : invokes_)
        if (!e->cancelled && e->owner == &owner && (any || e->name == name)) return true;
    return false;
}

// ---------------------------------------------------------------- lifecycle

void Engine::Live(Component& c) {
    if (c.live_ || c.destroyed_) return;
    c.live_ = true;
    CallSafely(c, &Component::OnEnable, "OnEnable");
    if (!c.live_) return; // disabled itself
    if (c.started_)
        Register(c);
    else if (!c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

namespace {
int OrderOf(const Component* c) {
    return c && c->type() ? c->type()->order : 0;
}
} // namespace

void Engine::Register(Component& c) {
    if (iterating_) { // inserting would shift the list under the running pass
        pendingRegister_.push_back(&c);
        return;
    }
    unsigned cb = c.type_ ? c.type_->callbacks : (kHasUpdate | kHasFixedUpdate | kHasLateUpdate);
    // Keep each list sorted by the types' order; most types have order 0 and are appended.
    auto insert = [&c](std::vector<Component*>& list, int Component::*slot) {
        if (c.*slot >= 0) return;
        int order = OrderOf(&c);
        size_t at = list.size();
        while (at > 0 && (list[at - 1] == nullptr || OrderOf(list[at - 1]) > order))
            --at;
        while (at < list.size() && list[at] == nullptr)
            ++at; // keep holes behind us
        list.insert(list.begin() + long(at), &c);
        for (size_t i = at; i < list.size(); ++i)
            if (list[i]) list[i]->*slot = int(i);
    };
    if (cb & kHasUpdate) insert(updaters_, &Component::updateSlot_);
    if (cb & kHasFixedUpdate) insert(fixedUpdaters_, &Component::fixedSlot_);
    if (cb & kHasLateUpdate) insert(lateUpdaters_, &Component::lateSlot_);
}

void Engine::Unlive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    std::replace(pendingRegister_.begin(), pendingRegister_.end(), &c, static_cast<Component*>(nullptr));
    auto drop = [this](std::vector<Component*>& list, int& slot) {
        if (slot >= 0) {
            list[size_t(slot)] = nullptr;
            slot = -1;
            listsDirty_ = true;
        }
    };
    drop(updaters_, c.updateSlot_);
    drop(fixedUpdaters_, c.fixedSlot_);
    drop(lateUpdaters_, c.lateSlot_);
    if (c.startQueued_) {
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
    CallSafely(c, &Component::OnDisable, "OnDisable");
}

void Engine::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r)
            if (list[r]) {
                list[w] = list[r];
                list[w]->*slot = int(w);
                ++w;
            }
        list.resize(w);
    };
    compact(updaters_, &Component::updateSlot_);
    compact(fixedUpdaters_, &Component::fixedSlot_);
    compact(lateUpdaters_, &Component::lateSlot_);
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
            StopRoutines(*c);
            CancelInvokes(*c, {}, true);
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

void Engine::RequestDestroy(Object& o) {
    if (o.destroyRequested_) return;
    if (o.activeInHierarchy_ && o.scene_ && o.scene_->live()) OnObjectDeactivated(o);
    o.ForEachInTree([this](Object& x) {
        x.destroyRequested_ = true;
        for (auto& c : x.components_) {
            StopRoutines(*c);
            CancelInvokes(*c, {}, true);
        }
    });
    destroyQueue_.push_back(&o);
}

void Engine::RequestDestroy(Component& c) {
    if (c.destroyed_) return;
    Unlive(c);
    StopRoutines(c);
    CancelInvokes(c, {}, true);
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
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        // A destroyed child of a destroyed parent goes with the parent; drop it from the batch.
        std::vector<Lifetime*> lives;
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

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(int buildIndex) {
    const SceneEntry* entry = table_.At(buildIndex);
    if (!entry) {
        ++loadFailures_;
        lastLoadError_ =
            "Scene with build index " + std::to_string(buildIndex) + " is not in the scene table";
        Log::Error(lastLoadError_);
        return;
    }
    directLoad_ = std::make_unique<PendingLoad>();
    directLoad_->buildIndex = buildIndex;
}

void Engine::LoadScene(std::string_view name) {
    int index = table_.IndexOf(name);
    if (index < 0) {
        ++loadFailures_;
        lastLoadError_ = "Scene \"" + std::string(name) + "\" is not in the scene table";
        Log::Error(lastLoadError_);
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    const SceneEntry* entry = table_.At(buildIndex);
    if (!entry || !source_) {
        ++loadFailures_;
        lastLoadError_ =
            "Scene with build index " + std::to_string(buildIndex) + " is not in the scene table";
        Log::Error(lastLoadError_);
        op->failed = true;
        return op;
    }
    try {
        asyncLoad_ = std::make_unique<PendingLoad>();
        asyncLoad_->buildIndex = buildIndex;
        asyncLoad_->op = op;
        asyncLoad_->prep = source_->Prepare(*entry, buildIndex);
    } catch (const SceneLoadError& e) {
        ++loadFailures_;
        lastLoadError_ = e.what();
        Log::Error(lastLoadError_);
        op->failed = true;
        asyncLoad_.reset();
    }
    return op;
}

void Engine::StepAsyncLoad() {
    if (!asyncLoad_) return;
    PendingLoad& load = *asyncLoad_;
    try {
        bool ready = load.prep->Step(asyncObjectsPerFrame);
        ++load.steps;
        load.op->progress = 0.9f * (ready ? 1.0f : std::min(load.prep->progress(), 0.99f));
        // A scene that loads within one frame takes over at once; a longer load shows its
        // finished state (0.9) for one frame before the scene is activated.
        bool takeOver = ready && load.op->allowSceneActivation && (load.steps == 1 || load.reported);
        if (ready) load.reported = true;
        if (takeOver) {
            readyScene_ = load.prep->Take();
            readyOp_ = load.op;
            asyncLoad_.reset();
        }
    } catch (const SceneLoadError& e) {
        ++loadFailures_;
        lastLoadError_ = e.what();
        Log::Error(lastLoadError_);
        load.op->failed = true;
        asyncLoad_.reset();
    }
}

void Engine::ApplyPendingScene() {
    if (directLoad_) {
        auto load = std::move(directLoad_);
        try {
            if (!source_) throw SceneLoadError("no scene source is installed");
            auto prep = source_->Prepare(*table_.At(load->buildIndex), load->buildIndex);
            while (!prep->Step(INT_MAX)) {
            }
            asyncLoad_.reset();
            readyScene_.reset();
            readyOp_.reset();
            ReplaceScene(prep->Take());
        } catch (const SceneLoadError& e) {
            ++loadFailures_;
            lastLoadError_ = e.what();
            Log::Error(lastLoadError_);
        }
        return;
    }
    if (readyScene_) {
        auto op = std::move(readyOp_);
        ReplaceScene(std::move(readyScene_));
        if (op) {
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
    ReplaceScene(std::move(scene));
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
    FlushDestroyed();
    for (auto& s : systems_)
        s->SceneUnloading(*active_);
    Scene& old = *active_;
    for (auto& r : old.roots_)
        if (r->activeInHierarchy_) OnObjectDeactivated(*r);
    for (auto& r : old.roots_)
        r->ForEachInTree([this](Object& o) {
            o.destroyRequested_ = true;
            for (auto& c : o.components_) {
                StopRoutines(*c);
                CancelInvokes(*c, {}, true);
                Unlive(*c);
                if (c->awoken_) CallSafely(*c, &Component::OnDestroy, "OnDestroy");
            }
        });
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [&](Object* o) { return o->scene_ == &old; }),
                        destroyQueue_.end());
    active_ = std::move(next);
    active_->live_ = true;
    for (auto& s : systems_)
        s->SceneActivated(*active_);
    std::vector<Object*> roots;
    for (auto& r : active_->roots_)
        roots.push_back(r.get());
    std::vector<std::weak_ptr<char>> alive;
    for (Object* r : roots)
        alive.push_back(r->lifetime().Watch());
    for (size_t i = 0; i < roots.size(); ++i)
        if (!alive[i].expired() && roots[i]->activeInHierarchy_) Awaken(*roots[i]);
}

// ---------------------------------------------------------------- finding

namespace {
Object* FindByName(Object& o, std::string_view name) {
    if (!o.activeInHierarchy() || o.destroyed()) return nullptr;
    if (o.name == name) return &o;
    for (auto& c : o.children())
        if (Object* f = FindByName(*c, name)) return f;
    return nullptr;
}
void CollectTag(Object& o, std::string_view tag, std::vector<Object*>& out) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    if (o.tag == tag) out.push_back(&o);
    for (auto& c : o.children())
        CollectTag(*c, tag, out);
}
} // namespace

Object* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (!path.empty() && path[0] == '/') path.remove_prefix(1);
        for (Scene* s : {active_.get(), persistent_.get()})
            if (Object* o = s->FindPath(path))
                if (o->activeInHierarchy() && !o->destroyed()) return o;
        return nullptr;
    }
    Object* found = nullptr;
    ForEachRoot([&](Object& r) {
        if (!found) found = FindByName(r, nameOrPath);
    });
    return found;
}

Object* Engine::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    ForEachRoot([&](Object& r) { CollectTag(r, tag, out); });
    return out;
}

// ---------------------------------------------------------------- copies

Object* Engine::CloneTree(const Object& src, Scene& scene, Object* parent, RemapTable& table,
                          std::vector<Component*>& clones) {
    Object* copy = scene.CreateObject(src.name, parent);
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->activeSelf_ = src.activeSelf_;
    copy->activeInHierarchy_ = src.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    copy->transform_.localPosition_ = src.transform_.localPosition_;
    copy->transform_.localRotation_ = src.transform_.localRotation_;
    copy->transform_.localScale_ = src.transform_.localScale_;
    table.Add(&src, copy);
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        if (!c->type_ || !c->type_->clone) {
            Log::Error("Instantiate: component " + (c->type_ ? c->type_->name : std::string("?")) + " on \"" +
                       src.name + "\" cannot be copied");
            continue;
        }
        auto dup = c->type_->clone(*c);
        dup->object_ = copy;
        Component* raw = dup.get();
        copy->components_.push_back(std::move(dup));
        table.Add(c.get(), raw);
        clones.push_back(raw);
    }
    for (auto& child : src.children_)
        CloneTree(*child, scene, copy, table, clones);
    return copy;
}

Object* Engine::InstantiateObject(const Object& original, Object* parent, const Vec3* position,
                                  const Quat* rotation, Scene* into) {
    Scene& scene = parent ? *parent->scene() : (into ? *into : *active_);
    RemapTable table;
    std::vector<Component*> clones;
    ++batchDepth_;
    Object* copy = CloneTree(original, scene, parent, table, clones);
    if (position) copy->transform().SetPosition(*position);
    if (rotation) copy->transform().SetRotation(*rotation);
    for (Component* c : clones)
        if (c->type() && c->type()->cast)
            for (auto& f : c->type()->fields)
                f->Remap(c->type()->cast(c), table);
    --batchDepth_;
    if (scene.live() && copy->activeInHierarchy()) Awaken(*copy);
    return copy;
}

Object* Instantiate(const Object& original, Object* parent) {
    return Engine::Current().InstantiateObject(original, parent, nullptr, nullptr);
}

Object* Instantiate(const Object& original, const Vec3& position, const Quat& rotation, Object* parent) {
    return Engine::Current().InstantiateObject(original, parent, &position, &rotation);
}

// ---------------------------------------------------------------- shorthands

Object* CreateObject(std::string name, Object* parent) {
    return Engine::Current().activeScene().CreateObject(std::move(name), parent);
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
Object* Find(std::string_view nameOrPath) {
    return Engine::Current().Find(nameOrPath);
}
Object* FindWithTag(std::string_view tag) {
    return Engine::Current().FindWithTag(tag);
}

} // namespace engine
