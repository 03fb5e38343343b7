/*
 * Keeps the playing voices in a map keyed by id and moves them through their clips. Play adds a
 * voice, and it leaves the map through Stop, StopAll, or when Mix or Advance finds it finished, so
 * an id that is not found simply means the sound is over. Public methods take the lock; Gain and
 * Step expect it to be held already and must not call public methods, because the mutex is not
 * recursive.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    // 0 means no voice, as ids start at 1. Empty clips are refused because looping takes fmod by
    // the frame count.
    if (!clip || clip->frames() == 0) return 0;
    int id = nextId_++;
    voices_[id] = Voice{std::move(clip), params, 0};
    return id;
}

void Mixer::Update(int voice, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    // Replaces the parameters but keeps the position. The voice may have ended on the audio thread
    // since the caller last looked, so an unknown id is ignored.
    if (it != voices_.end()) it->second.params = params;
}

void Mixer::Stop(int voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}
void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}
int Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return int(voices_.size());
}

bool Mixer::IsPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    return voices_.contains(voice);
}

float Mixer::Time(int voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : float(it->second.position / kMixRate);
}

void Mixer::SetListener(bool enabled, float volume, const Vec3& position) {
    std::lock_guard lock(mutex_);
    listenerEnabled_ = enabled;
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    listenerPosition_ = position;
}

float Mixer::Gain(const Voice& v) const {
    if (!listenerEnabled_ || v.params.mute) return 0;
    const VoiceParams& p = v.params;
    float distanceFactor = 1;
    if (p.spatialBlend > 0) {
        float d = Distance(p.position, listenerPosition_);
        // With minDistance 1 and d = 4 the fade is 0.25; a spatialBlend of 0.5 then gives 0.5 +
        // 0.5 * 0.25 = 0.625.
        float fade = d <= p.minDistance ? 1.0f : (d >= p.maxDistance ? 0.0f : p.minDistance / d);
        distanceFactor = (1 - p.spatialBlend) + p.spatialBlend * fade;
    }
    return listenerVolume_ * std::clamp(p.volume, 0.0f, 1.0f) * distanceFactor;
}

float Mixer::GainOf(int voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : Gain(it->second);
}

// Mixes one voice into out (if given); returns false once a non-looping voice has ended.
bool Mixer::Step(Voice& v, float* out, int frames) {
    const AudioClip& c = *v.clip;
    const int n = c.frames();
    // Clip frames per output frame. The sign of the pitch is dropped and the floor of 0.01 keeps a
    // voice with pitch 0 moving, so it still ends.
    const double rate = std::max(0.01f, std::fabs(v.params.pitch));
    const float gain = out ? Gain(v) : 0.0f;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= n) {
            if (!v.params.loop) return false;
            // Keeps the overshoot so that loops stay in time: position 101.5 in a clip of 100
            // frames becomes 1.5.
            v.position = std::fmod(v.position, double(n));
        }
        if (out && gain > 0) {
            auto i0 = int(v.position);
            // The last frame blends into the first when looping, which avoids a jump at the seam;
            // otherwise it blends with itself.
            int i1 = i0 + 1 < n ? i0 + 1 : (v.params.loop ? 0 : i0);
            float t = float(v.position - i0);
            for (int ch = 0; ch < 2; ++ch) {
                int src = c.channels == 2 ? ch : 0;
                float a = c.samples[size_t(i0 * c.channels + src)],
                      b = c.samples[size_t(i1 * c.channels + src)];
                out[i * 2 + ch] += (a + (b - a) * t) * gain;
            }
        }
        v.position += rate;
    }
    // Reports the end in the same buffer that reached it, so IsPlaying does not stay true until
    // the next one.
    return v.params.loop || v.position < n;
}

void Mixer::Mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();)
        it = Step(it->second, out, frames) ? std::next(it) : voices_.erase(it);
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(int frames) {
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Must use the same pitch rule as Step. From position 0, 735 frames at pitch 2 end at
        // 1470: a clip of 1000 frames is over, or wraps to 470 when looping.
        double end = v.position + double(frames) * std::max(0.01f, std::fabs(v.params.pitch));
        if (end >= v.clip->frames() && !v.params.loop) {
            it = voices_.erase(it);
            continue;
        }
        v.position = v.params.loop ? std::fmod(end, double(v.clip->frames())) : end;
        ++it;
    }
}

} // namespace engine
