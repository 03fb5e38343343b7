#pragma once
// Half a second after the driving scene starts, switches the player's car (the object tagged "Car")
// for the platform: on Android the on-screen bridge (MobileInputGet) drives it and the keyboard
// input is off; in every case the driving assist is turned on and the car's VehicleDebug per-frame
// checks are turned off; outside stunt mode ("IsStuntMode" 0) the stunt banner and score texts are
// turned off so they draw nothing.
// Scene fields: stuntText, scoreText (the HUD's stunt banner and score Texts).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class Text;
}

namespace game {

class CarSettings : public engine::Component {
public:
    engine::Ref<engine::Text> stuntText, scoreText;

    void Start() override;
    void ApplySettings();
    static void Register(engine::TypeBuilder<CarSettings>& t);
};

} // namespace game
