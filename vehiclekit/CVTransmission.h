#pragma once
// A continuously variable transmission: in automatic mode the ratio slides between its limits to
// keep the engine near `targetRpm`; otherwise it stays at `manualRatio`.
#include "vehiclekit/Transmission.h"

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class CVTransmission : public Transmission {
public:
    float minRatio = 0.5f;
    float maxRatio = 3.0f;
    float reverseRatio = 3.0f;
    float manualRatio = 1.5f;
    float targetRpm = 5000;
    float changeRate = 2.0f; // ratio units per second
    float currentRatio = 3.0f;
    bool reverse = false;

    float ratio() const override;
    bool inReverse() const override { return reverse; }
    void Step(const VehicleEngine* engine, float wheelRpm, float throttle, bool wantReverse,
              float dt) override;
    static void Register(engine::TypeBuilder<CVTransmission>& t);
};

} // namespace vehiclekit
