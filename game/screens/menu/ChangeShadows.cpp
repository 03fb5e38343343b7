#include "game/screens/menu/ChangeShadows.h"

#include "engine/core/Log.h"
#include "game/common/StoredKeys.h"
#include "game/screens/menu/SceneLook.h"

namespace game {

void ChangeShadows::Start() {
    int quality = ReadPref(keys::Quality);
    if (quality == 0 || quality == 2) {
        cube_Map = LoadBridgeCubemap();
        ApplyReflections(quality, cube_Map);
    }
    if (ReadPref(keys::ShadowToggle) == 1)
        ShadowChangeOn();
    else
        ShadowChangeOff();
}

// Looks only for "Directional light"; a scene whose sun is named otherwise keeps its own shadows.
void ChangeShadows::ShadowChangeOn() {
    if (engine::Light* sun = FindLowerCaseDirectionalLight())
        sun->shadows = engine::LightShadows::Soft;
    else
        engine::Log::Info("Directional ");
    WritePref(keys::ShadowToggle, 1);
}

void ChangeShadows::ShadowChangeOff() {
    if (engine::Light* sun = FindDirectionalLight()) sun->shadows = engine::LightShadows::None;
    WritePref(keys::ShadowToggle, 0);
}

} // namespace game
