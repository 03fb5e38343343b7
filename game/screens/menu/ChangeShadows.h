#pragma once
// In every track: when the track starts, applies the stored reflections (by "Quality") and shadows
// ("ShadowToggle"). The engine quality level itself stays as the settings panel last set it.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <memory>

namespace engine {
class Cubemap;
}

namespace game {

class ChangeShadows : public engine::Component {
public:
    std::shared_ptr<engine::Cubemap> cube_Map;

    void Start() override;
    void ShadowChangeOn();
    void ShadowChangeOff();

    static void Register(engine::TypeBuilder<ChangeShadows>& t) {
        t.op("ShadowChangeOn", &ChangeShadows::ShadowChangeOn)
            .op("ShadowChangeOff", &ChangeShadows::ShadowChangeOff);
    }
};

} // namespace game
