#pragma once
// Base of a car's input sources (KeyboardInput, FollowAI, the game's on-screen bridge). A source
// sits in the car's hierarchy; the car finds it with its other parts and, while it is active and
// enabled, asks it once per physics step, before the step, for what it drives (see CarControls.h).
// A source never writes the car itself.
#include "engine/core/Component.h"
#include "vehiclekit/CarControls.h"

namespace vehiclekit {

class Vehicle;

class ControlSource : public engine::Component {
public:
    virtual ControlSample Sample(const Vehicle& car, float dt) = 0;
};

} // namespace vehiclekit
