#pragma once
// The trigger of one ring of the chain, on child 0 of the ring copy, named with the ring's index.
// A car passing the ring whose turn it is counts it, tells the mission manager and removes the ring.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class AudioSource;
}

namespace game {

class LevelManager;

class PickUp : public engine::Component {
public:
    engine::Ref<LevelManager> _LevelManager;
    engine::Ref<engine::AudioSource> _audio;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Register(engine::TypeBuilder<PickUp>& t);

private:
    bool IsCar(engine::Collider& other) const;
    bool IsItsTurn() const;
};

} // namespace game
