/*
 * Applies and stores the sound, shadow and quality choices and keeps the matching button pairs in
 * step. Button handlers write the preference and change the engine state, while OnEnable rebuilds
 * the same state from the store. Shadows go through one shared setter and quality through
 * ApplyQuality, on a press as well as on enable; sound has separate code for the two cases.
 */
#include "game/screens/menu/SettingPanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/car/sounds/ClickSound.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "game/screens/menu/MenuAudio.h"
#include "game/screens/menu/SceneLook.h"

namespace game {

void SettingPanel::Register(engine::TypeBuilder<SettingPanel>& t) {
    t.field("soundON", &SettingPanel::soundON)
        .field("soundOFF", &SettingPanel::soundOFF)
        .field("lowSetting", &SettingPanel::lowSetting)
        .field("highSetting", &SettingPanel::highSetting)
        .field("shadowOn", &SettingPanel::shadowOn)
        .field("shadowOff", &SettingPanel::shadowOff)
        .field("onImage_", &SettingPanel::onImage_)
        .field("offImage_", &SettingPanel::offImage_)
        .op("Sound", &SettingPanel::Sound)
        .op("ShadowChangeOn", &SettingPanel::ShadowChangeOn)
        .op("ShadowChangeOff", &SettingPanel::ShadowChangeOff)
        .op("qualiySetting_", &SettingPanel::qualiySetting_);
}

namespace {
// An unset button, or one whose object has no Image, is skipped.
void ShowLook(const engine::Ref<engine::Button>& button, const engine::ResourceRef<engine::Sprite>& look) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(look.asset);
}

// Does nothing when no object carries the camera tag or that object has no listener.
void SetMainListener(bool on) {
    if (engine::Object* camera = engine::FindWithTag(tags::MainCamera))
        if (auto* listener = camera->GetComponent<engine::AudioListener>()) listener->SetEnabled(on);
}
} // namespace

// The order of the arguments carries the meaning: the first button gets the chosen look, the
// second the other one.
void SettingPanel::ShowPair(const engine::Ref<engine::Button>& chosen,
                            const engine::Ref<engine::Button>& other) {
    ShowLook(chosen, onImage_);
    ShowLook(other, offImage_);
}

void SettingPanel::OnEnable() {
    // Any stored value but 1 counts as off. Going through the handler also writes the preference
    // again, so a stray value becomes 0 once a sun is found.
    if (ReadPref(keys::ShadowToggle) == 1)
        ShadowChangeOn();
    else
        ShadowChangeOff();
    if (SoundOn()) {
        ShowPair(soundON, soundOFF);
        engine::AudioListener::volume = 1.0f;
    } else {
        engine::AudioListener::volume = 0.0f;
        if (soundOFF) soundOFF->object().SetActive(true);
        ShowPair(soundOFF, soundON);
    }
    ApplyQuality();
}

void SettingPanel::Sound(bool on) {
    // Played before the volume changes, so the click starts under the old setting.
    PlayClickAtCamera();
    if (on) {
        WritePref(keys::Sound, 0);
        // The camera's listener component is switched together with the global volume; OnEnable
        // sets the volume alone.
        SetMainListener(false);
        ShowPair(soundOFF, soundON);
        engine::AudioListener::volume = 0.0f;
    } else {
        ShowPair(soundON, soundOFF);
        WritePref(keys::Sound, 1);
        SetMainListener(true);
        engine::AudioListener::volume = 1.0f;
    }
}

void SettingPanel::ShadowChangeOn() {
    SetShadows(true);
}

void SettingPanel::ShadowChangeOff() {
    SetShadows(false);
}

// Without a sun under either name nothing is applied or stored.
void SettingPanel::SetShadows(bool on) {
    PlayClickAtCamera();
    engine::Light* sun = FindDirectionalLight();
    // The buttons keep their old look as well, since the pair is only redrawn after the light has
    // changed.
    if (!sun) return;
    sun->shadows = on ? engine::LightShadows::Soft : engine::LightShadows::None;
    WritePref(keys::ShadowToggle, on ? 1 : 0);
    if (on)
        ShowPair(shadowOn, shadowOff);
    else
        ShowPair(shadowOff, shadowOn);
}

void SettingPanel::qualiySetting_(int index) {
    PlayClickAtCamera();
    // Must come before ApplyQuality, which takes no argument and reads the level back from the
    // store.
    WritePref(keys::Quality, index);
    ApplyQuality();
}

void SettingPanel::ApplyQuality() {
    int quality = ReadPref(keys::Quality);
    // Only 0 and 2 have a button and a reflection setup. Example: 2 installs the cubemap and marks
    // highSetting as chosen, while 1 leaves reflections and buttons as they were.
    if (quality == 0 || quality == 2) {
        // Kept in a member, so the panel shares ownership of the cubemap.
        cube_Map = LoadBridgeCubemap();
        ApplyReflections(quality, cube_Map);
        if (quality == 0)
            ShowPair(lowSetting, highSetting);
        else
            ShowPair(highSetting, lowSetting);
    }
    // Runs for whatever value is stored, including those the branch above passes over.
    engine::QualitySettings::SetQualityLevel(quality, true);
}

} // namespace game
