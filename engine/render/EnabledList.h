#pragma once
// The enabled components of one kind, in the order they were enabled. Renderers, cameras, lights,
// canvases and audio sources keep themselves in such a list so the frame need not search the scene.
#include <algorithm>
#include <vector>

namespace engine {

template <class T> class EnabledList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

} // namespace engine
