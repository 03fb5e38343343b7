#pragma once
// A loaded scene: its root objects and the per-scene services (the physics world, for one) that live
// and die with it.
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// Something that belongs to one scene and is torn down after the scene's objects.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
};

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Objects of a live scene run their callbacks; a scene being prepared is not live yet.
    bool live() const { return live_; }

    // New root object (or child of `parent`). In a live scene it is set up at once.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // Root object by name, or a path "Root/Child/...", inactive objects included.
    Object* FindPath(std::string_view path) const;

    template <class T> T& Extension() {
        auto it = extensions_.find(typeid(T));
        if (it == extensions_.end()) it = extensions_.emplace(typeid(T), std::make_unique<T>(*this)).first;
        return static_cast<T&>(*it->second);
    }
    template <class T> T* FindExtension() const {
        auto it = extensions_.find(typeid(T));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    friend class Object;
    friend class Engine;
    std::unique_ptr<Object> DetachRoot(Object* o);
    void AttachRoot(std::unique_ptr<Object> o, int index = -1);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
    std::map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
};

} // namespace engine
