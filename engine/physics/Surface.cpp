#include "engine/physics/Surface.h"

#include "engine/data/TypeBuilder.h"

namespace engine {

void RegisterSurfaceNames() {
    RegisterEnum<Surface>({{"Asphalt", 0},
                           {"Concrete", 1},
                           {"Grass", 2},
                           {"Dirt", 3},
                           {"Sand", 4},
                           {"Snow", 5},
                           {"Ice", 6},
                           {"Wood", 7},
                           {"Metal", 8}});
}

} // namespace engine
