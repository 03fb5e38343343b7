/*
 * Draws a game's frames through OpenGL 3.3 or OpenGL ES 3.0, from lists of meshes, particles and
 * UI quads. BeginFrame resets the counters and clears the window, then DrawView runs for a camera:
 * shadow map, opaque items, terrain, sky, see-through items, particles, and a final copy when the
 * scene went through its own buffer. DrawUi blends the interface on top, and the read functions
 * fetch finished pixels. GPU copies of meshes and textures are made on first use, found again by
 * id and uploaded again when the version changes. The methods share one context's state, so each
 * puts back the depth, blend, scissor and sampler settings that the next one counts on.
 */
#include "engine/render/GlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/DrawBatches.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatchCull.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <string_view>

namespace engine {

// A linked shader program with a cache of its uniform locations, so the driver is asked for each
// name once. Both `id` and `g` must be set before the first lookup.
struct GlRenderDevice::Program {
    GLuint id = 0;
    // std::less<> lets find compare a plain C string with the keys, so a hit builds no
    // std::string.
    std::map<std::string, GLint, std::less<>> locations;
    const gl::Functions* g = nullptr;
    // A name the program does not have is cached as -1, which the glUniform calls ignore. That is
    // why shared setup code may set a uniform that one of its programs lacks.
    GLint operator[](const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint loc = g->GetUniformLocation(id, name);
        locations.emplace(name, loc);
        return loc;
    }
};

namespace {
// Not in the core headers: EXT_texture_filter_anisotropic (core in GL 4.6).
constexpr GLenum kTextureMaxAnisotropy = 0x84FE, kMaxTextureMaxAnisotropy = 0x84FF;
// An upper bound: CreateSamplers lowers it to what the driver offers, so a limit of 16 gives 8 and
// a limit of 4 gives 4.
constexpr float kWantedAnisotropy = 8;

// Colours are authored in sRGB; the scene buffer holds linear light (the shaders' ToLinear).
float ToLinear(float c) {
    // A negative base with a fractional power gives NaN, hence the floor at 0. Example: 0.5
    // becomes about 0.22.
    return std::pow(std::max(c, 0.0f), 2.2f);
}

// A background colour as the final copy would show it: linear light through the filmic curve, to sRGB.
Color EncodedBackground(const Color& c, float exposure) {
    // For clears that no later pass tone maps. White at exposure 1 goes through the curve as 2.54
    // / 3.16 = 0.80 and comes out as about 0.91 in sRGB, so a white background is shown slightly
    // grey, like a white surface would be.
    auto encode = [exposure](float v) {
        float x = std::max(ToLinear(v) * exposure, 0.0f);
        x = std::clamp(x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
        // The straight piece near black is needed: at 0 the power formula alone would give -0.055.
        return x < 0.0031308f ? x * 12.92f : 1.055f * std::pow(x, 1 / 2.4f) - 0.055f;
    };
    return {encode(c.r), encode(c.g), encode(c.b), 1};
}

// A colour made into a gentle light tint: its hue at `mixAmount`, the rest white, times `level`.
Vec3 LightTint(const Color& c, float mixAmount, float level) {
    // The floor keeps a black colour from dividing by zero. Dividing by luma takes the brightness
    // out, so the result's own luma equals `level`: (0.4, 0.6, 1.0) has luma 0.586 and, with mix
    // 0.25 and level 1.1, gives about (1.01, 1.11, 1.29).
    float luma = std::max(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b, 0.01f);
    auto channel = [&](float v) { return (1 - mixAmount + mixAmount * v / luma) * level; };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// Upper 3x3 cofactors: the inverse transpose up to a scale, which the shader normalises away.
void NormalMatrix(const Mat4& m, float out[9]) {
    // Cofactors need no division by the determinant, so a model flattened to zero along an axis
    // still gives finite numbers. Example: a scale of (2, 1, 1) gives the diagonal (1, 2, 2), the
    // same direction as the true inverse (0.5, 1, 1).
    auto a = [&](int r, int c) { return m.at(r, c); };
    float c[3][3];
    c[0][0] = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    c[0][1] = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    c[0][2] = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    c[1][0] = a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2);
    c[1][1] = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
    c[1][2] = a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1);
    c[2][0] = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    c[2][1] = a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2);
    c[2][2] = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    // Column-major: column j holds row j of the cofactor matrix transposed back, i.e. cof[r][j].
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            out[col * 3 + row] = c[row][col];
}
// How near an item's bounds come to the viewer (squared; 0 inside them).
float NearestDistance2(const ViewInfo& view, const DrawItem& item) {
    // Distance from a point to an axis-aligned box: on each axis only the part of the offset
    // beyond the half size counts. An offset of (5, 1, 0) from a box of half size 2 leaves (3, 0,
    // 0), so the result is 9.
    Vec3 centre, extents;
    WorldBounds(*item.mesh, item.model, centre, extents);
    Vec3 d = view.position - centre;
    auto outside = [](float v, float e) { return std::max(std::fabs(v) - e, 0.0f); };
    Vec3 o{outside(d.x, extents.x), outside(d.y, extents.y), outside(d.z, extents.z)};
    return Dot(o, o);
}

// The terrain chunks from `first` on, nearest first: the far ones behind hills then fail the depth
// test before they are shaded.
std::vector<const DrawItem*> NearestFirst(const ViewInfo& view, const std::vector<DrawItem>& items,
                                          std::vector<DrawItem>::const_iterator first) {
    // Each distance is worked out once and kept beside its pointer, rather than again in every
    // comparison of the sort.
    std::vector<std::pair<float, const DrawItem*>> chunks;
    for (auto it = first; it != items.end(); ++it)
        if (it->terrain) chunks.emplace_back(NearestDistance2(view, *it), &*it);
    // Stable, so chunks at equal distance keep their list order from frame to frame, such as
    // several whose bounds all hold the camera and score 0.
    std::stable_sort(chunks.begin(), chunks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The pointers lead into `items`, so that vector must stay unchanged while the result is in
    // use.
    std::vector<const DrawItem*> out;
    out.reserve(chunks.size());
    for (auto& c : chunks)
        out.push_back(c.second);
    return out;
}

// Opaque batches nearest first (by their nearest item), for the same reason; the see-through ones
// keep their order after them.
void SortOpaqueNearestFirst(const ViewInfo& view, std::vector<DrawBatch>& batches) {
    // Blending depends on drawing order, so the partition has to be stable: see-through batches
    // move to the back without changing places among themselves.
    auto end = std::stable_partition(batches.begin(), batches.end(),
                                     [](const DrawBatch& b) { return !b.transparent; });
    std::vector<std::pair<float, DrawBatch>> keyed;
    for (auto it = batches.begin(); it != end; ++it) {
        // A batch without items would keep this value and sort behind the other opaque ones.
        float nearest = std::numeric_limits<float>::max();
        for (const DrawItem* item : it->items)
            nearest = std::min(nearest, NearestDistance2(view, *item));
        // Moving leaves an emptied slot in `batches`. The last loop fills exactly these slots
        // again, since `keyed` holds one entry for each batch before `end`.
        keyed.emplace_back(nearest, std::move(*it));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        batches[i] = std::move(keyed[i].second);
}
} // namespace

// Needs a current GL context, because the functions are looked up and Init makes GL objects
// straight away. On failure it returns null, with the reason in `error` if the caller passed one,
// and the half-built device is destroyed on the way out.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(void* (*lookup)(const char*), bool gles,
                                                       std::string* error) {
    std::unique_ptr<GlRenderDevice> d(new GlRenderDevice());
    const char* missing = nullptr;
    if (!d->g.Load(lookup, &missing)) {
        if (error) *error = std::string("OpenGL function ") + missing + " is not available";
        return nullptr;
    }
    if (!d->Init(gles, error)) return nullptr;
    return d;
}

std::string GlRenderDevice::rendererName() const {
    // GetString may return null, for which a question mark stands in. CreateSamplers searches this
    // text to recognise software renderers, so the driver's name has to stay in it.
    auto s = reinterpret_cast<const char*>(g.GetString(GL_RENDERER));
    auto v = reinterpret_cast<const char*>(g.GetString(GL_VERSION));
    return std::string(s ? s : "?") + ", " + (v ? v : "?");
}

// Builds one program from two shader bodies and returns its id, or 0 with the driver's log in
// `error`. With `cheap` set the same bodies compile with STUNT_CHEAP defined, so one source serves
// both variants.
GLuint GlRenderDevice::Compile(const char* vs, const char* fs, bool cheap, std::string* error) {
    auto stage = [&](GLenum type, const char* body) -> GLuint {
        // GLSL wants #version before anything else, so the define goes between the version line
        // and the body.
        std::string src = versionLine_ + (cheap ? "#define STUNT_CHEAP 1\n" : "") + body;
        const char* p = src.c_str();
        GLuint s = g.CreateShader(type);
        g.ShaderSource(s, 1, &p, nullptr);
        g.CompileShader(s);
        GLint ok = 0;
        g.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            // Zero-filled, so the text is terminated even when the driver writes no log.
            char log[2048] = {};
            g.GetShaderInfoLog(s, sizeof log, nullptr, log);
            if (error) *error = std::string("shader compile failed: ") + log;
            g.DeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs);
    if (!v) return 0;
    GLuint f = stage(GL_FRAGMENT_SHADER, fs);
    if (!f) return 0;
    GLuint prog = g.CreateProgram();
    g.AttachShader(prog, v);
    g.AttachShader(prog, f);
    g.LinkProgram(prog);
    // A shader attached to a program is only marked here; GL frees it when the program itself
    // goes.
    g.DeleteShader(v);
    g.DeleteShader(f);
    GLint ok = 0;
    g.GetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        g.GetProgramInfoLog(prog, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link failed: ") + log;
        return 0;
    }
    return prog;
}

// Programs come first, so a shader that fails to build ends the setup before any buffer is made.
// The version line must be set before the first Compile, which puts it in front of each source.
bool GlRenderDevice::Init(bool gles, std::string* error) {
    // Integers at high precision too: a uniform both stages declare must match (vertex shaders
    // default to highp, fragment shaders to mediump).
    versionLine_ = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
                          "sampler2DShadow;\n"
                        : "#version 330 core\n";
    namespace sh = gl::shaders;
    // One row for each program: the member that will own it, its two shader bodies, and whether to
    // build the cheap variant. A program added here also needs a place in the destructor's list.
    struct ShaderSource {
        std::unique_ptr<Program>* slot;
        const char *vs, *fs;
        bool cheap = false;
    } sources[] = {{&mesh_, sh::kMeshVertex, sh::kMeshFragment},
                   {&depth_, sh::kDepthVertex, sh::kDepthFragment},
                   {&sky_, sh::kSkyVertex, sh::kSkyFragment},
                   {&composite_, sh::kFullscreenVertex, sh::kCompositeFragment},
                   {&ui_, sh::kUiVertex, sh::kUiFragment},
                   {&particle_, sh::kParticleVertex, sh::kParticleFragment},
                   {&terrain_, sh::kTerrainVertex, sh::kTerrainFragment},
                   {&cheapMesh_, sh::kMeshVertex, sh::kMeshFragment, true},
                   {&cheapSky_, sh::kSkyVertex, sh::kSkyFragment, true},
                   {&cheapTerrain_, sh::kTerrainVertex, sh::kTerrainFragment, true}};
    for (auto& s : sources) {
        GLuint id = Compile(s.vs, s.fs, s.cheap, error);
        if (!id) return false;
        *s.slot = std::make_unique<Program>();
        (*s.slot)->id = id;
        (*s.slot)->g = &g;
    }
    // One white texel that TextureFor hands out for a missing or empty texture, so draw code never
    // has to treat "no texture" as a special case.
    g.GenTextures(1, &white_);
    g.BindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // GL's default minifying filter expects mip levels, and a texture lacking them reads as
    // incomplete. A single texel is a whole mip chain by itself, so the mipmapping samplers can
    // read it as well.
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The sky and the final copy draw three vertices without any vertex data, but a core profile
    // still refuses to draw unless a vertex array is bound.
    g.GenVertexArrays(1, &emptyVao_);
    // One instance's worth from the start, so draws before the first batch read valid memory.
    g.GenBuffers(1, &instanceVbo_);
    // The buffer must exist before the first MeshFor, which ties each new vertex array to it.
    g.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    Instance none{};
    g.BufferData(GL_ARRAY_BUFFER, sizeof none, &none, GL_STREAM_DRAW);
    g.GenVertexArrays(1, &particleVao_);
    g.GenBuffers(1, &particleVbo_);
    g.BindVertexArray(particleVao_);
    g.BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Three vec4s for each particle, at byte offsets 0, 16 and 32.
    for (GLuint a = 0; a < 3; ++a) {
        g.EnableVertexAttribArray(a);
        g.VertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              (void*)(uintptr_t(a) * 4 * sizeof(float)));
        // Advances once per particle instead of once per corner, so the four corners of a quad see
        // the same values.
        g.VertexAttribDivisor(a, 1);
    }
    g.BindVertexArray(0);
    g.GenVertexArrays(1, &uiVao_);
    g.GenBuffers(1, &uiVbo_);
    g.GenBuffers(1, &uiEbo_);
    g.BindVertexArray(uiVao_);
    g.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The element buffer binding is stored in the bound vertex array, so this has to happen while
    // uiVao_ is bound. DrawUi then gets it back with the vertex array.
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
    g.EnableVertexAttribArray(0);
    g.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
    g.EnableVertexAttribArray(1);
    g.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
    g.EnableVertexAttribArray(2);
    g.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, color));
    // Unbound so that a later element buffer binding cannot change the UI's vertex array.
    g.BindVertexArray(0);
    // Pixel rows are taken as tightly packed in both directions, which matches the width x height
    // x 4 bytes the read functions allocate.
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Desktop GL renders into half floats; ES 3.0 only with an extension.
    hdr_ =
        !gles || HasExtension("GL_EXT_color_buffer_float") || HasExtension("GL_EXT_color_buffer_half_float");
    // Must precede the log line, which reports the anisotropy chosen here.
    CreateSamplers();
    Log::Infof("renderer: {}, anisotropic filtering {}x, {} scene buffer", rendererName(), anisotropy_,
               hdr_ ? "half-float" : "8-bit");
    return true;
}

// Core profiles list extensions one at a time by index, not as one long string. Whole names are
// compared, so a name that merely begins with another does not match.
bool GlRenderDevice::HasExtension(const char* name) const {
    GLint count = 0;
    g.GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        auto ext = reinterpret_cast<const char*>(g.GetStringi(GL_EXTENSIONS, GLuint(i)));
        if (ext && std::string_view(ext) == name) return true;
    }
    return false;
}

// A sampler bound to a texture unit overrides the texture's own filter and wrap settings. The same
// texture can therefore repeat with mip levels on a mesh, yet clamp and read its top level in the
// UI, where no sampler is bound.
void GlRenderDevice::CreateSamplers() {
    // The nearest mip level alone reads half the texels of a blend of two (frames that skip it).
    for (auto [sampler, minFilter] : {std::pair{&materialSampler_, GL_LINEAR_MIPMAP_LINEAR},
                                      std::pair{&nearestMipSampler_, GL_LINEAR_MIPMAP_NEAREST}}) {
        g.GenSamplers(1, sampler);
        g.SamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, minFilter);
        g.SamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.SamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        g.SamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // Mesa's software rasterisers filter anisotropically in a loop per pixel whose length grows
    // with the pixel's footprint: ground seen at a grazing angle or from far away (a terrain in a
    // small view) then takes seconds a frame. Trilinear filtering keeps them interactive.
    const std::string renderer = rendererName();
    const bool software =
        renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
    // They also shade and store every sample of a multisampled buffer: 2 or 4 samples double the frame.
    multisamplingCostly_ = software;
    if (!software && (HasExtension("GL_EXT_texture_filter_anisotropic") ||
                      HasExtension("GL_ARB_texture_filter_anisotropic"))) {
        // Starts at 1, meaning no anisotropy, so a query that writes nothing still leaves a valid
        // value.
        GLfloat most = 1;
        g.GetFloatv(kMaxTextureMaxAnisotropy, &most);
        anisotropy_ = std::clamp(most, 1.0f, kWantedAnisotropy);
        // Set on the trilinear sampler alone: frames that use nearestMipSampler_ also go without
        // anisotropic filtering.
        g.SamplerParameterf(materialSampler_, kTextureMaxAnisotropy, anisotropy_);
    }
    // GL keeps errors until they are read. Emptying the queue stops one raised during setup from
    // being blamed on a later call.
    while (g.GetError() != GL_NO_ERROR) {
    }
}

// Keeps the texture memory total. `slot` is the object's own record of what was counted for it, so
// only the difference is added: going from 4000 to 1000 bytes lowers the total by 3000, and
// repeating the call changes nothing. Passing 0 takes the object out of the total.
void GlRenderDevice::Account(int64_t& slot, int64_t bytes) {
    textureBytes_ += bytes - slot;
    stats.textureBytes = textureBytes_;
    slot = bytes;
}

// The GL context must still be current, as the objects are deleted with GL calls.
GlRenderDevice::~GlRenderDevice() {
    for (auto& [id, m] : meshes_) {
        g.DeleteVertexArrays(1, &m.vao);
        g.DeleteBuffers(1, &m.vbo);
        g.DeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : textures_)
        g.DeleteTextures(1, &t.tex);
    if (materialSampler_) g.DeleteSamplers(1, &materialSampler_);
    if (nearestMipSampler_) g.DeleteSamplers(1, &nearestMipSampler_);
    if (instanceVbo_) g.DeleteBuffers(1, &instanceVbo_);
    if (particleVbo_) g.DeleteBuffers(1, &particleVbo_);
    if (particleVao_) g.DeleteVertexArrays(1, &particleVao_);
    for (auto& [id, t] : cubes_)
        g.DeleteTextures(1, &t.tex);
    for (auto& [p, t] : targets_) {
        g.DeleteFramebuffers(1, &t.fbo);
        g.DeleteTextures(1, &t.color);
        g.DeleteRenderbuffers(1, &t.depth);
    }
    DestroySceneBuffer();
    if (shadowFbo_) g.DeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) g.DeleteTextures(1, &shadowTex_);
    // If Init stopped at a shader that failed to build, the programs after it in the table were
    // never made, hence the null test.
    for (auto* p : {&mesh_, &depth_, &sky_, &composite_, &ui_, &particle_, &terrain_, &cheapMesh_, &cheapSky_,
                    &cheapTerrain_})
        if (*p) g.DeleteProgram((*p)->id);
}

// Returns the GPU copy of a mesh, uploading it if it is new or its version has changed. Each call
// stamps the current frame, which keeps ReleaseIdleMeshes from dropping it. An upload leaves no
// vertex array bound, so callers bind the returned one afterwards.
const GlRenderDevice::GlMesh& GlRenderDevice::MeshFor(const Mesh& mesh) {
    GlMesh& m = meshes_[mesh.id()];
    m.lastFrame = frame_;
    if (m.vao && m.version == mesh.version()) return m;
    // Read before the vertex array is generated, as the test would be false afterwards.
    bool fresh = !m.vao;
    if (fresh) {
        g.GenVertexArrays(1, &m.vao);
        g.GenBuffers(1, &m.vbo);
        g.GenBuffers(1, &m.ebo);
    }
    g.BindVertexArray(m.vao);
    // Has to come before the mesh's own buffer is bound: it binds instanceVbo_ to the same
    // GL_ARRAY_BUFFER target, and the vertices would otherwise be uploaded into the instance
    // buffer. Once per mesh is enough, since instanceVbo_ keeps its name however often it is
    // refilled.
    if (fresh) BindInstanceAttributes();
    g.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    g.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Locations 0 to 2 are the per-vertex data; BindInstanceAttributes takes 3 to 10.
    g.EnableVertexAttribArray(0);
    g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    g.EnableVertexAttribArray(1);
    g.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    g.EnableVertexAttribArray(2);
    g.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    g.BindVertexArray(0);
    m.count = GLsizei(mesh.indices.size());
    m.version = mesh.version();
    return m;
}

// Returns the GL texture for `t`, uploading it when new or changed. An upload binds it to
// whichever unit is active, while a cached one is not bound at all, so callers select their unit
// first and bind the result themselves.
GLuint GlRenderDevice::TextureFor(const Texture2D* t) {
    if (!t || t->width() == 0 || t->height() == 0) return white_;
    GlTexture& gt = textures_[t->id()];
    if (gt.tex && gt.version == t->version()) return gt.tex;
    if (!gt.tex) g.GenTextures(1, &gt.tex);
    g.BindTexture(GL_TEXTURE_2D, gt.tex);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    // Mip levels for the material sampler; the UI samples the top level alone (its own filter below).
    g.GenerateMipmap(GL_TEXTURE_2D);
    // The slot still holds the old size on a second upload, so a texture that grew or shrank is
    // counted by its difference.
    Account(gt.bytes, MipmappedBytes(t->width(), t->height()));
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gt.version = t->version();
    return gt.tex;
}

// Works like TextureFor, but for the six faces of an environment map. GL numbers the faces +X, -X,
// +Y, -Y, +Z, -Z, and faces() is read in that order.
GLuint GlRenderDevice::CubeFor(const Cubemap& cube) {
    GlTexture& gt = cubes_[cube.id()];
    if (gt.tex && gt.version == cube.version()) return gt.tex;
    if (!gt.tex) g.GenTextures(1, &gt.tex);
    g.BindTexture(GL_TEXTURE_CUBE_MAP, gt.tex);
    for (int f = 0; f < 6; ++f)
        g.TexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_RGBA8, cube.size(), cube.size(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, cube.faces()[f].data());
    // Four bytes a texel, six faces, no mip levels: a size of 128 counts as 393,216 bytes.
    Account(gt.bytes, int64_t(cube.size()) * cube.size() * 4 * 6);
    g.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    gt.version = cube.version();
    return gt.tex;
}

// Returns the framebuffer that backs a render texture, made on first use and given new storage
// when the size changes. Entries are keyed by address, so ReleaseTarget has to run before the
// object goes away, or a new one at the same address would take over its entry. Making or resizing
// also changes the framebuffer binding.
GlRenderDevice::GlTarget& GlRenderDevice::TargetFor(const RenderTexture& rt) {
    GlTarget& t = targets_[&rt];
    if (t.fbo && t.width == rt.width() && t.height == rt.height()) return t;
    if (!t.fbo) {
        g.GenFramebuffers(1, &t.fbo);
        g.GenTextures(1, &t.color);
        g.GenRenderbuffers(1, &t.depth);
    }
    t.width = rt.width();
    t.height = rt.height();
    g.BindTexture(GL_TEXTURE_2D, t.color);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    // Four bytes of colour and four for depth, where the 24 bits are counted as 32: a 512 x 512
    // target is 2,097,152 bytes.
    Account(t.bytes, int64_t(t.width) * t.height * 8);
    g.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // New storage has undefined contents. The clear makes a target that is read or drawn over
    // before its first full draw start out black, with depth at the far end.
    g.ClearColor(0, 0, 0, 1);
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return t;
}

// A target that was never drawn or read has no entry, and nothing happens.
void GlRenderDevice::ReleaseTarget(const RenderTexture& rt) {
    auto it = targets_.find(&rt);
    if (it == targets_.end()) return;
    g.DeleteFramebuffers(1, &it->second.fbo);
    g.DeleteTextures(1, &it->second.color);
    g.DeleteRenderbuffers(1, &it->second.depth);
    // Before the erase, because the byte count lives inside the entry.
    Account(it->second.bytes, 0);
    targets_.erase(it);
}

int GlRenderDevice::maxTargetSize() const {
    // A target needs a colour texture, a depth buffer and a viewport of its size.
    GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    g.GetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    g.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    g.GetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The tightest limit wins: textures and renderbuffers of 16384 with a viewport of 32768 give
    // 16384. The floor of 1 covers queries that leave their zeros.
    return std::max(1, std::min({texture, renderbuffer, viewport[0], viewport[1]}));
}

void GlRenderDevice::DestroySceneBuffer() {
    SceneBuffer& s = scene_;
    if (s.msFbo) g.DeleteFramebuffers(1, &s.msFbo);
    if (s.msColor) g.DeleteRenderbuffers(1, &s.msColor);
    if (s.msDepth) g.DeleteRenderbuffers(1, &s.msDepth);
    if (s.fbo) g.DeleteFramebuffers(1, &s.fbo);
    if (s.color) g.DeleteTextures(1, &s.color);
    if (s.depth) g.DeleteRenderbuffers(1, &s.depth);
    // The count is part of the struct, so it is given back before the reset wipes it.
    Account(s.bytes, 0);
    s = {};
}

// Makes the offscreen buffer the scene is drawn into, or keeps the present one if size, samples
// and encoding all match. One buffer serves the views in turn, so views that differ in any of
// these rebuild it each time they alternate.
void GlRenderDevice::EnsureSceneBuffer(int w, int h, int samples, bool encoded) {
    if (scene_.fbo && scene_.width == w && scene_.height == h && scene_.samples == samples &&
        scene_.encoded == encoded)
        return;
    DestroySceneBuffer();
    SceneBuffer& s = scene_;
    s.width = w;
    s.height = h;
    s.samples = samples;
    s.encoded = encoded;
    // Linear light, tone mapped on the way out: half floats keep its range and its dark shades. An
    // encoded scene is already tone mapped: 8 bits hold it.
    bool half = hdr_ && !encoded;
    GLenum format = half ? GL_RGBA16F : GL_RGBA8;
    int64_t colourBytes = half ? 8 : 4;
    g.GenTextures(1, &s.color);
    g.BindTexture(GL_TEXTURE_2D, s.color);
    g.TexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, GL_RGBA, half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE,
                 nullptr);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.GenFramebuffers(1, &s.fbo);
    g.BindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.color, 0);
    // With anti-aliasing the scene is drawn into the multisampled buffers and only its colour is
    // resolved here: this buffer needs no depth of its own.
    if (samples <= 1) {
        g.GenRenderbuffers(1, &s.depth);
        g.BindRenderbuffer(GL_RENDERBUFFER, s.depth);
        g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    }
    if (samples > 1) {
        g.GenRenderbuffers(1, &s.msColor);
        g.BindRenderbuffer(GL_RENDERBUFFER, s.msColor);
        // Same format as the texture above: ES allows a multisampled buffer to be resolved only
        // into a matching format.
        g.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
        g.GenRenderbuffers(1, &s.msDepth);
        g.BindRenderbuffer(GL_RENDERBUFFER, s.msDepth);
        g.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        g.GenFramebuffers(1, &s.msFbo);
        g.BindFramebuffer(GL_FRAMEBUFFER, s.msFbo);
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.msColor);
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.msDepth);
    }
    int64_t pixels = int64_t(w) * h;
    // With 4 samples of half floats a pixel takes 8 + 4 * (8 + 4) = 56 bytes, about 116 MB at 1920
    // x 1080. An encoded scene without samples takes 4 + 4 = 8 bytes, about 17 MB.
    Account(s.bytes,
            samples > 1 ? pixels * (colourBytes + samples * (colourBytes + 4)) : pixels * (colourBytes + 4));
}

// Makes or resizes the one shadow map. It has to run before ShadowMatrix and UseSceneProgram,
// which both read shadowSize_.
void GlRenderDevice::EnsureShadowMap(int size) {
    if (shadowTex_ && shadowSize_ == size) return;
    if (!shadowTex_) {
        g.GenTextures(1, &shadowTex_);
        g.GenFramebuffers(1, &shadowFbo_);
    }
    shadowSize_ = size;
    // 16 bits of depth: steps of a 65,536th of the light's box, far finer than the shadow's bias.
    Account(shadowBytes_, int64_t(size) * size * 2);
    g.BindTexture(GL_TEXTURE_2D, shadowTex_);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // Together with the compare mode below, linear filtering blends the pass or fail results of
    // neighbouring texels instead of their depths, which softens the shadow's edge.
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Reads return the outcome of a depth comparison, as a sampler2DShadow expects. Without this
    // mode such reads are undefined.
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    g.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has depth and no colour. Desktop GL 3.3 treats it as incomplete while a draw
    // or read buffer still names a colour attachment.
    GLenum none = GL_NONE;
    g.DrawBuffers(1, &none);
    g.ReadBuffer(GL_NONE);
}

// Builds the light's orthographic view of the shadowed part of the frustum. The sphere's size does
// not depend on where the camera looks, so shadow texels keep their size as it turns. shadowSize_
// must already be that of the map about to be drawn.
Mat4 GlRenderDevice::ShadowMatrix(const ViewInfo& view, const LightInfo& light, float distance) const {
    // A sphere around the part of the view frustum that gets shadows, seen along the light.
    float far = std::min(distance, view.farClip);
    float tanY = std::tan(view.fovY * kDeg2Rad * 0.5f), tanX = tanY * view.aspect;
    float mid = (view.nearClip + far) * 0.5f;
    float halfDiag = std::sqrt(tanX * tanX + tanY * tanY) * far;
    // Reaches from the middle of the range to the far corners; the near ones lie closer. Example:
    // 90 degrees, aspect 1, near 0 and far 100 give mid 50, halfDiag 141.4 and a radius of
    // sqrt(2500 + 20000) = 150.
    float radius = std::sqrt((far - mid) * (far - mid) + halfDiag * halfDiag);
    Vec3 centre = view.position + view.forward.Normalized() * mid;
    Vec3 dir = light.direction.Normalized();
    // The up vector must not be parallel to the light, so a nearly vertical light takes the
    // forward axis instead.
    Quat rot = Quat::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
    // Snap the centre to shadow-map texels so edges do not crawl as the camera moves.
    float texel = 2 * radius / float(std::max(shadowSize_, 1));
    // Rounded in the light's own axes, where x and y run along the map. Depth is left alone, as it
    // does not move the texels.
    Vec3 local = rot.Inverse() * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    // From 3 radii back the sphere fills depths of 2 to 4 radii. The first 2 radii of the box
    // catch objects that stand between the light and the visible part and cast shadows into it.
    Vec3 eye = centre - dir * (radius * 3);
    Mat4 lightView = Mat4::InversePose(eye, rot);
    Mat4 proj = Mat4::Orthographic(-radius, radius, -radius, radius, 0.0f, radius * 4);
    return proj * lightView;
}

// Draws the casters' depth as the light sees it. EnsureShadowMap must have made the framebuffer at
// this same `size`.
void GlRenderDevice::DrawShadows(const std::vector<DrawItem>& items, const Mat4& lightViewProj, int size) {
    g.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    g.Viewport(0, 0, size, size);
    g.Disable(GL_SCISSOR_TEST);
    g.Enable(GL_DEPTH_TEST);
    // Clears obey the depth mask, so it has to be on before the clear below.
    g.DepthMask(GL_TRUE);
    g.Clear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depth away from the light, more on steep faces, so a lit surface does not
    // shadow itself through rounding. Switched off at the end to leave the scene's own depth
    // exact.
    g.Enable(GL_POLYGON_OFFSET_FILL);
    g.PolygonOffset(1.5f, 3.0f);
    Program& p = *depth_;
    g.UseProgram(p.id);
    g.UniformMatrix4fv(p["uLightViewProj"], 1, GL_FALSE, lightViewProj.m);
    GLint modelLoc = p["uModel"];
    // What lies outside the light's box casts nothing into the view's shadowed part.
    Frustum reach = Frustum::FromMatrix(lightViewProj);
    for (auto& item : items) {
        // A shadow is there or not, with no half tones for see-through casters: an alpha of 0.4
        // casts none and 0.5 casts a full one.
        if (!item.castShadows || item.color.a < 0.5f) continue;
        Vec3 centre, extents;
        WorldBounds(*item.mesh, item.model, centre, extents);
        if (!reach.Intersects(centre, extents)) continue;
        const GlMesh& m = MeshFor(*item.mesh);
        g.UniformMatrix4fv(modelLoc, 1, GL_FALSE, item.model.m);
        g.BindVertexArray(m.vao);
        // Not instanced: the model matrix comes from the uniform. The vertex array's instance
        // attributes are enabled all the same and read the first record of instanceVbo_.
        g.DrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
        ++stats.shadowDrawCalls;
        stats.shadowTriangles += m.count / 3;
    }
    g.Disable(GL_POLYGON_OFFSET_FILL);
}

// Fills what the opaque items left uncovered, with one triangle that has no vertex buffer.
// `encode` tells the shader to tone map as it draws, and must match the buffer being drawn into.
void GlRenderDevice::DrawSky(const ViewInfo& view, const FrameSettings& s, const LightInfo& light,
                             bool encode) {
    Program& p = s.cheapShading ? *cheapSky_ : *sky_;
    g.UseProgram(p.id);
    g.Uniform1i(p["uEncode"], encode ? 1 : 0);
    g.Uniform1f(p["uExposure"], s.exposure);
    // Without a light the sun is put straight below and made black.
    Vec3 toSun = light.present ? -light.direction.Normalized() : Vec3{0, -1, 0};
    Color sun = light.present ? light.color : Color::Black();
    g.Uniform3f(p["uSunDir"], toSun.x, toSun.y, toSun.z);
    g.Uniform3f(p["uSunColor"], sun.r, sun.g, sun.b);
    g.Uniform1f(p["uCloudCover"], std::clamp(s.cloudCover, 0.0f, 1.0f));
    g.Uniform3f(p["uCloudColor"], s.cloudColor.r, s.cloudColor.g, s.cloudColor.b);
    // Takes clip-space positions back to the world, so the screen can be matched to directions in
    // the sky.
    Mat4 inv = (view.projection * view.view).Inverse();
    g.UniformMatrix4fv(p["uInvViewProj"], 1, GL_FALSE, inv.m);
    g.Uniform3f(p["uTop"], s.skyTop.r, s.skyTop.g, s.skyTop.b);
    g.Uniform3f(p["uHorizon"], s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
    g.Uniform3f(p["uGround"], s.skyGround.r, s.skyGround.g, s.skyGround.b);
    g.Enable(GL_DEPTH_TEST);
    // Where nothing was drawn, depth is still the cleared 1. A sky lying at the far plane equals
    // that value, so LESS would reject it.
    g.DepthFunc(GL_LEQUAL);
    g.DepthMask(GL_FALSE);
    g.BindVertexArray(emptyVao_);
    g.DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.fullscreenPasses;
    // DrawItems sets the depth test only once, before its passes, and its see-through pass counts
    // on finding LESS here again.
    g.DepthFunc(GL_LESS);
    g.DepthMask(GL_TRUE);
}

// Replaces the whole instance buffer with this batch's items, so each batch is uploaded just
// before its own draw. The CPU-side vector is a member and keeps its memory between batches.
void GlRenderDevice::UploadInstances(const DrawBatch& batch) {
    instanceData_.resize(batch.items.size());
    for (size_t i = 0; i < batch.items.size(); ++i) {
        const DrawItem& item = *batch.items[i];
        Instance& d = instanceData_[i];
        std::copy(item.model.m, item.model.m + 16, d.model);
        d.color[0] = item.color.r;
        d.color[1] = item.color.g;
        d.color[2] = item.color.b;
        d.color[3] = item.color.a;
        NormalMatrix(item.model, d.normal);
    }
    g.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(Instance)), instanceData_.data(),
                 GL_STREAM_DRAW);
}

// Describes the Instance layout to the vertex array that is bound now. A matrix takes one location
// for each column: 3 to 6 for the model, 7 for the colour, 8 to 10 for the normal matrix. The
// model's third column, for instance, is location 5 at 32 bytes into `model`.
void GlRenderDevice::BindInstanceAttributes() {
    g.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        g.EnableVertexAttribArray(location);
        g.VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)offset);
        // One step per instance, so all vertices of an instance share its matrix and colour.
        g.VertexAttribDivisor(location, 1);
    };
    for (GLuint c = 0; c < 4; ++c)
        attribute(3 + c, 4, offsetof(Instance, model) + c * 4 * sizeof(float));
    attribute(7, 4, offsetof(Instance, color));
    for (GLuint c = 0; c < 3; ++c)
        attribute(8 + c, 3, offsetof(Instance, normal) + c * 3 * sizeof(float));
}

void GlRenderDevice::BindMaterialTexture(int unit, const Texture2D* texture) {
    // The unit is selected before TextureFor runs, because an upload binds to the active unit and
    // would otherwise replace another unit's texture.
    g.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    g.BindTexture(GL_TEXTURE_2D, TextureFor(texture));
}

// Makes `p` current and sets what the mesh and terrain programs have in common: camera, light,
// ambient, fog, tone mapping and shadow map. Leaves unit 0 active.
void GlRenderDevice::UseSceneProgram(Program& p, const ViewInfo& view, const LightInfo& light,
                                     const FrameSettings& s, const Mat4& lightViewProj, bool encode) {
    g.UseProgram(p.id);
    Mat4 viewProj = view.projection * view.view;
    g.UniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, viewProj.m);
    g.UniformMatrix4fv(p["uLightViewProj"], 1, GL_FALSE, lightViewProj.m);
    g.Uniform3f(p["uCameraPos"], view.position.x, view.position.y, view.position.z);
    Vec3 dir = light.present ? light.direction.Normalized() : Vec3{0, -1, 0};
    // With no light its colour is multiplied by 0, leaving ambient light alone.
    float li = light.present ? light.intensity : 0.0f;
    g.Uniform3f(p["uLightDir"], dir.x, dir.y, dir.z);
    g.Uniform3f(p["uLightColor"], light.color.r * li, light.color.g * li, light.color.b * li);
    g.Uniform3f(p["uAmbient"], ToLinear(s.ambient.r), ToLinear(s.ambient.g), ToLinear(s.ambient.b));
    // Two tints for the ambient light, a brighter one from the sky's colour and a dimmer one from
    // the ground's. They change hue more than brightness, since LightTint fixes the luma at 1.1
    // and 0.75.
    Vec3 skyLight = LightTint(s.skyTop, 0.25f, 1.1f), groundLight = LightTint(s.skyGround, 0.35f, 0.75f);
    g.Uniform3f(p["uSkyAmbient"], skyLight.x, skyLight.y, skyLight.z);
    g.Uniform3f(p["uGroundAmbient"], groundLight.x, groundLight.y, groundLight.z);
    g.Uniform1i(p["uFog"], s.fog ? 1 : 0);
    g.Uniform3f(p["uFogColor"], s.fogColor.r, s.fogColor.g, s.fogColor.b);
    g.Uniform2f(p["uFogRange"], s.fogStart, s.fogEnd);
    g.Uniform1i(p["uEncode"], encode ? 1 : 0);
    g.Uniform1f(p["uExposure"], s.exposure);
    // The shadow map on unit 1, read by the one shadow function both programs share.
    g.Uniform1i(p["uShadowTaps"], s.shadowTaps >= 4 ? 4 : 1);
    g.Uniform1f(p["uShadowStrength"], light.shadowStrength);
    g.Uniform1f(p["uShadowTexel"], 1.0f / float(std::max(shadowSize_, 1)));
    // Set whether or not shadows are on: sampler uniforms start at unit 0, and GL refuses to draw
    // when samplers of different types share a unit.
    g.Uniform1i(p["uShadowMap"], 1);
    g.ActiveTexture(GL_TEXTURE1);
    g.BindTexture(GL_TEXTURE_2D, shadowTex_);
    g.ActiveTexture(GL_TEXTURE0);
}

// Draws a view's items in two passes: opaque batches nearest first, then see-through ones in the
// order batching gave them. DrawTerrain and DrawSky run in between, so see-through items blend
// over both.
void GlRenderDevice::DrawItems(const ViewInfo& view, const std::vector<DrawItem>& items,
                               const LightInfo& light, const FrameSettings& s, const Mat4& lightViewProj,
                               bool shadows, bool encode) {
    Program& p = s.cheapShading ? *cheapMesh_ : *mesh_;
    UseSceneProgram(p, view, light, s, lightViewProj, encode);
    g.Uniform1i(p["uDetail"], 3);
    g.Uniform1i(p["uNormalMap"], 4);
    // Units 1 and 2 are left out on purpose. A sampler object on unit 1 would override the shadow
    // map's compare mode, and the environment map keeps its own clamping.
    for (GLuint unit : {0u, 3u, 4u})
        g.BindSampler(unit, s.trilinear ? materialSampler_ : nearestMipSampler_);
    g.Uniform1i(p["uTexture"], 0);
    // Assigned even when there is no environment map, as a cube sampler left on unit 0 would clash
    // with the 2D texture there.
    g.Uniform1i(p["uEnv"], 2);
    bool env = s.reflections && s.reflection;
    g.ActiveTexture(GL_TEXTURE2);
    g.BindTexture(GL_TEXTURE_CUBE_MAP, env ? CubeFor(*s.reflection) : 0);
    g.Uniform1i(p["uHasEnv"], env ? 1 : 0);
    g.ActiveTexture(GL_TEXTURE0);
    // Looked up once here, so the loop below does not search the name map for every batch.
    GLint smooth = p["uSmoothness"], mode = p["uShadowMode"], tiling = p["uTiling"],
          detailTiling = p["uDetailTiling"], hasDetail = p["uHasDetail"], hasNormalMap = p["uHasNormalMap"],
          emission = p["uEmission"];
    int shadowMode = shadows ? int(light.shadows) : 0;
    std::vector<DrawBatch> batches = BatchDrawItems(items);
    SortOpaqueNearestFirst(view, batches);
    g.Enable(GL_DEPTH_TEST);
    g.DepthFunc(GL_LESS);
    // Opaque first, then see-through items blended over them.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            // The terrain after the other opaque items, and the sky after both: what they cover of
            // it is never shaded.
            DrawTerrain(view, items, light, s, lightViewProj, shadows, encode);
            if (view.clear == ClearMode::Sky) DrawSky(view, s, light, encode);
            // DrawTerrain and DrawSky make their own programs current. Uniform values belong to a
            // program, so those set above are still in place.
            g.UseProgram(p.id);
            g.Enable(GL_BLEND);
            g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // See-through items are hidden by opaque ones in front of them but leave no depth
            // behind, so they cannot cut holes in one another.
            g.DepthMask(GL_FALSE);
        }
        for (const DrawBatch& batch : batches) {
            if (batch.transparent != (pass == 1)) continue;
            // The first item's mesh and material settings are used for the whole batch; only the
            // matrix and colour come from each instance.
            const DrawItem& item = *batch.items.front();
            if (item.terrain) continue; // drawn by DrawTerrain
            const GlMesh& m = MeshFor(*item.mesh);
            UploadInstances(batch);
            g.Uniform1f(smooth, std::clamp(item.smoothness, 0.0f, 1.0f));
            g.Uniform1i(mode, item.receiveShadows ? shadowMode : 0);
            g.Uniform2f(tiling, item.tiling.x, item.tiling.y);
            g.Uniform2f(detailTiling, item.detailTiling.x, item.detailTiling.y);
            g.Uniform1i(hasDetail, item.detail ? 1 : 0);
            g.Uniform1i(hasNormalMap, item.normalMap ? 1 : 0);
            g.Uniform3f(emission, item.emission.r, item.emission.g, item.emission.b);
            BindMaterialTexture(3, item.detail);
            BindMaterialTexture(4, item.normalMap);
            // Unit 0 comes last, which leaves it active for whatever follows.
            BindMaterialTexture(0, item.texture);
            g.BindVertexArray(m.vao);
            auto instances = GLsizei(batch.items.size());
            g.DrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, instances);
            ++stats.drawCalls;
            // A mesh of 36 indices drawn 10 times counts as 12 * 10 = 120 triangles.
            stats.triangles += m.count / 3 * instances;
        }
    }
    // The final copy and the UI also read unit 0 and rely on their textures' own filter and
    // clamping, which a sampler left here would override.
    for (GLuint unit : {0u, 3u, 4u})
        g.BindSampler(unit, 0);
    g.Disable(GL_BLEND);
    // Left off, this would make the next depth clear do nothing.
    g.DepthMask(GL_TRUE);
}

// Draws the particles as camera-facing quads over the finished scene, one draw for each batch in
// the order given. They are tested against the scene's depth but write none.
void GlRenderDevice::DrawParticles(const ViewInfo& view, const LightInfo& light, const FrameSettings& s,
                                   bool encode) {
    if (!s.particles || !view.particles || view.particles->empty()) return;
    static_assert(sizeof(ParticleInstance) == 12 * sizeof(float), "three vec4 attributes per particle");
    Program& p = *particle_;
    g.UseProgram(p.id);
    Mat4 viewProj = view.projection * view.view;
    g.UniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, viewProj.m);
    g.Uniform3f(p["uCameraPos"], view.position.x, view.position.y, view.position.z);
    // The view matrix's rows are the camera's axes in the world.
    auto row = [&](int r) { return Vec3{view.view.at(r, 0), view.view.at(r, 1), view.view.at(r, 2)}; };
    // The right and up axes let the shader spread each quad in the plane of the screen.
    Vec3 right = row(0), up = row(1), forward = row(2);
    g.Uniform3f(p["uCameraRight"], right.x, right.y, right.z);
    g.Uniform3f(p["uCameraUp"], up.x, up.y, up.z);
    // Puffs are lit by the sky, and by the sun on the side that faces it.
    Vec3 sky = LightTint(s.skyTop, 0.25f, 1.1f);
    float li = light.present ? light.intensity : 0.0f;
    g.Uniform3f(p["uLight"], ToLinear(s.ambient.r) * sky.x, ToLinear(s.ambient.g) * sky.y,
                ToLinear(s.ambient.b) * sky.z);
    g.Uniform3f(p["uSunLight"], light.color.r * li, light.color.g * li, light.color.b * li);
    Vec3 toSun = -light.direction.Normalized();
    // The sun's direction in camera axes, with z pointing back to the viewer: a sun right behind
    // the camera gives (0, 0, 1).
    g.Uniform3f(p["uSunView"], Dot(toSun, right), Dot(toSun, up), -Dot(toSun, forward));
    g.Uniform1i(p["uFog"], s.fog ? 1 : 0);
    g.Uniform3f(p["uFogColor"], s.fogColor.r, s.fogColor.g, s.fogColor.b);
    g.Uniform2f(p["uFogRange"], s.fogStart, s.fogEnd);
    g.Uniform1i(p["uEncode"], encode ? 1 : 0);
    g.Uniform1f(p["uExposure"], s.exposure);
    GLint shape = p["uShape"], additive = p["uAdditive"];
    g.Enable(GL_DEPTH_TEST);
    g.DepthFunc(GL_LESS);
    g.DepthMask(GL_FALSE);
    g.Enable(GL_BLEND);
    g.BindVertexArray(particleVao_);
    // The GL_ARRAY_BUFFER binding is not part of the vertex array, so it is made here for the
    // uploads below.
    g.BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    for (const ParticleBatch& batch : *view.particles) {
        if (batch.instances.empty()) continue;
        // Additive batches only add light, so the order among their particles does not show. The
        // others cover what lies behind them by their alpha.
        bool add = batch.blend == ParticleBlend::Additive;
        if (add)
            g.BlendFunc(GL_ONE, GL_ONE);
        else
            g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        g.Uniform1i(shape, int(batch.shape));
        g.Uniform1i(additive, add ? 1 : 0);
        auto count = GLsizei(batch.instances.size());
        g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.instances.size() * sizeof(ParticleInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        // A strip of four corners makes the two triangles that are counted for each particle.
        g.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
        ++stats.drawCalls;
        stats.triangles += 2 * count;
        stats.particles += count;
    }
    g.BindVertexArray(0);
    g.Disable(GL_BLEND);
    g.DepthMask(GL_TRUE);
}

// Draws the terrain chunks, called by DrawItems between its two passes. Without terrain it returns
// before touching any state. Otherwise it leaves its own program current, which the caller has to
// replace.
void GlRenderDevice::DrawTerrain(const ViewInfo& view, const std::vector<DrawItem>& items,
                                 const LightInfo& light, const FrameSettings& s, const Mat4& lightViewProj,
                                 bool shadows, bool encode) {
    auto first = std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.terrain; });
    if (first == items.end()) return;
    Program& p = s.cheapShading ? *cheapTerrain_ : *terrain_;
    UseSceneProgram(p, view, light, s, lightViewProj, encode);
    // Layers on units 0, 3, 4, 5; the splat weights on 6.
    const int layerUnits[4] = {0, 3, 4, 5}, splatUnit = 6;
    const char* layerNames[4] = {"uLayer0", "uLayer1", "uLayer2", "uLayer3"};
    for (int k = 0; k < 4; ++k) {
        g.Uniform1i(p[layerNames[k]], layerUnits[k]);
        g.BindSampler(GLuint(layerUnits[k]), s.trilinear ? materialSampler_ : nearestMipSampler_);
    }
    g.Uniform1i(p["uSplat"], splatUnit);
    g.BindSampler(GLuint(splatUnit), s.trilinear ? materialSampler_ : nearestMipSampler_);
    int shadowMode = shadows ? int(light.shadows) : 0;
    // Ground beyond the light's box has no shadow to read: its chunks skip the lookup.
    Frustum reach = Frustum::FromMatrix(lightViewProj);
    g.Enable(GL_DEPTH_TEST);
    g.DepthFunc(GL_LESS);
    // The look whose textures and uniforms are set at the moment. Neighbouring chunks usually
    // share one, so the setup is repeated only when it changes.
    const TerrainLook* bound = nullptr;
    for (const DrawItem* chunk : NearestFirst(view, items, first)) {
        const DrawItem& item = *chunk;
        if (item.terrain != bound) {
            const TerrainLook& look = *item.terrain;
            bound = &look;
            const char* tintNames[4] = {"uLayerTint[0]", "uLayerTint[1]", "uLayerTint[2]", "uLayerTint[3]"};
            float scales[4], sides[4];
            for (int k = 0; k < 4; ++k) {
                // Turns a tile's size into repeats per unit: 4 becomes 0.25. The floor keeps a
                // size of 0 from dividing by zero and gives 100.
                scales[k] = 1.0f / std::max(look.tileSizes[k], 0.01f);
                sides[k] = look.sideProjected[k] ? 1.0f : 0.0f;
                g.Uniform3f(p[tintNames[k]], look.tints[k].r, look.tints[k].g, look.tints[k].b);
                // Slots past layerCount pass null and get the white texel, so no unit keeps a
                // texture from an earlier look.
                BindMaterialTexture(layerUnits[k], k < look.layerCount ? look.layers[k] : nullptr);
            }
            BindMaterialTexture(splatUnit, look.splat);
            g.Uniform4f(p["uLayerScale"], scales[0], scales[1], scales[2], scales[3]);
            g.Uniform4f(p["uLayerSides"], sides[0], sides[1], sides[2], sides[3]);
            g.Uniform1i(p["uLayerCount"], std::max(look.layerCount, 1));
        }
        g.Uniform1f(p["uSmoothness"], std::clamp(item.smoothness, 0.0f, 1.0f));
        // `reach` is consulted only when shadows are on, as lightViewProj is not filled in
        // otherwise.
        bool shaded = item.receiveShadows && shadowMode != 0;
        if (shaded) {
            Vec3 centre, extents;
            WorldBounds(*item.mesh, item.model, centre, extents);
            shaded = reach.Intersects(centre, extents);
        }
        g.Uniform1i(p["uShadowMode"], shaded ? shadowMode : 0);
        const GlMesh& m = MeshFor(*item.mesh);
        // A batch of one lets the chunk go through the same instance upload as other meshes, whose
        // vertex arrays read the model matrix from there.
        DrawBatch one{false, {&item}};
        UploadInstances(one);
        g.BindVertexArray(m.vao);
        g.DrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, 1);
        ++stats.drawCalls;
        stats.triangles += m.count / 3;
    }
    // Units 0, 3 and 4 keep the material sampler the mesh draws use.
    for (int unit : {5, 6})
        g.BindSampler(GLuint(unit), 0);
    g.ActiveTexture(GL_TEXTURE0);
}

// A null target means the window's framebuffer. Otherwise TargetFor may create or resize the
// storage, and the bind that follows holds whichever path it took.
void GlRenderDevice::BindOutput(const RenderTexture* target) {
    g.BindFramebuffer(GL_FRAMEBUFFER, target ? TargetFor(*target).fbo : 0);
}

// Frees the GPU copies of meshes that have not been drawn for more than kMeshIdleFrames frames.
// Nothing is lost by it: MeshFor uploads a mesh again if it comes back.
void GlRenderDevice::ReleaseIdleMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        GlMesh& m = it->second;
        if (m.lastFrame + kMeshIdleFrames >= frame_) {
            ++it;
            continue;
        }
        g.DeleteVertexArrays(1, &m.vao);
        g.DeleteBuffers(1, &m.vbo);
        g.DeleteBuffers(1, &m.ebo);
        it = meshes_.erase(it);
    }
}

// Call this before the frame's views and UI: it advances the frame counter that mesh use is
// stamped with and records the window size for ReadScreen. Idle meshes are looked for on every
// 60th frame.
void GlRenderDevice::BeginFrame(int w, int h) {
    if (++frame_ % 60 == 0) ReleaseIdleMeshes();
    stats = {};
    // A running total rather than a count for the frame, so it is put back after the reset.
    stats.textureBytes = textureBytes_;
    screenW_ = std::max(w, 1);
    screenH_ = std::max(h, 1);
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clears are cut to the scissor rectangle, so it is switched off to reach the whole window.
    g.Disable(GL_SCISSOR_TEST);
    g.Viewport(0, 0, screenW_, screenH_);
    g.ClearColor(0, 0, 0, 1);
    g.DepthMask(GL_TRUE);
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one camera's view by one of three routes. Views that keep the output's picture, or need
// nothing from the final copy, draw straight into the output with tone mapping in the shaders. The
// rest draw into the scene buffer and are copied over at the end.
void GlRenderDevice::DrawView(const ViewInfo& view, const std::vector<DrawItem>& items,
                              const LightInfo& light, const FrameSettings& s) {
    ++stats.views;
    int w = std::max(view.width, 1), h = std::max(view.height, 1);
    bool shadows = s.shadows && light.present && light.shadows != ShadowMode::None;
    Mat4 lightViewProj;
    if (shadows) {
        EnsureShadowMap(s.shadowMapSize);
        // Comes after EnsureShadowMap, whose size it uses for snapping to texels.
        lightViewProj = ShadowMatrix(view, light, s.shadowDistance);
        DrawShadows(items, lightViewProj, s.shadowMapSize);
    } else if (!shadowTex_) {
        // UseSceneProgram binds shadowTex_ with or without shadows, so a tiny map stands in until
        // one is needed.
        EnsureShadowMap(16);
    }
    bool keepsOutput = view.clear == ClearMode::DepthOnly || view.clear == ClearMode::Nothing;
    if (keepsOutput) {
        // Drawn straight over what the output already holds; no anti-aliasing or filter.
        BindOutput(view.target);
        g.Viewport(view.x, view.y, w, h);
        // The viewport does not limit a clear. The scissor does, and it keeps other views in the
        // same output from being wiped.
        g.Enable(GL_SCISSOR_TEST);
        g.Scissor(view.x, view.y, w, h);
        if (view.clear == ClearMode::DepthOnly) g.Clear(GL_DEPTH_BUFFER_BIT);
        g.Disable(GL_SCISSOR_TEST);
        DrawItems(view, items, light, s, lightViewProj, shadows, true);
        DrawParticles(view, light, s, true);
        return;
    }
    // Software renderers get no multisampling. If it was asked for, edge smoothing in the final
    // copy takes its place: a setting of 4 gives 0 samples and smoothEdges true there, but 4
    // samples and no forced smoothing elsewhere.
    int samples = multisamplingCostly_ ? 0 : std::clamp(s.msaaSamples, 0, 4);
    bool smoothEdges = s.edgeSmoothing || (multisamplingCostly_ && s.msaaSamples > 1);
    // Drawn at the render scale, stretched over the output rectangle by the final copy.
    float scale = std::clamp(s.renderScale, 0.25f, 1.0f);
    float blur = s.postEffects ? view.radialBlur : 0.0f;
    if (samples <= 1 && !smoothEdges && blur <= 0 && scale >= 1) {
        // Nothing for the final copy to do but tone map: each shader does it as it draws, straight
        // into the output (a copy of the whole picture costs as much as half the scene on a
        // software rasteriser).
        BindOutput(view.target);
        g.Viewport(view.x, view.y, w, h);
        g.Enable(GL_SCISSOR_TEST);
        g.Scissor(view.x, view.y, w, h);
        Color bg = EncodedBackground(view.background, s.exposure);
        g.ClearColor(bg.r, bg.g, bg.b, 1);
        g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.Disable(GL_SCISSOR_TEST);
        DrawItems(view, items, light, s, lightViewProj, shadows, true);
        DrawParticles(view, light, s, true);
        return;
    }
    // A width of 1280 at scale 0.5 gives 640. The floor of 1 matters for tiny views, where a width
    // of 1 at scale 0.25 rounds to 0.
    int sw = std::max(1, int(std::lround(float(w) * scale))),
        sh = std::max(1, int(std::lround(float(h) * scale)));
    // Without multisampling the copy only smooths, blurs or stretches: the shaders tone map as they
    // draw, and the scene buffer takes a quarter of the bytes a pixel of half floats does (writing
    // and reading those costs a software rasteriser more than a third of the copy).
    bool encoded = samples <= 1;
    // 0 and 1 both mean no multisampling and are passed as 0, so switching between them does not
    // rebuild the buffer.
    EnsureSceneBuffer(sw, sh, samples > 1 ? samples : 0, encoded);
    g.BindFramebuffer(GL_FRAMEBUFFER, scene_.msFbo ? scene_.msFbo : scene_.fbo);
    g.Viewport(0, 0, sw, sh);
    g.Disable(GL_SCISSOR_TEST);
    // The background colour is authored in sRGB; a scene buffer of linear light takes it linear.
    Color bg = encoded ? EncodedBackground(view.background, s.exposure)
                       : Color{ToLinear(view.background.r), ToLinear(view.background.g),
                               ToLinear(view.background.b), 1};
    g.ClearColor(bg.r, bg.g, bg.b, 1);
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The same `encoded` value must reach the draws, the background and the final copy, or parts
    // of the picture would be tone mapped twice or not at all.
    DrawItems(view, items, light, s, lightViewProj, shadows, encoded);
    DrawParticles(view, light, s, encoded);
    // A multisampled renderbuffer cannot be read as a texture, so its samples are first averaged
    // into scene_.color. This kind of blit needs source and destination rectangles of equal size.
    if (scene_.msFbo) {
        g.BindFramebuffer(GL_READ_FRAMEBUFFER, scene_.msFbo);
        g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.fbo);
        g.BlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Copy (or blur) the picture into the output rectangle.
    BindOutput(view.target);
    g.Viewport(view.x, view.y, w, h);
    // With the test off, depth is not written either, so the output's depth buffer keeps what it
    // held.
    g.Disable(GL_DEPTH_TEST);
    Program& p = *composite_;
    g.UseProgram(p.id);
    g.ActiveTexture(GL_TEXTURE0);
    g.BindTexture(GL_TEXTURE_2D, scene_.color);
    g.Uniform1i(p["uScene"], 0);
    g.Uniform1f(p["uBlur"], blur);
    g.Uniform1i(p["uSmooth"], smoothEdges ? 1 : 0);
    // The size of a texel in the scene buffer, not in the output, as that is the texture being
    // read.
    g.Uniform2f(p["uTexel"], 1.0f / float(sw), 1.0f / float(sh));
    g.Uniform2f(p["uCentre"], view.blurCentre.x, view.blurCentre.y);
    g.Uniform1f(p["uExposure"], s.exposure);
    g.Uniform1i(p["uEncoded"], encoded ? 1 : 0);
    g.BindVertexArray(emptyVao_);
    g.DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.fullscreenPasses;
    g.Enable(GL_DEPTH_TEST);
}

// Draws a UI batch over the target or the window. The batch is first culled, its vertices marked
// and its commands joined into longer runs, so fewer draws reach the driver. An empty batch leaves
// the state untouched.
void GlRenderDevice::DrawUi(const UiBatch& batch, RenderTexture* target, int width, int height) {
    if (batch.commands.empty()) return;
    BindOutput(target);
    g.Viewport(0, 0, width, height);
    g.Disable(GL_DEPTH_TEST);
    g.Enable(GL_BLEND);
    g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Program& p = *ui_;
    g.UseProgram(p.id);
    g.Uniform2f(p["uScreen"], float(width), float(height));
    g.Uniform1i(p["uTexture"], 0);
    g.BindVertexArray(uiVao_);
    g.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    CullInvisibleUi(batch, uiIndices_, uiCommands_);
    // The batch is const, so the marking works on a copy. The copy is a member and reuses its
    // memory from one call to the next.
    uiVertices_ = batch.vertices;
    // The marking runs first, as its result is an argument of the joining. Both must be done
    // before the uploads below, which send the arrays they leave behind.
    JoinUiRuns(uiCommands_, MarkPlainVertices(uiIndices_, uiCommands_, uiVertices_));
    g.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVertices_.size() * sizeof(UiVertex)), uiVertices_.data(),
                 GL_STREAM_DRAW);
    g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
    g.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiIndices_.size() * sizeof(uint32_t)), uiIndices_.data(),
                 GL_STREAM_DRAW);
    g.ActiveTexture(GL_TEXTURE0);
    for (auto& c : uiCommands_) {
        if (c.count == 0) continue;
        if (c.clip) {
            g.Enable(GL_SCISSOR_TEST);
            // GL raises an error for a negative size, so such a clip becomes an empty one that
            // hides its quads. The rectangle goes to GL as it is, with y counted from the bottom.
            g.Scissor(c.clipX, c.clipY, std::max(c.clipW, 0), std::max(c.clipH, 0));
        } else {
            // Otherwise the clip of the command before would still apply.
            g.Disable(GL_SCISSOR_TEST);
        }
        g.BindTexture(GL_TEXTURE_2D, TextureFor(c.texture));
        // With an index buffer bound, the pointer is a byte offset into it: a first index of 12
        // becomes 48.
        g.DrawElements(GL_TRIANGLES, GLsizei(c.count), GL_UNSIGNED_INT,
                       (void*)(uintptr_t(c.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    // Counted from the batch as submitted, before culling, at six indices a quad: 600 indices are
    // 100 quads.
    stats.uiQuads += int(batch.indices.size() / 6);
    g.Disable(GL_SCISSOR_TEST);
    g.Disable(GL_BLEND);
    g.Enable(GL_DEPTH_TEST);
    g.BindVertexArray(0);
}

// Reads a target's pixels as RGBA bytes, bottom row first as GL stores them. `target` must not be
// null. One that was never drawn is created here and reads as black.
std::vector<uint8_t> GlRenderDevice::ReadTarget(const RenderTexture* target) {
    // Widened before multiplying, so the byte count of a large target does not overflow an int.
    std::vector<uint8_t> out(size_t(target->width()) * size_t(target->height()) * 4);
    g.BindFramebuffer(GL_FRAMEBUFFER, TargetFor(*target).fbo);
    g.ReadPixels(0, 0, target->width(), target->height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return out;
}

// Reads the window's picture, bottom row first, at the size given to the last BeginFrame. It
// belongs before the buffer swap, after which the back buffer's contents are undefined.
std::vector<uint8_t> GlRenderDevice::ReadScreen(int& width, int& height) {
    width = screenW_;
    height = screenH_;
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    g.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // Alpha in the window is whatever blending left there, so every fourth byte, from index 3 on,
    // is set to opaque.
    for (size_t i = 3; i < out.size(); i += 4)
        out[i] = 255;
    return out;
}

} // namespace engine
