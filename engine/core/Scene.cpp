/*
 * Owns a scene's root objects, while a nested object is owned by its parent's child list.
 * CreateObject adds to one list or the other; DetachRoot and AttachRoot hand ownership of a root
 * out and in, so it can change place or scene as the same object.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Objects go first; the scene's services (physics world...) outlive them.
    live_ = false;
    roots_.clear();
    extensions_.clear();
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    // A child belongs to its parent's scene, so the call is forwarded there.
    if (parent && parent->scene() != this) return parent->scene()->CreateObject(std::move(name), parent);
    std::unique_ptr<Object> o(new Object(this, std::move(name)));
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

Object* Scene::FindPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first || r->destroyed()) continue;
        if (slash == std::string_view::npos) return r.get();
        // A miss goes on to the next root: with two roots "A", the path "A/B" can still find B
        // under the second.
        if (Object* o = r->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

std::unique_ptr<Object> Scene::DetachRoot(Object* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == o; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::AttachRoot(std::unique_ptr<Object> o, int index) {
    o->parent_ = nullptr;
    if (o->scene_ != this) o->MoveToScene(this);
    // Index -1 appends, and so does an index at or past the end.
    if (index < 0 || index >= int(roots_.size()))
        roots_.push_back(std::move(o));
    else
        roots_.insert(roots_.begin() + index, std::move(o));
}

} // namespace engine
