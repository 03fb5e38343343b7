#pragma once
// Button bindings as data: each entry calls an operation on a component of a target object with a
// fixed argument, e.g. {"target": "Canvas/Pause", "component": "PausePanel", "op": "Resume"}.
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

struct Binding {
    Ref<Object> target;
    std::string component;
    std::string operation;
    Value argument;
};

class CallList {
public:
    std::vector<Binding> bindings;
    // Calls every binding, then every listener added from code.
    void Invoke() const;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return bindings.empty() && listeners_.empty(); }

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace engine
