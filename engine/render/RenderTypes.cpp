/*
 * Ties rendering to the data layer: components and enumerations are registered under names, and
 * each resource type gets a loader for its file ending. The two helpers fit cube map and model
 * loading to the loader's one-argument form, turning an error text into a log entry and a failed
 * load into null. RegisterRenderTypes does all the registering in its first call.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MenuAntiAliasing.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleBudget.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Png.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/SceneTheme.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"

namespace engine {

namespace {
std::shared_ptr<Cubemap> LoadCubemap(const std::string& path) {
    std::string error;
    auto img = LoadImageFile(path, &error);
    if (!img) {
        Log::Error(error);
        return nullptr;
    }
    auto cube = Cubemap::FromStrip(img->width, img->height, img->rgba);
    // FromStrip is handed only sizes and pixels, so the path joins the message here. A 768 x 128
    // picture has the right shape: six faces of 128 x 128.
    if (!cube) Log::Errorf("{}: a cube map must be a strip of six square faces (width = 6 x height)", path);
    return cube;
}

std::shared_ptr<Model> LoadModel(const std::string& path) {
    std::string error;
    auto m = Model::LoadFile(path, &error);
    if (!m) Log::Error(error);
    return m;
}
} // namespace

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // The numbers are the enumerators' values, while the names may differ from the C++ ones:
    // "Skybox" is ClearMode::Sky and "Depth" is DepthOnly. Reordering an enumeration without
    // changing its pairs here would make a name select another value.
    RegisterEnum<ClearMode>({{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    RegisterEnum<ShadowMode>({{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    RegisterEnum<LightType>({{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<Camera>("Camera");
    RegisterType<Light>("Light");
    RegisterType<RadialBlur>("RadialBlur");
    RegisterType<SceneTheme>("SceneTheme");
    RegisterType<MenuAntiAliasing>("MenuAntiAliasing");
    RegisterEnum<ParticleBlend>({{"Alpha", 0}, {"Additive", 1}});
    RegisterEnum<ParticleShape>({{"Puff", 0}, {"Glow", 1}});
    RegisterType<ParticleEmitter>("ParticleEmitter");
    RegisterType<ParticleBudget>("ParticleBudget");
    RegisterType<ParticleBurst>("ParticleBurst");
    Resources::AddSearchFolder("textures");
    Resources::AddSearchFolder("models");
    // One file kind per resource type: pictures by name are PNG files (a later loader would replace it).
    Resources::RegisterLoader<Texture2D>(".png", LoadTextureFile);
    Resources::RegisterLoader<Cubemap>(".cubemap.png", LoadCubemap);
    Resources::RegisterLoader<Material>(".mat", [](const std::string& p) { return Material::LoadFile(p); });
    // Models are named with their file's extension: {"resource": "car-sprinter.glb"}.
    Resources::RegisterLoader<Model>("", LoadModel);
}

} // namespace engine
