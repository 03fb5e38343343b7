/*
 * Looks up scene entries by build index or name; a bad index gives null, and a duplicate name
 * gives the lowest index.
 */
#include "engine/core/SceneLoading.h"

namespace engine {

const SceneEntry* SceneTable::At(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= int(entries_.size())) return nullptr;
    return &entries_[size_t(buildIndex)];
}

int SceneTable::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return int(i);
    return -1;
}

} // namespace engine
