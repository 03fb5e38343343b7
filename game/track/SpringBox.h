#pragma once
// A spring box. It rises out of the ground to local height 1 at launchSpeed, sinks to 0.06 at
// compressSpeed, rests `frequency` seconds and rises again, for as long as the scene lives. Its
// trigger box is on only while it rises: whatever enters it then is thrown up once (and an
// AudioSource on the box plays).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class SpringBox : public engine::Component {
public:
    float launchSpeed = 0;
    float compressSpeed = 0;
    float frequency = 0; // rest at the bottom, seconds

    static constexpr float kTop = 1.0f;
    static constexpr float kBottom = 0.06f;
    static constexpr float kLowest = 0.036f;
    static constexpr float kThrowForce = 140.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    float restCounter() const { return counter_; }
    static void Register(engine::TypeBuilder<SpringBox>& t);

private:
    engine::Routine Cycle();
    float Height() const;
    void SetHeight(float h);
    void SetColliderOn(bool on);
    float counter_ = 0;
};

} // namespace game
