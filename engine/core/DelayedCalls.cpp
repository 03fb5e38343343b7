#include "engine/core/DelayedCalls.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

struct DelayedCalls::Entry {
    Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    std::string name;
    std::function<void()> call;
    double due = 0;
    float rate = -1;
    uint64_t issuedFrame = 0;
    bool cancelled = false;
};

namespace {

bool Due(const auto& e, const TimeState& now) {
    return e.issuedFrame < now.frameCount && now.time + 1e-7 >= e.due;
}

} // namespace

DelayedCalls::DelayedCalls() = default;
DelayedCalls::~DelayedCalls() = default;

void DelayedCalls::Add(Component& owner, std::string name, std::function<void()> call, float delay,
                       float rate, const TimeState& now) {
    auto e = std::make_unique<Entry>();
    e->owner = &owner;
    e->ownerLife = owner.lifetime().Watch();
    e->name = std::move(name);
    e->call = std::move(call);
    e->due = now.time + std::max(0.0f, delay);
    e->rate = rate;
    e->issuedFrame = now.frameCount;
    entries_.push_back(std::move(e));
}

void DelayedCalls::Run(const TimeState& now) {
    if (now.timeScale <= 0) return;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->cancelled || e->ownerLife.expired()) {
            e->cancelled = true;
            continue;
        }
        if (!Due(*e, now)) continue;
        if (e->rate > 0)
            e->due += e->rate;
        else
            e->cancelled = true;
        auto call = e->call; // the call may cancel or add calls
        try {
            call();
        } catch (const std::exception& ex) {
            Log::Error("delayed call " + e->name + ": " + ex.what());
        }
    }
    std::erase_if(entries_, [](auto& e) { return e->cancelled; });
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name, bool all) {
    for (auto& e : entries_)
        if (e->owner == &owner && (all || e->name == name)) e->cancelled = true;
}

bool DelayedCalls::Has(const Component& owner, std::string_view name, bool any) const {
    for (auto& e : entries_)
        if (!e->cancelled && e->owner == &owner && (any || e->name == name)) return true;
    return false;
}

void DelayedCalls::Clear() {
    entries_.clear();
}

// The engine's entry points, as components reach them.

void Engine::AddInvoke(Component& owner, std::string name, std::function<void()> call, float delay,
                       float rate) {
    invokes_.Add(owner, std::move(name), std::move(call), delay, rate, time_);
}

void Engine::CancelInvokes(const Component& owner, std::string_view name, bool all) {
    invokes_.Cancel(owner, name, all);
}

bool Engine::HasInvoke(const Component& owner, std::string_view name, bool any) const {
    return invokes_.Has(owner, name, any);
}

} // namespace engine
