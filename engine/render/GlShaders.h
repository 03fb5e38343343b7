#pragma once
// Shader sources of the OpenGL device. The version line is added by the device ("#version 330 core"
// on the desktop, "#version 300 es" with precision lines on phones); the bodies are the same.
namespace engine::gl::shaders {

// Every mesh draw is instanced: each instance brings its model matrix, normal matrix and colour.
#define STUNT_GL_MESH_ATTRIBUTES                                                                             \
    "layout(location = 0) in vec3 aPosition;\n"                                                              \
    "layout(location = 1) in vec3 aNormal;\n"                                                                \
    "layout(location = 2) in vec2 aUv;\n"                                                                    \
    "layout(location = 3) in vec4 aModel0;\n"                                                                \
    "layout(location = 4) in vec4 aModel1;\n"                                                                \
    "layout(location = 5) in vec4 aModel2;\n"                                                                \
    "layout(location = 6) in vec4 aModel3;\n"                                                                \
    "layout(location = 7) in vec4 aColor;\n"                                                                 \
    "layout(location = 8) in vec3 aNormal0;\n"                                                               \
    "layout(location = 9) in vec3 aNormal1;\n"                                                               \
    "layout(location = 10) in vec3 aNormal2;\n"

// Light worked out per vertex: sky light (times `tint`) into vAmbient, sunlight before the shadow
// (times the same) into vSun, the sun's highlight, how far the surface turns from the sun (the
// shadow's bias) and the share of fog.
#define STUNT_GL_VERTEX_LIGHT                                                                                \
    "uniform float uSmoothness;\n"                                                                           \
    "uniform vec3 uCameraPos;\n"                                                                             \
    "uniform vec3 uLightDir;\n"                                                                              \
    "uniform vec3 uLightColor;\n"                                                                            \
    "uniform vec3 uAmbient;\n"                                                                               \
    "uniform vec3 uSkyAmbient;\n"                                                                            \
    "uniform vec3 uGroundAmbient;\n"                                                                         \
    "uniform int uFog;\n"                                                                                    \
    "uniform vec2 uFogRange;\n"                                                                              \
    "out vec3 vAmbient;\n"                                                                                   \
    "out vec3 vSun;\n"                                                                                       \
    "out vec3 vHighlight;\n"                                                                                 \
    "out float vSlope;\n"                                                                                    \
    "out float vFog;\n"                                                                                      \
    "void LightVertex(vec3 world, vec3 n, vec3 tint) {\n"                                                    \
    "    vec3 v = normalize(uCameraPos - world);\n"                                                          \
    "    vec3 l = -uLightDir;\n"                                                                             \
    "    float ndl = max(dot(n, l), 0.0);\n"                                                                 \
    "    vAmbient = tint * uAmbient * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);\n"                  \
    "    vSun = uLightColor * tint * ndl;\n"                                                                 \
    "    float shininess = mix(8.0, 96.0, uSmoothness);\n"                                                   \
    "    vHighlight = uLightColor * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * uSmoothness * 0.4 " \
    "*\n"                                                                                                    \
    "                 step(0.0, ndl);\n"                                                                     \
    "    vSlope = 1.0 - abs(dot(n, l));\n"                                                                   \
    "    float f = 0.0;\n"                                                                                   \
    "    if (uFog == 1) {\n"                                                                                 \
    "        f = clamp((length(uCameraPos - world) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), " \
    "0.0, 1.0);\n"                                                                                           \
    "        f = f * f * (3.0 - 2.0 * f);\n"                                                                 \
    "    }\n"                                                                                                \
    "    vFog = f;\n"                                                                                        \
    "}\n"

// At the least work a pixel (STUNT_CHEAP) the light, the highlight and the fog are worked out per
// vertex; the pixel reads its picture and the shadow alone.
inline constexpr const char* kMeshVertex =
    STUNT_GL_MESH_ATTRIBUTES "#ifdef STUNT_CHEAP\n" STUNT_GL_VERTEX_LIGHT "#endif\n"
                             R"(
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
#ifdef STUNT_CHEAP
    vec3 n = normalize(vNormal);
    if (dot(n, uCameraPos - world.xyz) < 0.0) n = -n; // both sides lit as the side seen
    LightVertex(world.xyz, n, vec3(1.0));
#endif
}
)";

// Colours and pictures are authored in sRGB and lit in linear light. The picture goes through the
// filmic curve and back to sRGB in the final copy, or here (uEncode) when drawn straight to the output.
// Both conversions are close polynomials rather than powers (within about 1/100 of the curves, the
// encoding keeping its straight foot): powers cost a software rasteriser dearly on every pixel.
#define STUNT_GL_COLOUR_FUNCTIONS                                                                            \
    "vec3 Filmic(vec3 x) {\n"                                                                                \
    "    x = max(x, vec3(0.0));\n"                                                                           \
    "    return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);\n"                  \
    "}\n"                                                                                                    \
    "vec3 ToLinear(vec3 c) { c = max(c, vec3(0.0)); return c * c * (0.75 + 0.25 * c); }\n"                   \
    "vec3 ToSrgb(vec3 c) { c = max(c, vec3(0.0)); return min(c * 12.92, 1.14 * sqrt(c) - 0.14 * c); }\n"

// The share of the sun's light that reaches a point (1: all), from the point's place in the light's
// clip space and how far its surface turns from the sun (0 facing it, 1 edge on), which deepens the
// bias. Hard shadows and the soft ones at low quality read the map once through the comparison
// sampler (its linear filter blends the four nearest texels); soft ones at uShadowTaps 4 read it
// four times in a square round the point, a texel and a half apart. One function for every lit pass.
#define STUNT_GL_SHADOW_FUNCTIONS                                                                            \
    "uniform int uShadowMode;\n"                                                                             \
    "uniform int uShadowTaps;\n"                                                                             \
    "uniform float uShadowStrength;\n"                                                                       \
    "uniform float uShadowTexel;\n"                                                                          \
    "uniform sampler2DShadow uShadowMap;\n"                                                                  \
    "float ShadowFactor(vec4 shadowPos, float slope) {\n"                                                    \
    "    if (uShadowMode == 0) return 1.0;\n"                                                                \
    "    vec3 p = shadowPos.xyz / shadowPos.w * 0.5 + 0.5;\n"                                                \
    "    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"              \
    "    float z = p.z - (0.0008 + 0.002 * clamp(slope, 0.0, 1.0));\n"                                       \
    "    float lit;\n"                                                                                       \
    "    if (uShadowMode == 2 && uShadowTaps == 4) {\n"                                                      \
    "        float o = uShadowTexel * 0.75;\n"                                                               \
    "        lit = 0.25 * (texture(uShadowMap, vec3(p.x - o, p.y - o, z)) +\n"                               \
    "                      texture(uShadowMap, vec3(p.x + o, p.y - o, z)) +\n"                               \
    "                      texture(uShadowMap, vec3(p.x - o, p.y + o, z)) +\n"                               \
    "                      texture(uShadowMap, vec3(p.x + o, p.y + o, z)));\n"                               \
    "    } else {\n"                                                                                         \
    "        lit = texture(uShadowMap, vec3(p.xy, z));\n"                                                    \
    "    }\n"                                                                                                \
    "    return mix(1.0, lit, uShadowStrength);\n"                                                           \
    "}\n"

inline constexpr const char* kMeshFragment = STUNT_GL_COLOUR_FUNCTIONS STUNT_GL_SHADOW_FUNCTIONS R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec2 uTiling;
uniform int uHasDetail;
uniform sampler2D uDetail;
uniform vec2 uDetailTiling;
uniform int uHasNormalMap;
uniform sampler2D uNormalMap;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uHasEnv;
uniform samplerCube uEnv;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uEncode;
uniform float uExposure;
out vec4 fragColor;

// Bends the surface normal by the normal map, in a frame built from the screen-space slopes of the
// position and the UVs (no tangents needed in the mesh).
vec3 MappedNormal(vec3 n, vec2 uv) {
    if (uHasNormalMap == 0) return n;
    vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
    vec2 du1 = dFdx(uv), du2 = dFdy(uv);
    vec3 t = dp1 * du2.y - dp2 * du1.y;
    vec3 b = dp2 * du1.x - dp1 * du2.x;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-12));
    vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
    return normalize(t * scale * m.x + b * scale * m.y + n * m.z);
}

#ifdef STUNT_CHEAP
in vec3 vAmbient;
in vec3 vSun;
in vec3 vHighlight;
in float vSlope;
in float vFog;
void main() {
    vec4 picture = texture(uTexture, vUv * uTiling);
    vec4 base = vec4(ToLinear(vColor.rgb * picture.rgb), vColor.a * picture.a);
    if (uHasDetail == 1) base.rgb *= texture(uDetail, vUv * uDetailTiling).rgb * 2.0;
    float shadow = ShadowFactor(vShadow, vSlope);
    vec3 colour = base.rgb * (vAmbient + vSun * shadow) + vHighlight * shadow + ToLinear(uEmission);
    if (uFog == 1) colour = mix(colour, ToLinear(uFogColor), vFog);
    if (uEncode == 1) colour = ToSrgb(Filmic(colour * uExposure));
    fragColor = vec4(colour, base.a);
}
#else
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    if (dot(n, v) < 0.0) n = -n;
    vec2 uv = vUv * uTiling;
    vec4 picture = texture(uTexture, uv);
    vec4 base = vec4(ToLinear(vColor.rgb * picture.rgb), vColor.a * picture.a);
    if (uHasDetail == 1) base.rgb *= texture(uDetail, vUv * uDetailTiling).rgb * 2.0;
    n = MappedNormal(n, uv);
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    float shadow = ShadowFactor(vShadow, 1.0 - abs(dot(n, l)));
    // Sky-coloured light from above, ground-coloured from below.
    vec3 ambient = uAmbient * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 colour = base.rgb * (ambient + uLightColor * ndl * shadow);
    vec3 h = normalize(l + v);
    float shininess = mix(8.0, 96.0, uSmoothness);
    colour += uLightColor * pow(max(dot(n, h), 0.0), shininess) * uSmoothness * 0.4 * shadow * step(0.0, ndl);
    if (uHasEnv == 1) {
        vec3 r = reflect(-v, n);
        vec3 env = ToLinear(texture(uEnv, vec3(r.x, r.y, -r.z)).rgb);
        float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
        colour = mix(colour, env, clamp(uSmoothness * (0.15 + 0.6 * fresnel), 0.0, 1.0));
    }
    colour += ToLinear(uEmission);
    if (uFog == 1) {
        float f = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        colour = mix(colour, ToLinear(uFogColor), f * f * (3.0 - 2.0 * f));
    }
    if (uEncode == 1) colour = ToSrgb(Filmic(colour * uExposure));
    fragColor = vec4(colour, base.a);
}
#endif
)";

// Places vertices as the light sees them. Unlike kMeshVertex, the model matrix is a uniform, so it
// has to be set before each mesh that stands elsewhere. Both matrices must equal those the lit
// pass uses, since that pass projects the same point again through its own uLightViewProj and
// compares depths; a mismatch would slide shadows off their casters. With the default depth range,
// a light-space z of 0.2 is stored as 0.6, and the lit shader reaches the same 0.6 by its * 0.5 +
// 0.5. No bias is added here; the lookup subtracts it, 0.0008 for a mesh surface facing the light.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A triangle that covers the screen at the depth given (clip space), from gl_VertexID alone.
#define STUNT_GL_FULLSCREEN_VERTEX(depth)                                                                    \
    "out vec2 vUv;\n"                                                                                        \
    "void main() {\n"                                                                                        \
    "    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"                            \
    "    vUv = p;\n"                                                                                         \
    "    gl_Position = vec4(p * 2.0 - 1.0, " depth ", 1.0);\n"                                               \
    "}\n"

inline constexpr const char* kFullscreenVertex = STUNT_GL_FULLSCREEN_VERTEX("0.0");

// The sky's triangle covers the screen on the far plane: drawn after the opaque scene with the depth
// test, it shades only the pixels nothing else covers.
inline constexpr const char* kSkyVertex = STUNT_GL_FULLSCREEN_VERTEX("1.0");

// Smooth value noise over the plane (clouds, smoke).
#define STUNT_GL_NOISE_FUNCTIONS                                                                             \
    "float Hash(vec2 p) {\n"                                                                                 \
    "    p = fract(p * vec2(123.34, 456.21));\n"                                                             \
    "    p += dot(p, p + 45.32);\n"                                                                          \
    "    return fract(p.x * p.y);\n"                                                                         \
    "}\n"                                                                                                    \
    "float ValueNoise(vec2 p) {\n"                                                                           \
    "    vec2 i = floor(p), f = fract(p);\n"                                                                 \
    "    f = f * f * (3.0 - 2.0 * f);\n"                                                                     \
    "    float a = Hash(i), b = Hash(i + vec2(1.0, 0.0)), c = Hash(i + vec2(0.0, 1.0)), d = Hash(i + "       \
    "vec2(1.0, 1.0));\n"                                                                                     \
    "    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);\n"                                                 \
    "}\n"

// The sky: a gradient from horizon to zenith, a sun with a glow where the light comes from, and a
// layer of clouds projected on a plane high above.
inline constexpr const char* kSkyFragment = STUNT_GL_COLOUR_FUNCTIONS R"(
in vec2 vUv;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uCloudCover;
uniform vec3 uCloudColor;
uniform int uEncode;
uniform float uExposure;
out vec4 fragColor;
)" STUNT_GL_NOISE_FUNCTIONS R"(
float Clouds(vec2 p) {
    float v = 0.0, amp = 0.5;
#ifdef STUNT_CHEAP
    const int kOctaves = 2;
#else
    const int kOctaves = 4;
#endif
    for (int i = 0; i < kOctaves; ++i) {
        v += ValueNoise(p) * amp;
        p = p * 2.03 + vec2(17.1, 9.2);
        amp *= 0.5;
    }
    return v;
}

void main() {
    vec4 a = uInvViewProj * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 colour = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uGround, pow(-dir.y, 0.4));
    colour = ToLinear(colour);
    float toSun = max(dot(dir, uSunDir), 0.0);
    vec3 sun = ToLinear(uSunColor);
    if (dir.y > -0.02) {
        colour += sun * (pow(toSun, 12.0) * 0.25 + pow(toSun, 900.0) * 6.0);
        if (uCloudCover > 0.0 && dir.y > 0.0) {
            vec2 p = dir.xz / (dir.y + 0.08) * 0.9;
            float c = smoothstep(1.0 - uCloudCover, 1.25 - uCloudCover * 0.6, Clouds(p));
            c *= smoothstep(0.0, 0.12, dir.y); // thin out towards the horizon
            vec3 cloud = ToLinear(uCloudColor) * (0.75 + 0.35 * pow(toSun, 4.0));
            colour = mix(colour, cloud, c * 0.9);
        }
    }
    if (uEncode == 1) colour = ToSrgb(Filmic(colour * uExposure));
    fragColor = vec4(colour, 1.0);
}
)";

// The lit picture to the output: radial blur when asked, else edge smoothing when asked, then the
// filmic curve and sRGB encoding. Edge smoothing reads the four diagonal neighbours, finds the
// direction along an edge from their brightness and blends the picture along it (two or four reads
// more); where the wider blend would pull in a colour from beyond the edge, the narrow one is kept.
inline constexpr const char* kCompositeFragment = STUNT_GL_COLOUR_FUNCTIONS R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uBlur;
uniform vec2 uCentre;
uniform float uExposure;
uniform int uSmooth;
uniform vec2 uTexel;
uniform int uEncoded; // 1: the scene is tone mapped already (display colours)
out vec4 fragColor;
// A texel's light in the scene's units: an encoded one is taken back to light (after the curve), so
// edges blend in light as they do in a scene of linear light.
vec3 Light(vec3 c) {
    return uEncoded == 1 ? ToLinear(c) : c;
}
// Brightness for finding edges, near the display's (an encoded texel's own).
float Luma(vec3 c) {
    const vec3 kWeights = vec3(0.299, 0.587, 0.114);
    return uEncoded == 1 ? dot(c, kWeights) : sqrt(dot(c * uExposure, kWeights));
}
float LumaOfLight(vec3 light) {
    return Luma(uEncoded == 1 ? ToSrgb(light) : light);
}
// The picture's own texels (no filter: the neighbours lie whole texels away), clamped to its edge.
vec3 Texel(ivec2 p) {
    return texelFetch(uScene, clamp(p, ivec2(0), textureSize(uScene, 0) - 1), 0).rgb;
}
vec3 Smoothed() {
    ivec2 at = ivec2(vUv / uTexel);
    vec3 m = Texel(at);
    float nw = Luma(Texel(at + ivec2(-1, 1)));
    float ne = Luma(Texel(at + ivec2(1, 1)));
    float sw = Luma(Texel(at + ivec2(-1, -1)));
    float se = Luma(Texel(at + ivec2(1, -1)));
    float lm = Luma(m);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.125)) return m;
    // Across the edge the brightness changes most; along it (at right angles) the least.
    vec2 dir = vec2((sw + se) - (nw + ne), (ne + se) - (nw + sw));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (Light(texture(uScene, vUv - dir / 6.0).rgb) + Light(texture(uScene, vUv + dir / 6.0).rgb));
    vec3 b = 0.5 * a + 0.25 * (Light(texture(uScene, vUv - dir * 0.5).rgb) +
                               Light(texture(uScene, vUv + dir * 0.5).rgb));
    float lb = LumaOfLight(b);
    vec3 blended = (lb < lo || lb > hi) ? a : b;
    return uEncoded == 1 ? ToSrgb(blended) : blended;
}
void main() {
    vec3 colour = vec3(0.0);
    if (uBlur > 0.0) {
        const int kSamples = 12;
        for (int i = 0; i < kSamples; ++i) {
            float s = 1.0 - uBlur * float(i) / float(kSamples - 1);
            colour += texture(uScene, uCentre + (vUv - uCentre) * s).rgb;
        }
        colour /= float(kSamples);
    } else if (uSmooth != 0) {
        colour = Smoothed();
    } else {
        colour = texture(uScene, vUv).rgb;
    }
    fragColor = vec4(uEncoded == 1 ? colour : ToSrgb(Filmic(colour * uExposure)), 1.0);
}
)";

// Maps positions from the units of uScreen to clip space. With uScreen at 800 by 600, the point
// (200, 150) becomes (0.25, 0.25), then (-0.5, -0.5), and (0, 0) lands on (-1, -1), the lower left
// corner in OpenGL. There is no vertical flip, so y has to grow upwards in the vertex data.
// uScreen must be above zero on both axes because it divides, and must use the same units as the
// positions or the whole layout scales. Every vertex gets z = 0, so depth can't order overlapping
// elements; that has to come from the order in which they are drawn.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
// Texels with nothing to show are left out (no blend: the wide see-through parts of full-screen
// pictures cost nothing). Plain-colour triangles carry texture coordinates of -4 and read white, so
// they share a draw with the pictures beside them.
void main() {
    vec4 picture = vUv.x < -2.0 ? vec4(1.0) : texture(uTexture, vUv);
    fragColor = picture * vColor;
    if (fragColor.a < 0.5 / 255.0) discard;
}
)";

// Particles: a camera-facing quad per instance, from gl_VertexID (a strip of four). A particle with a
// stretch is drawn as a streak trailing along it (sparks); the others turn by their rotation.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aStretchRotation;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
out float vSeed;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    float radius = aPositionSize.w * 0.5;
    vec3 centre = aPositionSize.xyz;
    vec3 toCamera = normalize(uCameraPos - centre);
    vec3 along = aStretchRotation.xyz - toCamera * dot(aStretchRotation.xyz, toCamera);
    float streak = length(along);
    vec3 right;
    vec3 up;
    if (streak > 0.001) {
        up = along / streak * (radius + streak * 0.5);
        right = normalize(cross(toCamera, along)) * radius;
        centre -= along * 0.5;
    } else {
        float c = cos(aStretchRotation.w), s = sin(aStretchRotation.w);
        right = (uCameraRight * c + uCameraUp * s) * radius;
        up = (uCameraUp * c - uCameraRight * s) * radius;
    }
    vWorld = centre + right * corner.x + up * corner.y;
    vUv = corner * 0.5 + 0.5;
    vColor = aColor;
    vSeed = aStretchRotation.w;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// uShape 0: a soft, lumpy puff lit by the scene (smoke, dust); 1: a glow with a white-hot core,
// light of its own (sparks, flames, bursts). Additive ones come premultiplied (blend one, one).
inline constexpr const char* kParticleFragment = STUNT_GL_COLOUR_FUNCTIONS R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in float vSeed;
uniform int uShape;
uniform int uAdditive;
uniform vec3 uLight;
uniform vec3 uSunLight;
uniform vec3 uSunView;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uEncode;
uniform float uExposure;
out vec4 fragColor;
)" STUNT_GL_NOISE_FUNCTIONS R"(

void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r2 = dot(p, p);
    if (r2 >= 1.0) discard;
    vec3 colour = ToLinear(vColor.rgb);
    float alpha;
    if (uShape == 0) {
        // A lumpy edge (noise moves it in and out) round a denser middle, shaded as a ball lit by
        // the sun (uSunView: the way to the sun in the view's axes, z toward the viewer).
        float n = ValueNoise(p * 1.6 + vSeed * 7.0) * 0.65 + ValueNoise(p * 3.7 - vSeed * 3.0) * 0.35;
        float d = sqrt(r2) + (n - 0.5) * 0.55;
        alpha = 1.0 - smoothstep(0.25, 0.95, d);
        vec3 normal = normalize(vec3(p, sqrt(1.0 - r2) + 0.35));
        float sun = max(dot(normal, uSunView), 0.0);
        colour *= uLight + uSunLight * (0.2 + 0.55 * sun) * (0.85 + 0.3 * n);
    } else {
        alpha = exp(-r2 * 4.0) * (1.0 - r2);
        float core = pow(1.0 - r2, 8.0);
        colour = mix(colour, vec3(max(colour.r, max(colour.g, colour.b))), core * 0.7);
    }
    alpha *= vColor.a;
    float f = 0.0;
    if (uFog == 1) {
        f = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        f = f * f * (3.0 - 2.0 * f);
    }
    if (uAdditive == 1) {
        colour *= alpha * (1.0 - f);
    } else {
        colour = mix(colour, ToLinear(uFogColor), f);
    }
    if (uEncode == 1) colour = ToSrgb(Filmic(colour * uExposure));
    fragColor = vec4(colour, alpha);
}
)";

// Terrain chunks: up to four ground layers blended by the splat weights at the mesh's UVs, each
// picture repeating over world x and z under broad light and dark patches; lit and fogged like the
// meshes. The ground is rough and its normals turn slowly across a vertex's spacing, so its light
// (sky, sun, a faint highlight), its patches, its fog and its splat weights (one texel a grid point)
// are worked out per vertex; only the pictures and the shadow are read per pixel.
inline constexpr const char* kTerrainVertex =
    STUNT_GL_COLOUR_FUNCTIONS STUNT_GL_MESH_ATTRIBUTES STUNT_GL_VERTEX_LIGHT R"(
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec2 vGround; // world x and z
out float vHeight; // world y
out vec3 vGroundNormal;
out vec4 vShadow;
uniform sampler2D uSplat;
out vec4 vWeights; // the splat weights, read per vertex (one a grid point) rather than per pixel

// Slow light and dark patches over the ground (tens of metres across), so the repeats of the
// pictures do not line up across a valley.
float Patches(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    vec4 h = fract(sin(vec4(dot(i, vec2(127.1, 311.7)), dot(i + vec2(1.0, 0.0), vec2(127.1, 311.7)),
                            dot(i + vec2(0.0, 1.0), vec2(127.1, 311.7)), dot(i + vec2(1.0, 1.0), vec2(127.1, 311.7)))) *
                   43758.5453);
    return mix(mix(h.x, h.y, f.x), mix(h.z, h.w, f.x), f.y);
}

void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    // The ground's colour and patches.
    LightVertex(world.xyz, n, ToLinear(aColor.rgb) * (0.9 + 0.2 * Patches(world.xz * 0.017)));
    vGround = world.xz;
    vHeight = world.y;
    vGroundNormal = n;
    vWeights = textureLod(uSplat, aUv, 0.0);
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kTerrainFragment = STUNT_GL_COLOUR_FUNCTIONS STUNT_GL_SHADOW_FUNCTIONS R"(
in vec2 vGround;
in float vHeight;
in vec3 vGroundNormal;
in vec4 vShadow;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vHighlight;
in float vSlope;
in float vFog;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform vec4 uLayerScale; // 1 / tile size of each layer
uniform vec3 uLayerTint[4];
uniform vec4 uLayerSides; // 1: the layer is pictured from the side on steep faces
uniform int uLayerCount;
uniform vec3 uFogColor;
uniform int uEncode;
uniform float uExposure;
out vec4 fragColor;

// A layer's picture, repeating over world x and z (in sRGB: the blend is made linear once). A layer
// of the slopes (rock) is pictured from the side where the ground is steep, so that it is not
// stretched down a cliff: the pictures over x-y and z-y blend in as the ground turns from level,
// past about 40 degrees (the cheap shading keeps the view from above).
vec3 Layer(sampler2D picture, float scale, vec3 tint, float sides) {
    vec3 top = texture(picture, vGround * scale).rgb;
#ifndef STUNT_CHEAP
    if (sides > 0.0) {
        // The eighth power by three squarings (a power costs a software rasteriser far more).
        vec3 b = vGroundNormal * vGroundNormal;
        b = b / (b.x + b.y + b.z); // the squares of the normal's unit form
        b *= b;
        b *= b;
        b /= b.x + b.y + b.z;
        if (b.y < 0.98) {
            vec3 acrossX = texture(picture, vec2(vGround.y, vHeight) * scale).rgb;
            vec3 acrossZ = texture(picture, vec2(vGround.x, vHeight) * scale).rgb;
            top = top * b.y + acrossX * b.x + acrossZ * b.z;
        }
    }
#endif
    return top * tint;
}

in vec4 vWeights;
void main() {
    vec4 w = vWeights;
    if (uLayerCount < 4) w.a = 0.0;
    if (uLayerCount < 3) w.b = 0.0;
    if (uLayerCount < 2) w.g = 0.0;
    // Faint weights are left out (a picture fewer to read), the rest scaled back up to one; the
    // cheap shading leaves out more (narrower blends between the layers).
#ifdef STUNT_CHEAP
    w *= step(vec4(0.12), w);
#else
    w *= step(vec4(0.03), w);
#endif
    w /= max(dot(w, vec4(1.0)), 0.0001);
    vec3 base = vec3(0.0);
    if (w.r > 0.0) base += w.r * Layer(uLayer0, uLayerScale.x, uLayerTint[0], uLayerSides.x);
    if (w.g > 0.0) base += w.g * Layer(uLayer1, uLayerScale.y, uLayerTint[1], uLayerSides.y);
    if (w.b > 0.0) base += w.b * Layer(uLayer2, uLayerScale.z, uLayerTint[2], uLayerSides.z);
    if (w.a > 0.0) base += w.a * Layer(uLayer3, uLayerScale.w, uLayerTint[3], uLayerSides.w);
    base = ToLinear(base);
    vec3 colour = base * vAmbient + (base * vSun + vHighlight) * ShadowFactor(vShadow, vSlope);
    colour = mix(colour, ToLinear(uFogColor), vFog);
    if (uEncode == 1) colour = ToSrgb(Filmic(colour * uExposure));
    fragColor = vec4(colour, 1.0);
}
)";

} // namespace engine::gl::shaders

#undef STUNT_GL_COLOUR_FUNCTIONS
#undef STUNT_GL_NOISE_FUNCTIONS
#undef STUNT_GL_SHADOW_FUNCTIONS
#undef STUNT_GL_MESH_ATTRIBUTES
#undef STUNT_GL_FULLSCREEN_VERTEX
#undef STUNT_GL_VERTEX_LIGHT
