#pragma once
// On every car: mutes or unmutes the car's six sound sources (tyre screech, wheel, crash, boost,
// glass break, engine) by the stored sound switch when the car starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class CarSound : public engine::Component {
public:
    engine::Ref<engine::Object> tirescreech, wheelsnd, crashsnd, boostsnd, glassbreaksnd, engine;

    void Start() override;
    void SoundON();
    void SoundOff();

    static void Register(engine::TypeBuilder<CarSound>& t) {
        t.field("tirescreech", &CarSound::tirescreech)
            .field("wheelsnd", &CarSound::wheelsnd)
            .field("crashsnd", &CarSound::crashsnd)
            .field("boostsnd", &CarSound::boostsnd)
            .field("glassbreaksnd", &CarSound::glassbreaksnd)
            .field("engine", &CarSound::engine)
            .op("SoundON", &CarSound::SoundON)
            .op("SoundOff", &CarSound::SoundOff);
    }

private:
    void SetMute(bool mute);
};

} // namespace game
