/*
 * Finds the scene's sun by object name and points the global render settings at the reflections
 * for a quality value. The caller loads the cubemap with LoadBridgeCubemap and hands it to
 * ApplyReflections.
 */
#include "game/screens/menu/SceneLook.h"

#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace game {

namespace {
engine::Light* LightOn(const char* name) {
    engine::Object* o = engine::Find(name);
    return o ? o->GetComponent<engine::Light>() : nullptr;
}
} // namespace

engine::Light* FindLowerCaseDirectionalLight() {
    return LightOn("Directional light");
}

engine::Light* FindDirectionalLight() {
    // The fallback depends on the object, not on its light: an object with the first name ends the
    // search even if it carries no light.
    if (engine::Object* o = engine::Find("Directional light")) return o->GetComponent<engine::Light>();
    return LightOn("Directional Light");
}

std::shared_ptr<engine::Cubemap> LoadBridgeCubemap() {
    return engine::Resources::Load<engine::Cubemap>("Bridge cubemap");
}

bool ApplyReflections(int quality, const std::shared_ptr<engine::Cubemap>& cube) {
    // Quality 1, for example, returns here and leaves the reflections of the previous choice in
    // place.
    if (quality != 0 && quality != 2) return false;
    engine::RenderSettings::defaultReflectionMode = engine::ReflectionMode::Custom;
    // The mode is Custom in both cases; at quality 0 the cube passed in is ignored and the texture
    // is cleared.
    engine::RenderSettings::customReflection = quality == 2 ? cube : nullptr;
    return true;
}

} // namespace game
