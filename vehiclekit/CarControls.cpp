#include "vehiclekit/CarControls.h"

namespace vehiclekit {

namespace {
// The value of the highest-ranked sample that gives the control (the first of equal rank).
template <class T>
void Pick(T& out, const std::vector<ControlSample>& samples, std::optional<T> ControlSample::*control) {
    const ControlSample* best = nullptr;
    for (const ControlSample& s : samples)
        if ((s.*control).has_value() && (!best || s.rank > best->rank)) best = &s;
    if (best) out = *(best->*control);
}
} // namespace

CarControls DecideControls(const CarControls& held, const std::vector<ControlSample>& samples) {
    CarControls c = held;
    Pick(c.throttle, samples, &ControlSample::throttle);
    Pick(c.brake, samples, &ControlSample::brake);
    Pick(c.steer, samples, &ControlSample::steer);
    Pick(c.handbrake, samples, &ControlSample::handbrake);
    Pick(c.boost, samples, &ControlSample::boost);
    Pick(c.roll, samples, &ControlSample::roll);
    return c;
}

} // namespace vehiclekit
