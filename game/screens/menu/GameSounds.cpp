/*
 * Plays a button click, doing nothing when the clip or the audio source is missing.
 */
#include "game/screens/menu/GameSounds.h"

#include "engine/audio/AudioSource.h"

namespace game {

void GameSounds::OnEnable() {
    audio_ = GetComponent<engine::AudioSource>();
}

void GameSounds::PlayClickSound() {
    if (audio_ && cilckSound) audio_->PlayOneShot(cilckSound.asset);
}

} // namespace game
