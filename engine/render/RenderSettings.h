#pragma once
// Scene-wide look: environment reflections (none, or a custom cube map), ambient light, sky colours,
// distance fog, the exposure of the filmic tone curve, and whether the scene is anti-aliased at
// every quality level.
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Cubemap;

enum class ReflectionMode { Skybox = 0, Custom = 1 };

struct RenderSettings {
    static ReflectionMode defaultReflectionMode;
    // Used when the mode is Custom; null means no reflections.
    static std::shared_ptr<Cubemap> customReflection;
    static Color ambientLight;
    static Color skyTop, skyHorizon, skyGround;
    static bool fog;
    static Color fogColor;
    static float fogStartDistance, fogEndDistance;
    static float exposure;
    static float cloudCover;
    static Color cloudColor;
    // A scene light to draw (a menu: no terrain, few triangles) is anti-aliased at Low too; set
    // while a MenuAntiAliasing component is in the scene.
    static bool antiAliasAtEveryQuality;
    static void Reset();
    // Sky, clouds, ambient light, fog and exposure back to their defaults; reflections stay.
    static void ResetAtmosphere();
};

} // namespace engine
