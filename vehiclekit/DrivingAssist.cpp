/*
 * Lists each tuning value of DrivingAssist with the type builder under the member's own name;
 * nothing is computed here. A value added to the class needs a field call of its own, since the
 * builder learns of members through these calls.
 */
#include "vehiclekit/DrivingAssist.h"

#include "engine/data/TypeBuilder.h"

namespace vehiclekit {

void DrivingAssist::Register(engine::TypeBuilder<DrivingAssist>& t) {
    t.field("steerHelp", &DrivingAssist::steerHelp)
        .field("tractionHelp", &DrivingAssist::tractionHelp)
        .field("slipAngle", &DrivingAssist::slipAngle)
        .field("stability", &DrivingAssist::stability)
        .field("yawTolerance", &DrivingAssist::yawTolerance)
        .field("downforce", &DrivingAssist::downforce)
        .field("antiRoll", &DrivingAssist::antiRoll)
        .field("driftAngle", &DrivingAssist::driftAngle)
        .field("driftYawRate", &DrivingAssist::driftYawRate)
        .field("driftHold", &DrivingAssist::driftHold)
        .field("driftPower", &DrivingAssist::driftPower);
}

} // namespace vehiclekit
