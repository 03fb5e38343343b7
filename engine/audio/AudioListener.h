#pragma once
// The ears of the scene, usually on the main camera. Sounds are heard only while an enabled listener
// exists; `volume` is the global listener volume (0..1), which outlives scene changes.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/EnabledList.h"

namespace engine {

class AudioListener : public Component {
public:
    ~AudioListener() override;
    static float volume;
    static bool pause;

    void OnEnable() override;
    void OnDisable() override;
    // The first enabled listener, or null.
    static AudioListener* Active();

    static void Register(TypeBuilder<AudioListener>&) {}

private:
    static EnabledList<AudioListener>& list();
};

} // namespace engine
