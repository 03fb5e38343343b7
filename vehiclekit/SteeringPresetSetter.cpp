/*
 * Holds the chosen steering preset: SetPreset turns an out-of-range number into Normal, and
 * NextPreset wraps round from Crab to Normal.
 */
#include "vehiclekit/SteeringPresetSetter.h"

#include "engine/data/TypeBuilder.h"

namespace vehiclekit {

void SteeringPresetSetter::SetPreset(int p) {
    preset = p < Normal || p > Crab ? Normal : p;
}

void SteeringPresetSetter::NextPreset() {
    SetPreset((preset + 1) % 3);
}

void SteeringPresetSetter::Register(engine::TypeBuilder<SteeringPresetSetter>& t) {
    t.field("preset", &SteeringPresetSetter::preset);
    t.op("SetPreset", &SteeringPresetSetter::SetPreset).op("NextPreset", &SteeringPresetSetter::NextPreset);
}

} // namespace vehiclekit
