#pragma once
// A light. The renderer uses the first enabled directional light of the scene; it shines along the
// object's forward axis and casts soft, hard or no shadows.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderDevice.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };
using LightShadows = ShadowMode;

class Light : public Component {
public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.8f;

    void OnEnable() override;
    void OnDisable() override;

    // The light the frame is lit by: the first enabled directional light, or null.
    static Light* Sun();
    static const std::vector<Light*>& All() { return list().items(); }
    static void Register(TypeBuilder<Light>& t);

private:
    static EnabledList<Light>& list();
};

} // namespace engine
