#pragma once
// Groups a view's draw items into instanced draws: items with the same mesh and the same material
// apart from colour (pictures, tiling, smoothness, emission, shadow receiving) become one draw call
// with a colour and a matrix per instance. Opaque items are grouped wherever they stand in the list
// (the depth test sorts them out); see-through ones keep their order and are never merged, so they
// blend as they always did.
#include "engine/render/RenderDevice.h"

#include <vector>

namespace engine {

struct DrawBatch {
    bool transparent = false;
    std::vector<const DrawItem*> items; // the first one carries the shared material
};

std::vector<DrawBatch> BatchDrawItems(const std::vector<DrawItem>& items);

} // namespace engine
