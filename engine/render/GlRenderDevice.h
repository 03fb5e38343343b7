#pragma once
// The OpenGL 3.3 core device (ES 3.0 subset). Needs a current GL context (see Window).
#include "engine/render/GlFunctions.h"
#include "engine/render/RenderDevice.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct DrawBatch;

class GlRenderDevice : public RenderDevice {
public:
    // Loads the functions and builds the shaders; null (and `error` set) when that fails.
    static std::unique_ptr<GlRenderDevice> Create(void* (*lookup)(const char*), bool gles,
                                                  std::string* error);
    ~GlRenderDevice() override;

    const char* name() const override { return "opengl"; }
    void BeginFrame(int w, int h) override;
    void DrawView(const ViewInfo& view, const std::vector<DrawItem>& items, const LightInfo& light,
                  const FrameSettings& settings) override;
    void DrawUi(const UiBatch& batch, RenderTexture* target, int width, int height) override;
    std::vector<uint8_t> ReadTarget(const RenderTexture* target) override;
    std::vector<uint8_t> ReadScreen(int& width, int& height) override;
    void ReleaseTarget(const RenderTexture& target) override;
    int maxTargetSize() const override;
    std::string rendererName() const;
    // How many meshes have buffers on the GPU now (those drawn within the last kMeshIdleFrames frames).
    size_t meshBuffers() const { return meshes_.size(); }
    // A mesh not drawn for this many frames gives its buffers back (a destroyed mesh is never drawn
    // again; a hidden one is uploaded again when it shows).
    static constexpr uint64_t kMeshIdleFrames = 600;
    // Waits until every command given so far is drawn (a timed frame off screen, where no swap waits).
    void Finish() { g.Finish(); }
    // The anisotropic filtering the material pictures get (1 when the device has none).
    float anisotropy() const { return anisotropy_; }
    // Whether the lit picture is kept in half floats before tone mapping (else 8 bits).
    bool highDynamicRange() const { return hdr_; }
    // Whether multisampling costs a whole frame more (software rasterisers): anti-aliasing is then
    // an edge-smoothing step in the final copy. Tests set it to draw either way on one device.
    bool multisamplingCostly() const { return multisamplingCostly_; }
    void SetMultisamplingCostly(bool costly) { multisamplingCostly_ = costly; }

private:
    GlRenderDevice() = default;
    struct Program;
    struct GlMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
        uint64_t version = 0;
        uint64_t lastFrame = 0; // the frame it was last drawn in
    };
    struct GlTexture {
        GLuint tex = 0;
        uint64_t version = 0;
        int64_t bytes = 0;
    };
    struct GlTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        int64_t bytes = 0;
    };
    struct SceneBuffer {
        GLuint msFbo = 0, msColor = 0, msDepth = 0;
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = -1;
        bool encoded = false; // 8 bits of display colour rather than half floats of linear light
        int64_t bytes = 0;
    };

    bool Init(bool gles, std::string* error);
    bool HasExtension(const char* name) const;
    void CreateSamplers();
    void BindMaterialTexture(int unit, const Texture2D* texture);
    void BindInstanceAttributes();
    void UploadInstances(const DrawBatch& batch);
    void Account(int64_t& slot, int64_t bytes);
    GLuint Compile(const char* vs, const char* fs, bool cheap, std::string* error);
    const GlMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture2D* texture);
    GLuint CubeFor(const Cubemap& cube);
    GlTarget& TargetFor(const RenderTexture& target);
    void EnsureSceneBuffer(int w, int h, int samples, bool encoded);
    void EnsureShadowMap(int size);
    Mat4 ShadowMatrix(const ViewInfo& view, const LightInfo& light, float distance) const;
    void DrawShadows(const std::vector<DrawItem>& items, const Mat4& lightViewProj, int size);
    void DrawSky(const ViewInfo& view, const FrameSettings& s, const LightInfo& light, bool encode);
    // Binds a lit scene program (meshes, terrain) and sets what they share: camera, sun, ambient,
    // fog, exposure.
    void UseSceneProgram(Program& p, const ViewInfo& view, const LightInfo& light, const FrameSettings& s,
                         const Mat4& lightViewProj, bool encode);
    void DrawItems(const ViewInfo& view, const std::vector<DrawItem>& items, const LightInfo& light,
                   const FrameSettings& s, const Mat4& lightViewProj, bool shadows, bool encode);
    void DrawParticles(const ViewInfo& view, const LightInfo& light, const FrameSettings& s, bool encode);
    void BindOutput(const RenderTexture* target);
    // Terrain chunks of the list, with their blended ground layers (after the other opaque items).
    void DrawTerrain(const ViewInfo& view, const std::vector<DrawItem>& items, const LightInfo& light,
                     const FrameSettings& s, const Mat4& lightViewProj, bool shadows, bool encode);
    void DestroySceneBuffer();
    void ReleaseIdleMeshes();

    gl::Functions g;
    std::string versionLine_;
    std::unique_ptr<Program> mesh_, depth_, sky_, composite_, ui_;
    std::unique_ptr<Program> terrain_;
    // The same programs at their least work a pixel (FrameSettings::cheapShading).
    std::unique_ptr<Program> cheapMesh_, cheapSky_, cheapTerrain_;
    std::unique_ptr<Program> particle_;
    std::unordered_map<uint64_t, GlMesh> meshes_;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, GlTexture> textures_;
    std::unordered_map<uint64_t, GlTexture> cubes_;
    std::unordered_map<const RenderTexture*, GlTarget> targets_;
    SceneBuffer scene_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    GLuint white_ = 0, emptyVao_ = 0, uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0;
    int screenW_ = 1, screenH_ = 1;
    GLuint materialSampler_ = 0;   // repeating, trilinear, anisotropic; UI pictures keep their own clamp
    GLuint nearestMipSampler_ = 0; // the same from the nearest mip level only (FrameSettings::trilinear off)
    float anisotropy_ = 1;
    bool hdr_ = false;
    bool multisamplingCostly_ = false;
    int64_t textureBytes_ = 0; // held in textures and render buffers now
    int64_t shadowBytes_ = 0;
    // What each instance of a mesh draw brings (vertex attributes 3 to 10).
    struct Instance {
        float model[16];
        float color[4];
        float normal[9];
    };
    GLuint instanceVbo_ = 0;
    std::vector<Instance> instanceData_;
    // Particle quads: position and size, colour, stretch and rotation per instance (attributes 0 to 2).
    GLuint particleVao_ = 0, particleVbo_ = 0;
    // The UI batch's indices and commands without what cannot show.
    std::vector<UiVertex> uiVertices_;
    std::vector<uint32_t> uiIndices_;
    std::vector<UiCommand> uiCommands_;
};

} // namespace engine
