/*
 * Keeps the scene tree consistent while objects are activated, moved between parents, given
 * components and sent messages. Ownership passes by unique_ptr between a parent's child list and
 * the scene's root list, and the cached active state is recomputed down the tree after a change.
 * The engine is told of a deactivation before the flags change and of an activation after,
 * provided the scene is live and an engine exists.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Object::Object(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}

// The tokens end before the members are destroyed, so a Ref to this object or its components
// already reads as empty while component destructors run.
Object::~Object() {
    lifetime_.End();
    for (auto& c : components_)
        c->lifetime_.End();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool live = scene_ && scene_->live() && Engine::TryCurrent();
    // Runs before the flags change, so the engine still sees this object and its descendants in
    // their old active state.
    if (!active && activeInHierarchy_ && live) Engine::Current().OnObjectDeactivated(*this);
    activeSelf_ = active;
    bool was = activeInHierarchy_;
    UpdateActiveInHierarchy(parentActive);
    // Under an inactive parent activeInHierarchy_ stays false, so no activation is sent.
    if (active && !was && activeInHierarchy_ && live) Engine::Current().OnObjectActivated(*this);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_)
        c->UpdateActiveInHierarchy(activeInHierarchy_);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)].get();
}

// Takes one path part per pass and commits to the first child of that name, so "a/b" fails if the
// first a has no b, even when a second a does. An empty path returns this object.
Object* Object::FindChild(std::string_view path) const {
    const Object* o = this;
    while (!path.empty() && o) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : o->children_)
            if (c->name == part && !c->destroyRequested_) {
                next = c.get();
                break;
            }
        o = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(o);
}

std::string Object::Path() const {
    std::string p = name;
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->name + "/" + p;
    return p;
}

int Object::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    // index is the final position, counted after removal: moving A to 2 in A, B, C, D gives B, C,
    // A, D.
    index = std::clamp(index, 0, int(list.size()) - 1);
    auto self = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walking up from newParent finds a cycle before anything has changed.
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: \"" + name + "\" cannot become a child of its own descendant");
            return;
        }
    // The world pose is read before parent_ changes, so that it can be restored under the new
    // parent.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();

    // Holds ownership while the object is in neither list; dropping it would destroy the whole
    // subtree.
    std::unique_ptr<Object> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else {
        self = scene_->DetachRoot(this);
    }
    bool wasActive = activeInHierarchy_;
    bool live = scene_ && scene_->live() && Engine::TryCurrent();
    bool willBeActive = activeSelf_ && (newParent ? newParent->activeInHierarchy_ : true);
    if (wasActive && !willBeActive && live) Engine::Current().OnObjectDeactivated(*this);

    parent_ = newParent;
    if (newParent) {
        if (newParent->scene_ != scene_) MoveToScene(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->AttachRoot(std::move(self));
    }
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        // Divides out the new parent's scale per axis: world 6 under a parent at 2 becomes local
        // 3. On an axis where the parent is 0, the world value is used to avoid dividing by zero.
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
        transform_.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    }
    transform_.Touch();
    if (!wasActive && activeInHierarchy_ && live) Engine::Current().OnObjectActivated(*this);
}

void Object::MoveToScene(Scene* scene) {
    ForEachInTree([scene](Object& o) { o.scene_ = scene; });
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner and list entry are set before the engine is told, so code run from that call finds
    // the component attached.
    raw->object_ = this;
    components_.push_back(std::move(component));
    if (scene_ && scene_->live() && Engine::TryCurrent()) Engine::Current().OnComponentAdded(*raw);
    return raw;
}

Component* Object::AddComponent(std::string_view typeName) {
    auto* info = TypeRegistry::Instance().Find(typeName);
    if (!info || !info->create) return nullptr;
    return AddComponent(info->create());
}

Component* Object::GetComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->type_ && c->type_->name == typeName) return c.get();
    return nullptr;
}

bool Object::SendMessage(std::string_view op, const Value& arg, SendOptions options) {
    bool received = false;
    if (activeInHierarchy_ && !destroyRequested_) {
        // Indexing and rereading size() allow a handler to add components, which may reallocate
        // the list; the additions are visited in this same pass.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_ || !c->type_) continue;
            const Operation* fn = c->type_->FindOperation(op);
            if (!fn) continue;
            // Set before the call, so a handler that throws still counts as a receiver; a
            // std::exception is logged and the next component runs.
            received = true;
            try {
                (*fn)(*c, arg);
            } catch (const std::exception& e) {
                Log::Error(std::string(op) + ": " + e.what());
            }
        }
    }
    if (!received && options == SendOptions::RequireReceiver)
        Log::Error("SendMessage " + std::string(op) + " has no receiver!");
    return received;
}

} // namespace engine
