/*
 * Each source holds handles to voices in the shared mixer: one for its own clip, where 0 means
 * none, and a list for one-shots. Play and PlayOneShot start voices from a snapshot of the fields,
 * and Sync sends the current fields again, so a change made during playback is heard only after
 * the next Sync. Disabling or destroying the source stops all its voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

namespace engine {

// The voice handles are left out on purpose: a copy starts silent, and stopping it cannot cut off
// the original's sounds.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), pitch(o.pitch), mute(o.mute), loop(o.loop),
      playOnAwake(o.playOnAwake), spatialBlend(o.spatialBlend), minDistance(o.minDistance),
      maxDistance(o.maxDistance) {}

AudioSource::~AudioSource() {
    list().Remove(this);
    Stop();
}

EnabledList<AudioSource>& AudioSource::list() {
    static EnabledList<AudioSource> l;
    return l;
}

void AudioSource::OnEnable() {
    list().Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    list().Remove(this);
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

VoiceParams AudioSource::Params(float scale) const {
    VoiceParams p;
    p.volume = volume * scale;
    p.pitch = pitch;
    p.mute = mute;
    p.loop = scale < 0 ? false : loop;
    p.spatialBlend = spatialBlend;
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    if (spatialBlend > 0) p.position = transform().position();
    return p;
}

void AudioSource::Play() {
    Mixer& m = Audio::mixer();
    // The old voice is stopped before its handle is overwritten; otherwise it would play on with
    // nothing left to stop it.
    m.Stop(voice_);
    voice_ = clip ? m.Play(clip.asset, Params(1)) : 0;
}

void AudioSource::Stop() {
    Mixer& m = Audio::mixer();
    m.Stop(voice_);
    voice_ = 0;
    for (auto& s : shots_)
        m.Stop(s.voice);
    shots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot) return;
    VoiceParams p = Params(volumeScale);
    p.loop = false;
    int v = Audio::mixer().Play(std::move(shot), p);
    // The scale is kept with the voice because Sync works out the volume afresh: a source at 0.5
    // with a scale of 0.5 plays at 0.25.
    if (v) shots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    return voice_ && Audio::mixer().IsPlaying(voice_);
}
float AudioSource::time() const {
    return Audio::mixer().Time(voice_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    // A voice already playing is not touched; the new clip is used from the next Play.
    clip.asset = std::move(c);
    clip.name = clip.asset ? clip.asset->name : std::string();
}

void AudioSource::Sync() {
    Mixer& m = Audio::mixer();
    if (voice_ && !m.IsPlaying(voice_)) voice_ = 0;
    if (voice_) m.Update(voice_, Params(1));
    // Finished one-shots are dropped here, which keeps the list from growing.
    std::erase_if(shots_, [&](const Shot& s) { return !m.IsPlaying(s.voice); });
    for (auto& s : shots_) {
        VoiceParams p = Params(s.scale);
        // Without this, a one-shot on a looping source would start to loop at its first update.
        p.loop = false;
        m.Update(s.voice, p);
    }
}

void AudioSource::Register(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

} // namespace engine
