#pragma once
// How a tyre gets on with each surface: the share of its grip it keeps (the friction circle shrinks
// with it) and the rolling resistance the surface adds, as shares of the wheel's load: a constant
// part and a part that grows with the square of the wheel's speed (soft ground that the tyre
// ploughs through holds a fast car back far more than a slow one).
#include "engine/physics/Surface.h"

namespace vehiclekit {

struct SurfaceGrip {
    float grip = 1;    // share of the tyre's grip on asphalt
    float rolling = 0; // resistance as a share of the wheel's load
    float plough = 0;  // further share of the load per (m/s)^2 of the wheel's speed
};

const SurfaceGrip& GripOf(engine::Surface surface);

} // namespace vehiclekit
