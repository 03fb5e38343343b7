#pragma once
// The bright band of the speedometer: an arc image filled to the car's speed over the dial's full
// scale (`fullScaleMph`), so it grows with the needle. It reads the scene's driving HUD
// (`VehicleMenu.carSpeed`) every frame; before the car exists it stays empty.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class Image;
}

namespace game {

class VehicleMenu;

class SpeedometerArc : public engine::Component {
public:
    engine::Ref<engine::Image> arc;
    float fullScaleMph = 240;

    void Start() override;
    void Update() override;
    static void Register(engine::TypeBuilder<SpeedometerArc>& t);

private:
    engine::Ref<VehicleMenu> menu_;
};

} // namespace game
