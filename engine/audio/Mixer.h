#pragma once
// The software mixer: voices (a clip playing with a volume, pitch, loop flag and optional position)
// summed into 44100 Hz stereo float frames. Each voice is heard at
//   listener volume x (mute ? 0 : volume) x distance factor
// and nothing is heard while no listener is enabled.
// The game thread plays, updates and stops voices while the device's audio thread mixes them: every
// operation takes the mixer's lock, and mixing holds it only for one device buffer.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <mutex>

namespace engine {

struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    float spatialBlend = 0; // 0: heard the same everywhere; 1: fades with distance from the listener
    Vec3 position;
    float minDistance = 1;
    float maxDistance = 500;
};

class Mixer {
public:
    int Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Update(int voice, const VoiceParams& params);
    void Stop(int voice);
    void StopAll();
    bool IsPlaying(int voice) const;
    // Seconds into the clip.
    float Time(int voice) const;
    int voiceCount() const;

    void SetListener(bool enabled, float volume, const Vec3& position);
    // Adds `frames` stereo frames into `out` (cleared first) and moves the voices on.
    void Mix(float* out, int frames);
    // Moves the voices on without producing sound (no device).
    void Advance(int frames);
    // The gain a voice gets now (tests, diagnostics).
    float GainOf(int voice) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0; // frames into the clip
    };
    float Gain(const Voice& v) const;
    bool Step(Voice& v, float* out, int frames);

    mutable std::mutex mutex_;
    std::map<int, Voice> voices_;
    int nextId_ = 1;
    bool listenerEnabled_ = true;
    float listenerVolume_ = 1;
    Vec3 listenerPosition_;
};

} // namespace engine
