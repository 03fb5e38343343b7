/*
 * Applies a level's look in two steps. Awake writes sky, clouds, ambient light, fog and exposure
 * into the static RenderSettings; Start then changes other objects, the sun and the ground's
 * material. OnDestroy puts the render settings back to their defaults.
 */
#include "engine/render/SceneTheme.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

// The settings are global, so with several themes the last one to wake wins.
void SceneTheme::Awake() {
    RenderSettings::skyTop = skyTop;
    RenderSettings::skyHorizon = skyHorizon;
    RenderSettings::skyGround = skyGround;
    RenderSettings::cloudCover = std::clamp(cloudCover, 0.0f, 1.0f);
    RenderSettings::cloudColor = cloudColor;
    RenderSettings::ambientLight = ambient;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStart;
    // Keeps the fog range at least 1 long: start 120 with end 100 becomes 120 to 121.
    RenderSettings::fogEndDistance = std::max(fogEnd, fogStart + 1);
    RenderSettings::exposure = std::max(exposure, 0.0f);
}

void SceneTheme::Start() {
    if (lightSun) {
        if (Light* sun = Light::Sun()) {
            sun->color = sunColor;
            sun->intensity = sunIntensity;
            sun->transform().SetEulerAngles(sunAngles);
        }
    }
    DressGround();
}

// No ground name or no picture means nothing to do. A name that leads to no renderer is logged,
// and nothing is changed.
void SceneTheme::DressGround() {
    if (ground.empty() || !groundTexture) return;
    Object* o = Find(ground);
    MeshRenderer* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
    if (!r) {
        Log::Errorf("SceneTheme on \"{}\": no renderer on the ground \"{}\"", object().Path(), ground);
        return;
    }
    Material& m = r->material();
    m.texture = groundTexture.asset;
    m.color = groundTint;
    // The ground is a box stretched over the level: repeat the picture by its size.
    Vec3 size = o->transform().lossyScale();
    // The lower limit prevents a division by zero. With a tile of 6, a 60 x 30 ground gets tiling
    // 10 x 5; a 3 wide side would get 0.5 and is raised to 1.
    float tile = std::max(groundTileSize, 0.1f);
    m.tiling = {std::max(size.x / tile, 1.0f), std::max(size.z / tile, 1.0f)};
    if (groundDetail) {
        m.detailTexture = groundDetail.asset;
        // With a factor that isn't whole, the detail and base repeats line up only every tenth
        // base tile, which hides the pattern.
        m.detailTiling = m.tiling * 7.3f;
    }
}

// Must run before the next theme's Awake, or it would wipe that theme's values. The sun and the
// ground keep what Start gave them.
void SceneTheme::OnDestroy() {
    RenderSettings::ResetAtmosphere();
}

void SceneTheme::Register(TypeBuilder<SceneTheme>& t) {
    t.field("skyTop", &SceneTheme::skyTop)
        .field("skyHorizon", &SceneTheme::skyHorizon)
        .field("skyGround", &SceneTheme::skyGround)
        .field("cloudCover", &SceneTheme::cloudCover)
        .field("cloudColor", &SceneTheme::cloudColor)
        .field("ambient", &SceneTheme::ambient)
        .field("fog", &SceneTheme::fog)
        .field("fogColor", &SceneTheme::fogColor)
        .field("fogStart", &SceneTheme::fogStart)
        .field("fogEnd", &SceneTheme::fogEnd)
        .field("exposure", &SceneTheme::exposure)
        .field("lightSun", &SceneTheme::lightSun)
        .field("sunColor", &SceneTheme::sunColor)
        .field("sunIntensity", &SceneTheme::sunIntensity)
        .field("sunAngles", &SceneTheme::sunAngles)
        .field("ground", &SceneTheme::ground)
        .field("groundTexture", &SceneTheme::groundTexture)
        .field("groundTint", &SceneTheme::groundTint)
        .field("groundTileSize", &SceneTheme::groundTileSize)
        .field("groundDetail", &SceneTheme::groundDetail);
}

} // namespace engine
