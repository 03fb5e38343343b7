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

void RenderSettings::Reset() {
    FrameSettings d;
    defaultReflectionMode = ReflectionMode::Skybox;
    customReflection.reset();
    ambientLight = d.ambient;
    skyTop = d.skyTop;
    skyHorizon = d.skyHorizon;
    skyGround = d.skyGround;
}

} // namespace engine
