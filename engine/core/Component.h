#pragma once
// Base of every behaviour. The engine calls, in this order over a component's life:
//   Awake (set-up, once, when its object is first active) -> OnEnable -> Start (before its first Update)
//   -> FixedUpdate per physics step, Update per frame, LateUpdate per frame -> OnDisable -> OnDestroy.
#include "engine/core/ComponentMemory.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;
class Transform;
class Collider;   // engine/physics
struct Collision; // engine/physics

class Component {
public:
    Component() = default;
    // Copies keep only the enabled flag; everything the engine tracks starts afresh.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::FreeComponent(p, size); }

    Object& object() const { return *object_; }
    Transform& transform() const;
    const TypeInfo* type() const { return type_; }
    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Delayed calls, counted in game time. By name they run a registered operation.
    void Invoke(std::string_view operation, float delay);
    void Invoke(std::function<void()> call, float delay, std::string name = {});
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void InvokeRepeating(std::function<void()> call, float delay, float rate, std::string name = {});
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

private:
    friend class Object;
    friend class Engine;
    friend class Scene;
    friend class UpdateLists;
    template <class T, class... A> friend std::unique_ptr<T> MakeComponent(A&&... args);
    friend void AttachTypeInfo(Component& c, const TypeInfo* info);

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // enable callback ran and no disable since
    bool destroyed_ = false;
    bool startQueued_ = false;
    int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1;
    Lifetime lifetime_;
};

namespace detail {
template <class T> constexpr unsigned CallbackMask() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHasUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHasFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHasLateUpdate;
    return m;
}
// Finds or creates the type record for T (an unregistered type gets one named after its C++ type).
const TypeInfo* TypeInfoFor(std::type_index type, unsigned callbacks,
                            std::function<std::unique_ptr<Component>(const Component&)> clone);
} // namespace detail

void AttachTypeInfo(Component& c, const TypeInfo* info);

template <class T, class... A> std::unique_ptr<T> MakeComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    if constexpr (std::is_copy_constructible_v<T>)
        clone = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    c->type_ = detail::TypeInfoFor(typeid(T), detail::CallbackMask<T>(), std::move(clone));
    return c;
}

} // namespace engine
