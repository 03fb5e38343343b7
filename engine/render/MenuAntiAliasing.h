#pragma once
// Placed once in a menu scene (no terrain, few triangles): while it is in the scene, its 3D views are
// anti-aliased at every quality level, Low included (multisampled, or edge-smoothed where
// multisampling is costly). It costs little there and keeps the showroom car's edges clean.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

class MenuAntiAliasing : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

    static void Register(TypeBuilder<MenuAntiAliasing>&) {}
};

} // namespace engine
