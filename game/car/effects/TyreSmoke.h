#pragma once
// On every car: tyres that slide throw smoke on hard ground and dust (or snow spray) on grass,
// dirt, sand and snow; on dirt, sand and snow a fast rolling tyre kicks up dust too. Slip is the tyre's
// sideways speed over the ground, plus its speed along the ground while the hand brake locks it. A hard
// landing throws a puff from every wheel that touches down. The particles come from the car's two
// emitters (`smoke`, `dust`), at each wheel's contact point.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleEmitter.h"
#include "game/car/effects/GroundSurface.h"

#include <vector>

namespace vehiclekit {
class Vehicle;
class Wheel;
} // namespace vehiclekit

namespace game {

class TyreSmoke : public engine::Component {
public:
    engine::Ref<engine::ParticleEmitter> smoke, dust;
    float slipThreshold = 3.5f; // m/s of slip before a tyre smokes
    float smokeRate = 6;        // particles per second per m/s of slip above the threshold
    float dustSpeed = 4;        // m/s a tyre rolls on loose ground before it raises dust
    float dustRate = 1.5f;      // particles per second per m/s of speed (or slip) on loose ground
    engine::Color snowColor{0.93f, 0.95f, 1, 0.75f};
    float landingSpeed = 5; // m/s of falling speed at touch-down that throws a puff
    int landingPuff = 14;   // particles per wheel

    void Awake() override;
    void Update() override;

    // Slip of a wheel in the last physics step (0 in the air), m/s.
    static float Slip(const vehiclekit::Wheel& wheel, const vehiclekit::Vehicle& car);
    // Particles per second a wheel gives off, and from which emitter (null: none); `surface` is
    // what the wheel stands on (hard in the air).
    float Rate(const vehiclekit::Wheel& wheel, const vehiclekit::Vehicle& car, engine::ParticleEmitter*& from,
               GroundSurface& surface) const;
    float Rate(const vehiclekit::Wheel& wheel, const vehiclekit::Vehicle& car,
               engine::ParticleEmitter*& from) const {
        GroundSurface surface = GroundSurface::Hard;
        return Rate(wheel, car, from, surface);
    }

    static void Register(engine::TypeBuilder<TyreSmoke>& t);

private:
    engine::Ref<vehiclekit::Vehicle> car_;
    void Puff(const vehiclekit::Wheel& wheel, int count);
    std::vector<float> owed_; // particles owed per wheel, carried between frames
    bool wasAirborne_ = false;
    float fallSpeed_ = 0;
    engine::Color dustColor_;
};

} // namespace game
