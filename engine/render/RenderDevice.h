#pragma once
// The narrow interface between the renderer and the machine. The render system turns the scene into
// draw lists every frame and hands them to a device: the OpenGL one draws them, the null one drops
// them (headless runs and tests).
#include "engine/core/Math.h"
#include "engine/render/Matrix.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class Texture2D;
class RenderTexture;
class Cubemap;

enum class ShadowMode { None = 0, Hard = 1, Soft = 2 };

// The ground of a terrain chunk: up to four layer pictures blended by the weights of a splat
// picture (red, green, blue, alpha for layers 0 to 3) read at the mesh's UVs; each layer repeats
// every tileSize metres of world x and z, tinted by its colour.
struct TerrainLook {
    const Texture2D* splat = nullptr;
    int layerCount = 0;
    const Texture2D* layers[4] = {};
    Color tints[4] = {Color::White(), Color::White(), Color::White(), Color::White()};
    float tileSizes[4] = {8, 8, 8, 8};
    bool sideProjected[4] = {}; // layers of the slopes, pictured from the side on steep faces
};
enum class ClearMode { Sky, SolidColor, DepthOnly, Nothing };

struct DrawItem {
    const Mesh* mesh = nullptr;
    Mat4 model;
    Color color;
    const Texture2D* texture = nullptr;
    Vec2 tiling{1, 1};
    const Texture2D* detail = nullptr;
    Vec2 detailTiling{8, 8};
    const Texture2D* normalMap = nullptr;
    Color emission = Color::Black();
    float smoothness = 0.5f;
    bool castShadows = true;
    bool receiveShadows = true;
    const TerrainLook* terrain = nullptr; // set: drawn with the terrain's blended layers
};

struct LightInfo {
    bool present = false;
    Vec3 direction{0, -1, 0}; // the way the light travels
    Color color = Color::White();
    float intensity = 1;
    ShadowMode shadows = ShadowMode::None;
    float shadowStrength = 1;
};

// What the current quality level and the render settings ask of a frame.
struct FrameSettings {
    int shadowMapSize = 1024;
    int shadowTaps = 1; // soft shadows: 1 or 4 filtered reads of the shadow map a pixel
    float shadowDistance = 40;
    // Multisampled anti-aliasing; where multisampling is costly (software rasterisers) the device
    // smooths the edges in the final copy instead.
    int msaaSamples = 0;
    bool edgeSmoothing = false; // the final copy blends colour across high-contrast edges
    // Effects a slow device may drop (the frame watchdog): the sun's shadows, the particles, and the
    // camera filters (the radial blur).
    bool shadows = true;
    bool particles = true;
    bool postEffects = true;
    bool trilinear = true; // material pictures blend two mip levels (else the nearest one alone)
    // The least work a pixel: light worked out per vertex, no normal maps, fewer layers of cloud.
    bool cheapShading = false;
    // How far on screen (pixels) the ground's coarser levels of detail may stray from its full shape.
    float detailErrorPixels = 1.5f;
    bool reflections = false;
    const Cubemap* reflection = nullptr;
    Color ambient{0.35f, 0.38f, 0.45f, 1};
    Color skyTop{0.25f, 0.45f, 0.85f, 1};
    Color skyHorizon{0.75f, 0.85f, 0.95f, 1};
    Color skyGround{0.35f, 0.33f, 0.30f, 1};
    float cloudCover = 0; // share of the sky under clouds
    Color cloudColor = Color::White();
    // Distance fog from fogStart (clear) to fogEnd (fully fog-coloured).
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogStart = 120, fogEnd = 600;
    // Light scale before the filmic curve.
    float exposure = 1;
    // The 3D view is drawn at this share of its width and height, then stretched over its rectangle.
    float renderScale = 1;
};

// Camera-facing quads of the particle emitters, one instanced draw per batch (emitters sharing a
// blend mode and a shape share a batch). Colours are authored in sRGB and may exceed 1 (glows).
enum class ParticleBlend { Alpha = 0, Additive = 1 };
enum class ParticleShape { Puff = 0, Glow = 1 };

struct ParticleInstance {
    Vec3 position;  // world
    float size = 1; // metres across
    Color color;
    Vec3 stretch;       // world: the quad runs this far along it (sparks); zero keeps it square
    float rotation = 0; // radians in the view plane
};

struct ParticleBatch {
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleShape shape = ParticleShape::Puff;
    std::vector<ParticleInstance> instances; // see-through ones far to near
};

struct ViewInfo {
    Mat4 view, projection;
    Vec3 position;
    Vec3 forward{0, 0, 1};
    float nearClip = 0.3f, farClip = 1000;
    float fovY = 60, aspect = 1;
    int x = 0, y = 0, width = 1, height = 1; // pixel rectangle in the output
    ClearMode clear = ClearMode::Sky;
    Color background = Color::Black();
    RenderTexture* target = nullptr; // null: the screen
    float radialBlur = 0;
    Vec2 blurCentre{0.5f, 0.5f};
    const std::vector<ParticleBatch>* particles = nullptr; // drawn after the meshes
};

struct UiVertex {
    Vec2 position; // pixels, origin bottom left
    Vec2 uv;
    Color color;
};

struct UiCommand {
    const Texture2D* texture = nullptr; // null: plain colour
    uint32_t first = 0, count = 0;      // index range
    bool clip = false;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct UiBatch {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// GPU work of the current frame. textureBytes is what the device holds in textures and render
// buffers at the moment (mip levels included); the rest are counted since BeginFrame.
struct DeviceStats {
    int views = 0, drawCalls = 0, triangles = 0, uiQuads = 0;
    int fullscreenPasses = 0;
    int64_t textureBytes = 0;
    int particles = 0;                            // billboards drawn
    int shadowDrawCalls = 0, shadowTriangles = 0; // the shadow pass's share (not in the counts above)
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual const char* name() const = 0;
    // Starts a frame whose screen is width x height pixels.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void DrawView(const ViewInfo& view, const std::vector<DrawItem>& items, const LightInfo& light,
                          const FrameSettings& settings) = 0;
    virtual void DrawUi(const UiBatch& batch, RenderTexture* target, int width, int height) = 0;
    // Pixels of a render target (RGBA, bottom row first).
    virtual std::vector<uint8_t> ReadTarget(const RenderTexture* target) = 0;
    // Pixels of the screen as the frame left it, before presenting.
    virtual std::vector<uint8_t> ReadScreen(int& width, int& height) = 0;
    virtual void ReleaseTarget(const RenderTexture&) {}
    virtual void EndFrame() {}
    // False for a device that makes no pictures (nothing needs to be built for it to draw).
    virtual bool drawsPixels() const { return true; }
    // The largest width or height of a render target this device can draw into.
    virtual int maxTargetSize() const { return 16384; }
    DeviceStats stats;
};

// A device that draws nothing: what the frame would have drawn is counted, render targets keep the
// colour their camera cleared them with.
// Bytes a mip-mapped RGBA8 picture of this size takes on the GPU (a third more than its top level).
int64_t MipmappedBytes(int width, int height);

class NullRenderDevice : public RenderDevice {
public:
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(int w, int h) override;
    void DrawView(const ViewInfo& view, const std::vector<DrawItem>& items, const LightInfo& light,
                  const FrameSettings& settings) override;
    void DrawUi(const UiBatch& batch, RenderTexture* target, int width, int height) override;
    std::vector<uint8_t> ReadTarget(const RenderTexture* target) override;
    std::vector<uint8_t> ReadScreen(int& width, int& height) override;
    void ReleaseTarget(const RenderTexture& target) override;

private:
    int width_ = 0, height_ = 0;
    struct Fill {
        const RenderTexture* target;
        Color colour;
    };
    std::vector<Fill> fills_;
    Color screenColour_ = Color::Black();
    // Bytes of every picture drawn so far, by texture id, as a GPU would hold them.
    std::unordered_map<uint64_t, int64_t> textureBytes_;
    void Count(const Texture2D* texture);
};

// The device of the running render system, or null (for render-target read-back).
RenderDevice* CurrentRenderDevice();
void SetCurrentRenderDevice(RenderDevice* device);

} // namespace engine
