#pragma once
// On the trigger of every ring (beside PickUp): the ring to pass next pulses its glow gently (about
// once a second), and a passed ring bursts into particles in its own colour: the `burst` prefab is
// placed where the ring was (it outlives the ring, which is gone at once) and plays by itself.
// The start ring (index 0, passed where the car is placed) shows no ring round the car: its copy's
// `startLook` child (a start gantry) stands there instead, for the whole level, while the start
// ring's trigger counts as before.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace game {

class RingEffects : public engine::Component {
public:
    std::string burst = "Ring Burst";       // prefab resource
    float pulseRate = 1;                    // pulses per second
    float pulseGlow = 0.8f;                 // extra glow at the top of a pulse, as a share of the ring's own
    std::string startLook = "Start Gantry"; // child of the ring copy shown at the start ring

    void Start() override;
    void Update() override;
    // Whether this ring is the one to pass next.
    bool IsNext() const;
    // Places the burst where the ring is (PickUp calls it when the ring is passed).
    void Burst();
    float glow() const;

    static void Register(engine::TypeBuilder<RingEffects>& t);

private:
    void ShowStartLook();
    float baseGlow_ = 0;
    float phase_ = 0;
};

} // namespace game
