/*
 * Listeners join one shared list when enabled and leave it when disabled or destroyed; Active
 * takes the front entry, so a single listener counts however many are enabled.
 */
#include "engine/audio/AudioListener.h"

namespace engine {

float AudioListener::volume = 1;
bool AudioListener::pause = false;

AudioListener::~AudioListener() {
    list().Remove(this);
}

EnabledList<AudioListener>& AudioListener::list() {
    static EnabledList<AudioListener> l;
    return l;
}

void AudioListener::OnEnable() {
    list().Add(this);
}
void AudioListener::OnDisable() {
    list().Remove(this);
}

AudioListener* AudioListener::Active() {
    auto& items = list().items();
    return items.empty() ? nullptr : items.front();
}

} // namespace engine
