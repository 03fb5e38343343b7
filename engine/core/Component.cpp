/*
 * The component's side of enabling, routines and delayed calls. It holds no schedule itself:
 * requests go to the current Engine with this component as their owner, and stopping, cancelling
 * and querying go the same way. Apart from SetEnabled, which checks for an engine, the forwarding
 * methods need one to be running.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
    lifetime_.End();
}

Transform& Component::transform() const {
    return object_->transform();
}

void Component::SetEnabled(bool on) {
    // Setting the same value again returns here, so the engine hears only about real changes.
    // Outside a live scene just the flag is changed.
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_ && object_->scene() && object_->scene()->live() && Engine::TryCurrent())
        Engine::Current().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object, not enabled_: a disabled component on an active object can still start
    // routines.
    if (!object_ || !object_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the object \"" +
                   (object_ ? object_->name : std::string()) + "\" is inactive!");
        return {};
    }
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    Engine::Current().StopRoutine(routine);
}
void Component::StopAllRoutines() {
    Engine::Current().StopRoutines(*this);
}

namespace {
// Looks the operation up by name when the call is scheduled, not when it runs. An unknown name is
// logged and gives an empty function, which the callers test before scheduling anything. The
// result holds a plain pointer to the component, so it must not run after the component is gone.
std::function<void()> OperationCall(Component& c, std::string_view operation) {
    const Operation* op = c.type() ? c.type()->FindOperation(operation) : nullptr;
    if (!op) {
        Log::Error("Trying to Invoke method: " + (c.type() ? c.type()->name : std::string("?")) + "." +
                   std::string(operation) + " couldn't be called.");
        return {};
    }
    Component* self = &c;
    Operation fn = *op;
    return [self, fn] { fn(*self, Value{}); };
}
} // namespace

void Component::Invoke(std::string_view operation, float delay) {
    if (auto call = OperationCall(*this, operation))
        Engine::Current().AddInvoke(*this, std::string(operation), std::move(call), delay, -1);
}

void Component::Invoke(std::function<void()> call, float delay, std::string name) {
    Engine::Current().AddInvoke(*this, std::move(name), std::move(call), delay, -1);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    if (auto call = OperationCall(*this, operation))
        Engine::Current().AddInvoke(*this, std::string(operation), std::move(call), delay, rate);
}

void Component::InvokeRepeating(std::function<void()> call, float delay, float rate, std::string name) {
    Engine::Current().AddInvoke(*this, std::move(name), std::move(call), delay, rate);
}

void Component::CancelInvoke() {
    // The final true is what selects all calls; the empty name alone would not, since unnamed
    // calls are also added with an empty name.
    Engine::Current().CancelInvokes(*this, {}, true);
}
void Component::CancelInvoke(std::string_view name) {
    Engine::Current().CancelInvokes(*this, name, false);
}
bool Component::IsInvoking(std::string_view name) const {
    return Engine::Current().HasInvoke(*this, name, false);
}
bool Component::IsInvoking() const {
    return Engine::Current().HasInvoke(*this, {}, true);
}

} // namespace engine
