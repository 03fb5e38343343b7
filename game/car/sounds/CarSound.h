#pragma once
// On every car: its six sound sources (tyre screech, wheel, crash, boost, glass break, engine), muted
// or unmuted by the stored sound switch when the car starts, and driven by the car every frame:
//   - the engine loop's pitch is the engine's sound pitch (idle to maximum rpm), its volume rises
//     with the load (the throttle) from `idleVolume` of the source's own volume to all of it;
//   - the tyre screech (a loop) plays while a grounded tyre slides: silent up to `screechSlip` m/s
//     of slip, full at `screechSlip + screechRange`, a little higher pitched the harder it slides;
//   - the boost sound (a loop) fades in while the engine boosts and out when it stops;
//   - the wheel source thumps once when the car lands after at least `landingAirTime` s in the air
//     falling at `landingSpeed` m/s or more, louder the faster it fell (full at `landingFullSpeed`).
// A source's volume in the car template is its loudest. The crash is played by the car's sparks
// (CrashSparks) on a hard hit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class AudioSource;
}
namespace vehiclekit {
class Vehicle;
}

namespace game {

class CarSound : public engine::Component {
public:
    engine::Ref<engine::Object> tirescreech, wheelsnd, crashsnd, boostsnd, glassbreaksnd, engine;
    float idleVolume = 0.55f;
    float screechSlip = 3.5f;
    float screechRange = 6;
    float landingAirTime = 0.4f;
    float landingSpeed = 4.5f;
    float landingFullSpeed = 12;

    void Start() override;
    void Update() override;
    void SoundON();
    void SoundOff();

    // Slip of the car's most sliding grounded tyre, m/s: its speed across the ground, plus its speed
    // along the ground while the hand brake locks it.
    static float TyreSlip(const vehiclekit::Vehicle& car);
    // 0 (silent) to 1 (full) for a slip.
    float ScreechLevel(float slip) const;

    static void Register(engine::TypeBuilder<CarSound>& t) {
        t.field("tirescreech", &CarSound::tirescreech)
            .field("wheelsnd", &CarSound::wheelsnd)
            .field("crashsnd", &CarSound::crashsnd)
            .field("boostsnd", &CarSound::boostsnd)
            .field("glassbreaksnd", &CarSound::glassbreaksnd)
            .field("engine", &CarSound::engine)
            .field("idleVolume", &CarSound::idleVolume)
            .field("screechSlip", &CarSound::screechSlip)
            .field("screechRange", &CarSound::screechRange)
            .field("landingAirTime", &CarSound::landingAirTime)
            .field("landingSpeed", &CarSound::landingSpeed)
            .field("landingFullSpeed", &CarSound::landingFullSpeed)
            .op("SoundON", &CarSound::SoundON)
            .op("SoundOff", &CarSound::SoundOff);
    }

private:
    // A source the car drives, with the template's volume as its loudest.
    struct Driven {
        engine::AudioSource* source = nullptr;
        float fullVolume = 1;
        float level = 0; // eased 0..1
    };
    void SetMute(bool mute);
    static Driven Take(const engine::Ref<engine::Object>& holder);
    void DriveEngine(const vehiclekit::Vehicle& car, float dt);
    void DriveLoop(Driven& d, float target, float up, float down, float dt);
    void CheckLanding(const vehiclekit::Vehicle& car, float dt);

    engine::Ref<vehiclekit::Vehicle> car_;
    Driven engine_, screech_, boost_, wheel_;
    float airTime_ = 0, fallSpeed_ = 0;
};

} // namespace game
