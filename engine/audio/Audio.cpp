#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Object.h"

namespace engine {

Mixer& Audio::mixer() {
    // Never destroyed: sources on objects that outlive main (kept across loads, held by statics)
    // still stop their voices when they go.
    static Mixer* m = new Mixer;
    return *m;
}

void Audio::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vec3& position, float volume) {
    VoiceParams p;
    p.volume = volume;
    p.spatialBlend = 1;
    p.position = position;
    mixer().Play(std::move(clip), p);
}

void Audio::SyncListener() {
    AudioListener* l = AudioListener::Active();
    Vec3 pos = l ? l->transform().position() : Vec3{};
    mixer().SetListener(l != nullptr && !AudioListener::pause, AudioListener::volume, pos);
}

} // namespace engine
