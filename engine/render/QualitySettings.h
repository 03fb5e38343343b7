#pragma once
// Quality levels: 0 "Low", 1 "Medium", 2 "High". They differ in shadow-map resolution and filtering,
// texture filtering (one mip level or a blend of two), shadow distance, anti-aliasing and whether
// environment reflections are drawn. Scenes that are light to draw (the menus: no terrain, few
// triangles) are anti-aliased at every level (RenderSettings::antiAliasAtEveryQuality). Apart from
// the level, effects can be dropped one by one (the frame watchdog does so on a slow device).
#include "engine/render/RenderDevice.h"

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    // What a slow device may go without once at Low (whose level draws no reflections), in the
    // order the frame watchdog drops it: the camera's post effects (radial blur) and the speed
    // lines, the particles, the sun's shadows.
    enum class Effect { PostEffects, Particles, Shadows };
    static constexpr Effect kEffects[] = {Effect::PostEffects, Effect::Particles, Effect::Shadows};
    // Multisampling of the scenes anti-aliased at every level (edge smoothing where it is costly).
    static constexpr int kLightSceneSamples = 4;

    static int GetQualityLevel();
    // Levels outside 0..2 are clamped to the nearest level.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static std::vector<std::string> names();
    static int levelCount() { return 3; }
    // What the current level asks of a frame (before the render settings add theirs).
    static FrameSettings Current();
    // The share of the output's width and height the 3D view is drawn at (0.5 to 1).
    static float renderScale();
    static void SetRenderScale(float scale);
    // Whether an effect is kept (none is dropped until DropEffect).
    static bool effectOn(Effect e);
    static void DropEffect(Effect e);
    static void RestoreEffects();
    // "post effects", "particles", "shadows".
    static const char* EffectName(Effect e);
};

} // namespace engine
