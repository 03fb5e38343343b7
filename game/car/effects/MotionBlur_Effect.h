#pragma once
// Speed lines and the boost blur, on a child of the HUD object tagged "Canves". The speed-line
// overlay fades in with the car's speed (opaque at 200 mph; hidden once the post effects are
// dropped, QualitySettings::Effect::PostEffects); while boosting, the main camera's
// RadialBlur grows with speed (at most 0.12) and the boost ring shrinks from 2.5 toward 1.5.
// Scene fields: images_MBlur (list of two Images: [0] the speed-line overlay, [1] the boost ring).
// When it starts it takes the RadialBlur of the main camera (the object tagged "MainCamera", else the
// first one in the scene), the parent's VehicleMenu and MobileInput, and 0.2 s later the first
// VehicleEngine in the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Image;
class RadialBlur;
} // namespace engine

namespace vehiclekit {
class VehicleEngine;
}

namespace game {

class VehicleMenu;
class MobileInput;

class MotionBlur_Effect : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> images_MBlur;
    engine::Ref<VehicleMenu> vp;
    engine::Ref<MobileInput> mobileInput_;
    engine::Ref<vehiclekit::VehicleEngine> motor_;
    float boostActiveTime = 0;
    float blurIntensity = 0;
    engine::Ref<engine::RadialBlur> blur_;

    void Start() override;
    void Update() override;
    void FindMotor();
    static void Register(engine::TypeBuilder<MotionBlur_Effect>& t);

private:
    bool Boosting() const;
};

} // namespace game
