#pragma once
// A chase camera that orbits a car. It sits `distance` behind and above a pivot `height` over the
// target, swings behind the target's heading at `followRate`, and can be turned away from there in
// two ways:
//  - the look inputs: `lookX` picks the side (-1 left, 1 right, 0 straight ahead) and `lookY`
//    (0..1) how close to straight ahead the view stays; the view turns lookX x (1 - lookY) x
//    `lookAngle` degrees about the car (lookX = 1, lookY = 0 looks straight back);
//  - drags (see CameraDragHandler), which add yaw and pitch that ease back behind the car once
//    the finger has been off for `dragReturnDelay` seconds.
// A hard landing of a target car shakes the view: a short, decaying shake whose size grows with
// the speed the car came down at (from `shakeMinSpeed` up), at most `shakeMost` metres.
// Everything moves in game time, so the view holds still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class OrbitCamera : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    std::string targetTag; // looked up each frame while `target` is empty ("" = no lookup)
    float distance = 6.5f; // m from the pivot
    float height = 1.6f;   // m of the pivot above the target's origin
    float pitch = 12;      // degrees the view looks down at rest
    float followRate = 4;  // 1/s: how fast the view swings behind the target's heading
    float lookAngle = 180; // degrees at full look input
    float lookRate = 6;    // 1/s: how fast the view follows the look inputs
    float minPitch = -5, maxPitch = 70;
    float dragReturnDelay = 1.5f; // s after the last drag before the view eases back
    float dragReturnRate = 2;     // 1/s

    bool landingShake = true;
    float shakeMinSpeed = 6.5f;  // m/s of falling speed at touch-down before the view shakes
    float shakePerSpeed = 0.03f; // m of shake per m/s above it
    float shakeMost = 0.35f;     // m
    float shakeTime = 0.45f;     // s until it has died down

    // Look inputs, written by the game's controls.
    float lookX = 0;
    float lookY = 0;

    // Adds a drag: degrees of yaw (positive turns the view to the right) and of pitch.
    void Orbit(float yawDegrees, float pitchDegrees);
    // Puts the camera at its resting place behind the target at once.
    void Snap();
    // Starts a shake of `amount` metres (it decays over shakeTime).
    void Shake(float amount);
    float shakeAmount() const { return shakeAmount_; }

    float yaw() const { return yaw_; }
    float lookOffset() const { return lookOffset_; }
    float dragYaw() const { return dragYaw_; }
    float dragPitch() const { return dragPitch_; }

    void LateUpdate() override;
    static void Register(engine::TypeBuilder<OrbitCamera>& t);

private:
    engine::Object* Target();
    float WantedLookOffset() const;
    void Place();
    void WatchLanding(engine::Object& target);
    void ApplyShake(float dt);

    bool placed_ = false;
    float yaw_ = 0;        // follows the target's heading
    float lookOffset_ = 0; // from the look inputs
    float dragYaw_ = 0, dragPitch_ = 0;
    float sinceDrag_ = 1e9f;
    bool wasAirborne_ = false;
    float fallSpeed_ = 0;
    float shakeAmount_ = 0, shakeAge_ = 0;
};

} // namespace vehiclekit
