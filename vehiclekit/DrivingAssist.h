#pragma once
// Help that keeps a car controllable while enabled: steering help (less lock at speed and a
// counter-steer into slides), traction help (drive force kept within grip), downforce and extra
// anti-roll stiffness.
#include "engine/core/Component.h"

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class DrivingAssist : public engine::Component {
public:
    float steerHelp = 0.5f;    // 0..1
    float tractionHelp = 0.8f; // 0..1
    float downforce = 1.2f;    // N per (m/s)^2
    float antiRoll = 8000;     // N per metre of left-right compression difference
    static void Register(engine::TypeBuilder<DrivingAssist>& t);
};

} // namespace vehiclekit
