#pragma once
// One wheel of a car: a ray-cast suspension hanging from the wheel object's position along the
// car's down axis. The Vehicle on the car's root drives all wheels each physics step.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Surface.h"

namespace engine {
class Collider;
template <class T> class TypeBuilder;
} // namespace engine

namespace vehiclekit {

class Wheel : public engine::Component {
public:
    float radius = 0.34f;
    bool steer = false;                 // turned by the steering (front wheels in the normal preset)
    bool drive = false;                 // gets engine torque
    bool handbrake = false;             // locked by the hand brake
    engine::Ref<engine::Object> visual; // optional: placed at the wheel centre, turned and spun

    // State of the last physics step.
    bool grounded = false;
    float compression = 0; // metres of spring travel used
    float compressionSpeed = 0;
    float load = 0;        // suspension force, N
    float steerAngle = 0;  // degrees, about the car's up axis
    float spinAngle = 0;   // degrees
    float forwardSlip = 0; // ground speed along the wheel, m/s
    float sideSlip = 0;    // ground speed across the wheel, m/s
    engine::Vec3 contactPoint, contactNormal;
    engine::Collider* ground = nullptr;
    engine::Surface surface = engine::Surface::Asphalt; // under the tyre

    // Which side and axle the wheel sits on, in the car's local frame.
    engine::Vec3 anchorLocal;

    void UpdateVisual(const engine::Vec3& carUp, float suspensionDistance, float dt);
    static void Register(engine::TypeBuilder<Wheel>& t);
};

} // namespace vehiclekit
