/*
 * Sorts draw items into batches in two passes: opaque items grouped by shared look first, then
 * each see-through item alone, in list order.
 */
#include "engine/render/DrawBatches.h"

#include <map>
#include <tuple>

namespace engine {

namespace {
bool Transparent(const DrawItem& item) {
    return item.color.a < 0.999f;
}

auto SharedLook(const DrawItem& i) {
    return std::make_tuple(i.mesh, i.texture, i.detail, i.normalMap, i.tiling.x, i.tiling.y, i.detailTiling.x,
                           i.detailTiling.y, i.smoothness, i.emission.r, i.emission.g, i.emission.b,
                           i.receiveShadows);
}
} // namespace

std::vector<DrawBatch> BatchDrawItems(const std::vector<DrawItem>& items) {
    std::vector<DrawBatch> batches;
    std::map<decltype(SharedLook(DrawItem{})), size_t> opaque;
    for (const DrawItem& item : items) {
        if (Transparent(item)) continue;
        // The stored value is the index of the batch about to be added; an index stays valid when
        // the vector grows.
        auto [it, added] = opaque.try_emplace(SharedLook(item), batches.size());
        if (added) batches.push_back({false, {}});
        // Batches point into `items`, so the list must outlive them unchanged.
        batches[it->second].items.push_back(&item);
    }
    for (const DrawItem& item : items)
        if (Transparent(item)) batches.push_back({true, {&item}});
    return batches;
}

} // namespace engine
