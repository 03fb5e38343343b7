#pragma once
// A stepped gearbox. Gear index 0 is reverse, 1 neutral, 2 and up the forward gears. In automatic
// mode it shifts by engine rpm and goes into reverse or first as the driver asks; otherwise the
// ShiftUp and ShiftDown operations change gear.
#include "vehiclekit/Transmission.h"

#include <vector>

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class Gearbox : public Transmission {
public:
    // Ratios by gear index: reverse (negative), neutral (0), then the forward gears.
    std::vector<float> ratios{-3.2f, 0.0f, 3.3f, 2.1f, 1.5f, 1.15f, 0.92f};
    float shiftUpRpm = 6200;
    float shiftDownRpm = 2800;
    float shiftTime = 0.2f; // no drive while a shift is in progress
    int currentGear = 1;

    float ratio() const override;
    bool inReverse() const override { return currentGear == 0; }
    void Step(const VehicleEngine* engine, float wheelRpm, float throttle, bool wantReverse,
              float dt) override;
    void ShiftUp();
    void ShiftDown();
    void SetGear(int gear);
    bool shifting() const { return shiftTimer_ > 0; }
    int gearCount() const { return int(ratios.size()); }
    static void Register(engine::TypeBuilder<Gearbox>& t);

private:
    void AutoShift(const VehicleEngine* engine, float wheelRpm, float throttle, bool wantReverse);
    float shiftTimer_ = 0;
};

} // namespace vehiclekit
