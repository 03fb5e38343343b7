#include "game/screens/menu/ChangeShadows.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/common/Constant.h"
#include "game/screens/menu/SceneLook.h"

namespace game {

using engine::PlayerPrefs;

void ChangeShadows::Start() {
    int quality = PlayerPrefs::GetInt(Constant::Quality, 0);
    if (quality == 0 || quality == 2) {
        cube_Map = LoadBridgeCubemap();
        ApplyReflections(quality, cube_Map);
    }
    if (PlayerPrefs::GetInt("ShadowToggle", 1) == 1)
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
    PlayerPrefs::SetInt("ShadowToggle", 1);
}

void ChangeShadows::ShadowChangeOff() {
    if (engine::Light* sun = FindDirectionalLight()) sun->shadows = engine::LightShadows::None;
    PlayerPrefs::SetInt("ShadowToggle", 0);
}

} // namespace game
