#pragma once
// Keys and the gamepad to car inputs: the keys and buttons bound to the throttle, brake, left, right,
// hand brake and boost actions (engine/input/InputBindings.h: by default up or W throttle, down or S
// brake, left/right or A/D steering, space or X hand brake, shift, N or the right shoulder boost);
// besides, on a gamepad the right trigger is an analog throttle, the left trigger an analog brake and
// the left stick steers (unless it tilts the device). An input source of the keys' rank: it gives a control
// only while one of its keys is held (and once more, zero, when released), so on-screen controls can drive
// the same car. The car asks it in every physics step, so held keys count in every step however many steps a
// frame takes.
#include "vehiclekit/ControlSource.h"

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class KeyboardInput : public ControlSource {
public:
    ControlSample Sample(const Vehicle& car, float dt) override;
    static void Register(engine::TypeBuilder<KeyboardInput>& t);

private:
    bool heldThrottle_ = false, heldBrake_ = false, heldSteer_ = false, heldHandbrake_ = false,
         heldBoost_ = false;
};

} // namespace vehiclekit
