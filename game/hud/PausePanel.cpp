/*
 * Gives the pause buttons their effect: each one plays a click, puts the time scale back to 1, and
 * then hides the panel or loads a scene. Opening the panel also sets the listener volume, once per
 * component.
 */
#include "game/hud/PausePanel.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"

namespace game {

namespace {

// "click4" once at full volume at the main camera.
void PlayClickAtCamera() {
    auto clip = engine::Resources::Load<engine::AudioClip>("click4");
    engine::Object* camera = engine::FindWithTag(tags::MainCamera);
    // Without the clip or a tagged camera the click is skipped and the button still does its work.
    if (clip && camera) engine::Audio::PlayClipAtPoint(clip, camera->transform().position(), 1.0f);
}

} // namespace

void PausePanel::OnEnable() {
    // Later openings leave the volume as it then is.
    if (soundApplied_) return;
    soundApplied_ = true;
    // Any stored value other than exactly 1 mutes the listener.
    engine::AudioListener::volume = ReadPref(keys::Sound) == 1 ? 1.0f : 0.0f;
}

void PausePanel::Resume() {
    PlayClickAtCamera();
    engine::Time::SetTimeScale(1);
    object().SetActive(false);
}

void PausePanel::Restart() {
    PlayClickAtCamera();
    engine::Time::SetTimeScale(1);
    engine::Engine& e = engine::Engine::Current();
    e.LoadScene(e.activeScene().buildIndex());
    WritePref(keys::LevelRestarted, ReadPref(keys::LevelRestarted) + 1.0f);
}

void PausePanel::Home() {
    PlayClickAtCamera();
    engine::Time::SetTimeScale(1);
    engine::Engine::Current().LoadScene("Main Menu");
}

} // namespace game
