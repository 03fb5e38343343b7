#pragma once
// Chooses how the car steers: 0 normal (front wheels), 1 skid (no wheel turns; the sides drive
// against each other), 2 crab (all wheels turn the same way).
#include "engine/core/Component.h"

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class SteeringPresetSetter : public engine::Component {
public:
    enum Preset { Normal = 0, Skid = 1, Crab = 2 };
    int preset = Normal;

    void SetPreset(int p);
    void NextPreset();
    static void Register(engine::TypeBuilder<SteeringPresetSetter>& t);
};

} // namespace vehiclekit
