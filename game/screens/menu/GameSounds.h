#pragma once
// A click player for buttons: plays `cilckSound` once through the audio source of its own object.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameSounds : public engine::Component {
public:
    engine::ResourceRef<engine::AudioClip> cilckSound;
    engine::Ref<engine::AudioSource> audio_;

    void OnEnable() override;
    void PlayClickSound();

    static void Register(engine::TypeBuilder<GameSounds>& t) {
        t.field("cilckSound", &GameSounds::cilckSound).op("PlayClickSound", &GameSounds::PlayClickSound);
    }
};

} // namespace game
