#pragma once
// A scene object: name, tag, activation, a transform, ordered children and components.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Scene;
struct TypeInfo;

enum class SendOptions { RequireReceiver, DontRequireReceiver };

class Object {
public:
    ~Object();
    // Not copyable, because children, components and the transform are tied to this object's
    // address.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Reports that destruction was requested, which can be true while the object still exists.
    // FindChild passes over such children, and SendMessage delivers nothing to such an object.
    bool destroyed() const { return destroyRequested_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    Object* parent() const { return parent_; }
    Object* root();
    int childCount() const { return int(children_.size()); }
    Object* GetChild(int index) const;
    // List order is sibling order. This refers to the live list, so reparenting or reordering
    // inside a loop over it upsets the iteration.
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Child path below this object ("a/b"), inactive objects included.
    Object* FindChild(std::string_view path) const;
    // Path from the scene root, "Canvas/HUD/Timer".
    std::string Path() const;
    // A null newParent makes the object a root of its scene. With worldPositionStays the local
    // values are recomputed to keep the world pose; without it they are left alone and now apply
    // under the new parent.
    void SetParent(Object* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Components. Adding to a live, active object runs its set-up and enable at once.
    template <class T, class... A> T* AddComponent(A&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    Component* AddComponent(std::string_view typeName); // by registered type name; null if unknown
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponent(std::string_view typeName) const;

    // Runs operation `op` with `arg` on every component of this object that has it.
    // Returns whether any component received it.
    bool SendMessage(std::string_view op, const Value& arg = {},
                     SendOptions options = SendOptions::RequireReceiver);

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Transform;
    Object(Scene* scene, std::string name);

    void UpdateActiveInHierarchy(bool parentActive);
    void MoveToScene(Scene* scene);
    template <class F> void ForEachInTree(F&& f);

    Transform transform_{*this};
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Caches activeSelf_ combined with the parent's activeInHierarchy_, so UpdateActiveInHierarchy
    // must run whenever either one changes.
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    Lifetime lifetime_;
};

// Visits a parent before its children, passing the same callable down the tree.
template <class F> void Object::ForEachInTree(F&& f) {
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->ForEachInTree(f);
}

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

// raw is read before the move, after which c no longer holds the component.
template <class T, class... A> T* Object::AddComponent(A&&... args) {
    auto c = MakeComponent<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AddComponent(std::move(c));
    return raw;
}

namespace detail {
// Component c as a T, or null. Nothing derives from a final T, so its exact type decides: a
// comparison of two type records, much cheaper than a cast that walks the class tree.
template <class T> T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
} // namespace detail

template <class T> T* Object::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

// Searches depth first from this object, so a match deep under the first child beats one directly
// on the second. An inactive object ends its branch, since its descendants are inactive in the
// hierarchy too.
template <class T> T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Gives matches in the same order and with the same pruning as GetComponentInChildren. A new
// vector is built at each level and copied into its caller's.
template <class T> std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>())
        out.push_back(t);
    for (auto& child : children_)
        for (auto* t : child->template GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

// Starts at this object itself. An inactive level is skipped rather than ending the walk, because
// an ancestor above it may be active.
template <class T> T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->activeInHierarchy_)
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace engine

namespace engine {
// Goes through object_, which Object::AddComponent sets, so the component must already be
// attached.
template <class T> T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
} // namespace engine
