#pragma once
// Plays a clip: once or looped, with volume, pitch and mute; also fires one-shots of other clips
// through the same volume and mute. Stops when disabled or destroyed.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/EnabledList.h"

#include <vector>

namespace engine {

struct VoiceParams;

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    ResourceRef<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
    bool isPlaying() const;
    float time() const;
    // Sets the clip from code.
    void SetClip(std::shared_ptr<AudioClip> c);

    // Pushes the current volume, pitch, mute, loop and position to the mixer (once per frame).
    void Sync();
    static const std::vector<AudioSource*>& All() { return list().items(); }
    static void Register(TypeBuilder<AudioSource>& t);

private:
    static EnabledList<AudioSource>& list();
    VoiceParams Params(float scale) const;
    int voice_ = 0;
    struct Shot {
        int voice;
        float scale;
    };
    std::vector<Shot> shots_;
};

} // namespace engine
