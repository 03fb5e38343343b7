/*
 * Makes the audio components and WAV clips known to the type and resource registries; the loader
 * lambda wraps AudioClip::LoadWavFile and runs for each load rather than at registration.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"

#include <filesystem>

namespace engine {

void RegisterAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<AudioSource>("AudioSource");
    RegisterType<AudioListener>("AudioListener");
    Resources::AddSearchFolder("audio");
    Resources::RegisterLoader<AudioClip>(".wav", [](const std::string& path) -> std::shared_ptr<AudioClip> {
        std::string error;
        auto clip = AudioClip::LoadWavFile(path, &error);
        if (!clip) {
            Log::Error(error);
            return nullptr;
        }
        // FromWav leaves the name empty, so it is taken from the file: "audio/hit.wav" gives
        // "hit".
        clip->name = std::filesystem::path(path).stem().string();
        return clip;
    });
}

} // namespace engine
