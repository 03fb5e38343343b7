/*
 * Keeps the scene-wide look in process-wide statics that start at, and go back to, the values of a
 * fresh FrameSettings, so that the default numbers stand in one place.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

ReflectionMode RenderSettings::defaultReflectionMode = ReflectionMode::Skybox;
std::shared_ptr<Cubemap> RenderSettings::customReflection;
Color RenderSettings::ambientLight = FrameSettings{}.ambient;
Color RenderSettings::skyTop = FrameSettings{}.skyTop;
Color RenderSettings::skyHorizon = FrameSettings{}.skyHorizon;
Color RenderSettings::skyGround = FrameSettings{}.skyGround;
bool RenderSettings::fog = FrameSettings{}.fog;
Color RenderSettings::fogColor = FrameSettings{}.fogColor;
float RenderSettings::fogStartDistance = FrameSettings{}.fogStart;
float RenderSettings::fogEndDistance = FrameSettings{}.fogEnd;
float RenderSettings::exposure = FrameSettings{}.exposure;
float RenderSettings::cloudCover = FrameSettings{}.cloudCover;
Color RenderSettings::cloudColor = FrameSettings{}.cloudColor;
bool RenderSettings::antiAliasAtEveryQuality = false;

void RenderSettings::Reset() {
    defaultReflectionMode = ReflectionMode::Skybox;
    // Gives up this share of the cube map only; it lives on while another holder has one.
    customReflection.reset();
    antiAliasAtEveryQuality = false;
    ResetAtmosphere();
}

// A new atmosphere field has to be put back here as well as initialised above, or one scene's
// value carries over into the next.
void RenderSettings::ResetAtmosphere() {
    FrameSettings d;
    ambientLight = d.ambient;
    skyTop = d.skyTop;
    skyHorizon = d.skyHorizon;
    skyGround = d.skyGround;
    fog = d.fog;
    fogColor = d.fogColor;
    fogStartDistance = d.fogStart;
    fogEndDistance = d.fogEnd;
    exposure = d.exposure;
    cloudCover = d.cloudCover;
    cloudColor = d.cloudColor;
}

} // namespace engine
