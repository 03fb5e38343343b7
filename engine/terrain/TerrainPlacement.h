#pragma once
// Stands the children of its object on the ground: when the scene starts, each child is raised by
// the height of the terrain under it, so props laid out for flat ground (a theme's trees, rocks and
// houses, shared by levels whose hills differ) sit on each level's hills. On a slope a child goes
// to the lowest of the heights at its centre and `footprint` metres out along x and z, so nothing
// floats on the downhill side. A child over no terrain stays where it is; colliders move with it.
//
//   {"name": "Props", "components": [{"type": "TerrainPlacement", "fields": {"footprint": 2}}],
//    "children": [...]}
#include "engine/core/Component.h"

namespace engine {

template <class T> class TypeBuilder;

class TerrainPlacement : public Component {
public:
    float footprint = 2;

    void Start() override;
    // The height a child at world (x, z) stands at; false over no terrain.
    bool GroundUnder(float x, float z, float& height) const;
    static void Register(TypeBuilder<TerrainPlacement>& t);
};

} // namespace engine
