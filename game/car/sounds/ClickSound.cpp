/*
 * Plays the click where the camera is; the camera is required, but a clip that does not load is
 * just skipped, and the handler goes on.
 */
#include "game/car/sounds/ClickSound.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "game/common/Tags.h"

namespace game {

void PlayClickAtCamera() {
    engine::Object* cam = engine::Require(engine::FindWithTag(tags::MainCamera), "the main camera");
    auto clip = engine::Resources::Load<engine::AudioClip>("click4");
    if (clip) engine::Audio::PlayClipAtPoint(clip, cam->transform().position(), 1.0f);
}

} // namespace game
