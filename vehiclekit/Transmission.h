#pragma once
// What sits between the engine and the driven wheels: a stepped gearbox or a continuously variable
// transmission. The Vehicle finds the first one in the car's hierarchy.
#include "engine/core/Component.h"

namespace vehiclekit {

class VehicleEngine;

class Transmission : public engine::Component {
public:
    bool automatic = true; // shifts (or picks its ratio) by itself
    float finalDrive = 3.4f;

    // Total ratio from engine to wheel, negative in reverse, 0 when no drive reaches the wheels.
    virtual float ratio() const = 0;
    virtual bool inReverse() const = 0;
    // One physics step: `wheelRpm` signed (forward positive), `wantReverse` what the driver asks.
    virtual void Step(const VehicleEngine* engine, float wheelRpm, float throttle, bool wantReverse,
                      float dt) = 0;
};

} // namespace vehiclekit
