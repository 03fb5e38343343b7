#pragma once
// The engine's audio: the one mixer every source plays through, and one-shot sounds at a point.
#include "engine/audio/Mixer.h"

#include <memory>

namespace engine {

class Audio {
public:
    static Mixer& mixer();
    // Plays the clip once at a world position (fading with distance from the listener).
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vec3& position, float volume = 1);
    // Applies the listener (enabled or not, global volume, position) to the mixer.
    static void SyncListener();
};

} // namespace engine
