#pragma once
// Scene-wide look: environment reflections (none, or a custom cube map), ambient light, sky colours,
// distance fog and the exposure of the filmic tone curve.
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
    static void Reset();
    // Sky, clouds, ambient light, fog and exposure back to their defaults; reflections stay.
    static void ResetAtmosphere();
};

} // namespace engine
