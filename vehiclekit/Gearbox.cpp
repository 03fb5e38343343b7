/*
 * Turns the chosen gear into a total drive ratio and, in automatic mode, picks that gear each step
 * from wheel speed and pedals. Step runs the shift timer down before AutoShift looks at it;
 * SetGear restarts it on a real change of gear, and ratio gives 0 until it has run out.
 */
#include "vehiclekit/Gearbox.h"

#include "engine/data/TypeBuilder.h"
#include "vehiclekit/VehicleEngine.h"

namespace vehiclekit {

using namespace engine;

float Gearbox::ratio() const {
    if (shifting() || currentGear < 0 || currentGear >= gearCount()) return 0;
    return ratios[currentGear] * finalDrive;
}

void Gearbox::SetGear(int gear) {
    gear = mathf::Clamp(gear, 0, std::max(0, gearCount() - 1));
    // Without this return, asking for the present gear would restart the timer and cut the drive.
    if (gear == currentGear) return;
    currentGear = gear;
    shiftTimer_ = shiftTime;
}

void Gearbox::ShiftUp() {
    SetGear(currentGear + 1);
}
void Gearbox::ShiftDown() {
    SetGear(currentGear - 1);
}

void Gearbox::Step(const VehicleEngine* engine, float wheelRpm, float throttle, bool wantReverse, float dt) {
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    if (automatic) AutoShift(engine, wheelRpm, throttle, wantReverse);
}

void Gearbox::AutoShift(const VehicleEngine* engine, float wheelRpm, float throttle, bool wantReverse) {
    if (gearCount() < 3) return;
    if (wantReverse) {
        if (currentGear != 0 && wheelRpm < 30) SetGear(0);
        return;
    }
    if (currentGear <= 1) {
        if (throttle > 0.05f || currentGear == 0) SetGear(2);
        return;
    }
    if (shifting()) return;
    float up = shiftUpRpm, down = shiftDownRpm;
    if (engine) up = std::min(up, engine->maxRpm * 0.98f);
    // Uses ratios directly. At 600 wheel rpm gear 2 gives 600 x 3.3 x 3.4 = 6732, over 6200, so it
    // shifts up; gear 3 then gives 4284, well above 2800, so it does not drop straight back.
    float engineRpm = std::fabs(wheelRpm * ratios[currentGear] * finalDrive);
    if (engineRpm > up && currentGear < gearCount() - 1)
        SetGear(currentGear + 1);
    else if (engineRpm < down && currentGear > 2)
        SetGear(currentGear - 1);
}

void Gearbox::Register(TypeBuilder<Gearbox>& t) {
    t.field("automatic", static_cast<bool Gearbox::*>(&Transmission::automatic))
        .field("finalDrive", static_cast<float Gearbox::*>(&Transmission::finalDrive))
        .field("ratios", &Gearbox::ratios)
        .field("shiftUpRpm", &Gearbox::shiftUpRpm)
        .field("shiftDownRpm", &Gearbox::shiftDownRpm)
        .field("shiftTime", &Gearbox::shiftTime)
        .field("currentGear", &Gearbox::currentGear);
    t.op("ShiftUp", &Gearbox::ShiftUp).op("ShiftDown", &Gearbox::ShiftDown).op("SetGear", &Gearbox::SetGear);
}

} // namespace vehiclekit
