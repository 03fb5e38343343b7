/*
 * Turns the scene into draw lists, camera by camera, and hands them to the render device. Render
 * runs the frame: it sorts the cameras, lets RenderCamera collect and draw each one, then runs the
 * overlays. CollectItems gathers from the mesh renderers, the static batches and the registered
 * draw sources, in that order. The lists are members filled anew for the next camera, and their
 * items point at meshes and pictures without owning them.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
RenderSystem* current = nullptr;

// Made on first use and shared by all render systems, so a source can be added before a system
// exists.
std::vector<std::pair<const void*, RenderSystem::DrawSource>>& DrawSources() {
    static std::vector<std::pair<const void*, RenderSystem::DrawSource>> sources;
    return sources;
}

DrawItem MakeItem(const Mesh* mesh, const Mat4& world, const Material& mat, const Color& tint,
                  const MeshRenderer& r) {
    DrawItem item;
    item.mesh = mesh;
    item.model = world;
    item.color = {mat.color.r * tint.r, mat.color.g * tint.g, mat.color.b * tint.b, mat.color.a * tint.a};
    item.texture = mat.texture.get();
    item.tiling = mat.tiling;
    item.detail = mat.detailTexture.get();
    item.detailTiling = mat.detailTiling;
    item.normalMap = mat.normalMap.get();
    // Glow adds the tinted colour to the emission, so item.color has to be set first: emission
    // 0.1, colour 0.5 and glow 2 give 1.1.
    item.emission = {mat.emission.r + item.color.r * mat.glow, mat.emission.g + item.color.g * mat.glow,
                     mat.emission.b + item.color.b * mat.glow, 1};
    item.smoothness = mat.smoothness;
    item.castShadows = r.castShadows;
    item.receiveShadows = r.receiveShadows;
    return item;
}

// A renderer's parts: its mesh, or the model's parts in its node.
void RendererParts(const MeshRenderer& r, std::vector<DrawItem>& parts) {
    parts.clear();
    const Transform& rt = r.transform();
    Mat4 world = Mat4::TRS(rt.position(), rt.rotation(), rt.lossyScale());
    const Material& mat = r.sharedMaterial();
    auto add = [&](const Mesh* mesh, const Mat4& at, const Material& m, const Color& tint) {
        // Parts without triangles drop out here, which lets the code after this dereference the
        // mesh untested.
        if (mesh && !mesh->indices.empty()) parts.push_back(MakeItem(mesh, at, m, tint, r));
    };
    // Model parts keep their own materials; the renderer's material gives only its colour, as a
    // tint. A part's local matrix applies first, then the renderer's world matrix.
    if (r.model) {
        for (auto& part : r.model->parts)
            if (r.node.empty() || part.InNode(r.node))
                add(part.mesh.get(), world * part.local, *part.material, mat.color);
    } else {
        add(r.resolvedMesh(), world, mat, Color::White());
    }
}
} // namespace

FrameSettings CurrentFrameSettings() {
    // The quality level comes first, then the render settings overwrite their share. In Skybox
    // mode the reflection stays as the level gave it.
    FrameSettings s = QualitySettings::Current();
    if (RenderSettings::defaultReflectionMode == ReflectionMode::Custom)
        s.reflection = RenderSettings::customReflection.get();
    s.ambient = RenderSettings::ambientLight;
    s.skyTop = RenderSettings::skyTop;
    s.skyHorizon = RenderSettings::skyHorizon;
    s.skyGround = RenderSettings::skyGround;
    s.fog = RenderSettings::fog;
    s.fogColor = RenderSettings::fogColor;
    s.fogStart = RenderSettings::fogStartDistance;
    s.fogEnd = RenderSettings::fogEndDistance;
    s.exposure = RenderSettings::exposure;
    s.cloudCover = RenderSettings::cloudCover;
    s.cloudColor = RenderSettings::cloudColor;
    return s;
}

LightInfo CurrentLight() {
    LightInfo info;
    Light* sun = Light::Sun();
    if (!sun) return info;
    info.present = true;
    info.direction = sun->transform().forward().Normalized();
    info.color = sun->color;
    info.intensity = sun->intensity;
    info.shadows = sun->shadows;
    info.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    return info;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {
    current = this;
    SetCurrentRenderDevice(device_.get());
}

RenderSystem::~RenderSystem() {
    // Only the registered system clears the pointers, so destroying an older one leaves its
    // successor in place.
    if (current == this) current = nullptr;
    if (CurrentRenderDevice() == device_.get()) SetCurrentRenderDevice(nullptr);
}

RenderSystem* RenderSystem::Current() {
    return current;
}

namespace {

void CollectView(Camera& camera, ViewInfo& view) {
    Transform& t = camera.transform();
    int fullW = camera.targetTexture ? camera.targetTexture->width() : Screen::width();
    int fullH = camera.targetTexture ? camera.targetTexture->height() : Screen::height();
    // The fractions of the rectangle are cut to whole pixels: 0.5 of 1281 gives 640.
    view.x = int(camera.rect[0] * float(fullW));
    view.y = int(camera.rect[1] * float(fullH));
    view.width = camera.pixelWidth();
    view.height = camera.pixelHeight();
    view.position = t.position();
    view.forward = t.forward();
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix();
    view.nearClip = camera.nearClipPlane;
    view.farClip = camera.farClipPlane;
    view.fovY = camera.fieldOfView;
    view.aspect = camera.aspect();
    view.clear = camera.clearFlags;
    view.background = camera.backgroundColor;
    view.target = camera.targetTexture.get();
    if (auto* blur = camera.GetComponent<RadialBlur>(); blur && blur->isActiveAndEnabled()) {
        view.radialBlur = std::clamp(blur->intensity, 0.0f, 1.0f);
        view.blurCentre = blur->center;
    }
}

void CollectItems(const ViewInfo& view, std::vector<DrawItem>& items, StaticBatches* statics) {
    Frustum frustum = Frustum::FromMatrix(view.projection * view.view);
    items.clear();
    std::vector<DrawItem> parts;
    for (MeshRenderer* r : MeshRenderer::All()) {
        RendererParts(*r, parts);
        // Offered before culling, whether this camera sees it or not: Finish takes a batch member
        // that was not offered for gone and breaks the batches.
        if (statics) statics->Offer(r, parts);
        for (const DrawItem& item : parts) {
            Vec3 centre, extents;
            WorldBounds(*item.mesh, item.model, centre, extents);
            if (frustum.Intersects(centre, extents)) items.push_back(item);
        }
    }
    if (statics) statics->Finish(frustum, items);
    // At height 720 and a 60 degree field of view the scale is 720 / (2 x 0.577), about 624 pixels
    // for a metre one metre away.
    RenderSystem::SourceView sourceView{frustum, view.position,
                                        float(view.height) / (2 * std::tan(view.fovY * kDeg2Rad * 0.5f)),
                                        QualitySettings::Current().detailErrorPixels};
    // A source must not add or remove sources while it runs, since that changes the list being
    // walked.
    for (auto& [owner, source] : DrawSources())
        source(sourceView, items);
}

} // namespace

void RenderSystem::Collect(Camera& camera, ViewInfo& view, std::vector<DrawItem>& items) const {
    CollectView(camera, view);
    CollectItems(view, items, &statics_);
}

void RenderSystem::AddDrawSource(const void* owner, DrawSource source) {
    // Removing first keeps one source per owner; adding again moves it to the end.
    RemoveDrawSource(owner);
    DrawSources().emplace_back(owner, std::move(source));
}

void RenderSystem::RemoveDrawSource(const void* owner) {
    std::erase_if(DrawSources(), [owner](const auto& s) { return s.first == owner; });
}

void RenderSystem::RenderCamera(Camera& camera) {
    ViewInfo view;
    if (!countDraws && !device_->drawsPixels()) {
        // Nothing reads what would be drawn: the view alone (its clear fills a render target).
        items_.clear();
        CollectView(camera, view);
        device_->DrawView(view, items_, LightInfo{}, FrameSettings{});
        return;
    }
    Collect(camera, view, items_);
    // Needs the eye position that Collect has just put into the view.
    ParticleSystem::Collect(view.position, particles_);
    view.particles = &particles_;
    device_->DrawView(view, items_, CurrentLight(), CurrentFrameSettings());
}

void RenderSystem::SceneUnloading(Scene&) {
    // Batches know renderers by address and their items point at meshes, so nothing learnt may
    // outlive the scene.
    statics_.Reset();
}
void RenderSystem::SceneActivated(Scene&) {
    statics_.Reset();
}

void RenderSystem::Render() {
    device_->BeginFrame(Screen::width(), Screen::height());
    // Comes before the cameras, since it may build or drop the batches they draw with.
    statics_.NextFrame();
    cameras_ = Camera::allCameras();
    // Cameras drawing into textures first, then the screen cameras; each group by depth.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) {
        // A screen camera that shows a texture then gets this frame's picture. A texture camera at
        // depth 5 goes before a screen camera at depth 0; equal depths keep their order.
        bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    for (Camera* c : cameras_)
        RenderCamera(*c);
    for (auto& overlay : overlays_)
        overlay(*device_, Screen::width(), Screen::height());
    if (onFrameDrawn) onFrameDrawn(*device_);
    device_->EndFrame();
    if (present) present();
}

} // namespace engine
