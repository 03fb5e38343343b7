#include "game/car/sounds/CarSound.h"

#include "engine/audio/AudioSource.h"
#include "game/common/StoredKeys.h"

namespace game {

void CarSound::Start() {
    if (ReadPref(keys::Sound) == 1)
        SoundON();
    else
        SoundOff();
}

void CarSound::SoundON() {
    SetMute(false);
}

void CarSound::SoundOff() {
    SetMute(true);
}

void CarSound::SetMute(bool mute) {
    for (auto* source : {&tirescreech, &wheelsnd, &crashsnd, &boostsnd, &glassbreaksnd, &engine})
        if (*source)
            if (auto* audio = (*source)->GetComponent<engine::AudioSource>()) audio->mute = mute;
}

} // namespace game
