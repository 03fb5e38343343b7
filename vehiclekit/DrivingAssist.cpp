#include "vehiclekit/DrivingAssist.h"

#include "engine/data/TypeBuilder.h"

namespace vehiclekit {

void DrivingAssist::Register(engine::TypeBuilder<DrivingAssist>& t) {
    t.field("steerHelp", &DrivingAssist::steerHelp)
        .field("tractionHelp", &DrivingAssist::tractionHelp)
        .field("downforce", &DrivingAssist::downforce)
        .field("antiRoll", &DrivingAssist::antiRoll);
}

} // namespace vehiclekit
