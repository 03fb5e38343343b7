#pragma once
// A barrier that swings open while a player's body is in its trigger zone and closes after it
// left. Every physics step each driven local Euler angle of the pivot moves rotationSpeed degrees
// per second toward maxAngel (opening) or minAngel (closing) and stops at the limit; with isReverse
// the barrier opens toward smaller angles. Angles read back in [0, 360), so limits must stay clear
// of the 0/360 seam (`levels check` rejects a barrier whose limits sit on it).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class BarrierOpeningScript : public engine::Component {
public:
    engine::Ref<engine::Object> barrierPivot;
    bool xAxis = false, yAxis = false, zAxis = false;
    float rotationSpeed = 0.1f;
    float maxAngel = 90;
    float minAngel = 0;
    int direction = 0; // 1 opening, -1 closing, anything else still
    bool isReverse = false;

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Register(engine::TypeBuilder<BarrierOpeningScript>& t);

    // The next value of a driven angle a after a step of s degrees.
    float NextAngle(float a, float s) const;
    // Whether a limit sits so close to the 0/360 seam that the last step past it (at physics
    // steps of `step` seconds) reads back on the other side of it: the barrier would turn forever.
    bool LimitsOnSeam(float step = 0.02f) const;

private:
    static bool OpensIt(const engine::Collider& other);
};

} // namespace game
