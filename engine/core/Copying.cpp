// Creating objects from game code: new empty ones, and deep copies of an object's tree. A copy takes
// the names, tags, layers, activation, local placement and a copy of every component that can be
// copied; references inside the copied components that pointed into the original then point into the
// copy. The copy is set up only once it is complete, and only in a live scene.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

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

namespace {
void RemapReferences(const std::vector<Component*>& clones, const RemapTable& table) {
    for (Component* c : clones)
        if (c->type() && c->type()->cast)
            for (auto& f : c->type()->fields)
                f->Remap(c->type()->cast(c), table);
}
} // namespace

Object* Engine::InstantiateObject(const Object& original, Object* parent, const Vec3* position,
                                  const Quat* rotation, Scene* into) {
    Scene& scene = parent ? *parent->scene() : (into ? *into : *active_);
    RemapTable table;
    std::vector<Component*> clones;
    ++batchDepth_;
    Object* copy = CloneTree(original, scene, parent, table, clones);
    if (position) copy->transform().SetPosition(*position);
    if (rotation) copy->transform().SetRotation(*rotation);
    RemapReferences(clones, table);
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

Object* CreateObject(std::string name, Object* parent) {
    return Engine::Current().activeScene().CreateObject(std::move(name), parent);
}

} // namespace engine
