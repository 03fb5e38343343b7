#include "vehiclekit/SurfaceGrip.h"

#include <array>
#include <cstddef>

namespace vehiclekit {

namespace {
// In the order of engine::Surface.
constexpr std::array<SurfaceGrip, 10> kGrips{{
    {1.00f, 0.000f, 0.00000f}, // asphalt: the tuning surface of every car
    {0.95f, 0.002f, 0.00000f}, // concrete
    {0.70f, 0.050f, 0.00056f}, // grass: about 55 mph flat out
    {0.75f, 0.030f, 0.00025f}, // dirt: about 70 mph
    {0.60f, 0.080f, 0.00090f}, // sand: about 45 mph
    {0.45f, 0.040f, 0.00040f}, // snow: about 60 mph
    {0.15f, 0.000f, 0.00000f}, // ice
    {0.90f, 0.004f, 0.00000f}, // wood
    {0.80f, 0.000f, 0.00000f}, // metal
    {0.85f, 0.010f, 0.00000f}, // rock
}};
} // namespace

const SurfaceGrip& GripOf(engine::Surface surface) {
    std::size_t i = std::size_t(surface);
    return kGrips[i < kGrips.size() ? i : 0];
}

} // namespace vehiclekit
