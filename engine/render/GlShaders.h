/*
 * Holds the GLSL bodies for every drawing stage as compile-time strings, which have to be paired
 * as vertex and fragment stages whose in and out names agree. kMeshVertex feeds both the mesh and
 * terrain fragments, kFullscreenVertex feeds sky and composite, and the depth and UI pairs stand
 * alone. Depth written through the depth pair is what the lit shaders compare against, so that
 * pass has to come first. Lit and sky colours stay linear until one encoding step, either uEncode
 * or the composite; applying both would tone-map the picture twice. The colour functions are a
 * macro pasted in by literal concatenation, and undefined at the end.
 */
#pragma once
// Shader sources of the OpenGL device. The version line is added by the device ("#version 330 core"
// on the desktop, "#version 300 es" with precision lines on phones); the bodies are the same.
namespace engine::gl::shaders {

// Every mesh draw is instanced: each instance brings its model matrix, normal matrix and colour.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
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
}
)";

// Colours and pictures are authored in sRGB and lit in linear light. The picture goes through the
// filmic curve and back to sRGB in the final copy, or here (uEncode) when drawn straight to the output.
#define STUNT_GL_COLOUR_FUNCTIONS                                                                           \
    "vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }\n"                                 \
    "vec3 Filmic(vec3 x) {\n"                                                                               \
    "    x = max(x, vec3(0.0));\n"                                                                          \
    "    return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);\n"                 \
    "}\n"                                                                                                   \
    "vec3 ToSrgb(vec3 c) {\n"                                                                               \
    "    vec3 lo = c * 12.92, hi = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;\n"                              \
    "    return mix(lo, hi, step(vec3(0.0031308), c));\n"                                                   \
    "}\n"

// The normal is turned towards the viewer before the normal map bends it, so back faces are lit as
// fronts. A detail texel of 0.5 leaves the base unchanged, because it is doubled. Points outside
// the shadow map count as lit. The shadow loop is fixed at -2 to 2, so a radius of 1 averages 9
// lookups, 2 averages 25, and larger values add nothing. Fog comes after emission, so glowing
// surfaces fade too: with a range of 100 to 300, a distance of 150 gives f = 0.25 and a fog weight
// of 0.0625 * 2.5 = 0.156.
inline constexpr const char* kMeshFragment = STUNT_GL_COLOUR_FUNCTIONS R"(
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
uniform int uShadowMode;
uniform int uFilterRadius;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform int uHasEnv;
uniform samplerCube uEnv;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uEncode;
uniform float uExposure;
out vec4 fragColor;

float ShadowFactor(vec3 n) {
    if (uShadowMode == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = clamp(1.0 - abs(dot(n, -uLightDir)), 0.0, 1.0);
    float bias = 0.0008 + 0.002 * slope;
    float lit = 0.0;
    float count = 0.0;
    int r = uShadowMode == 2 ? uFilterRadius : 0;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            if (abs(x) > r || abs(y) > r) continue;
            vec2 offset = vec2(float(x), float(y)) * uShadowTexel * 1.5;
            lit += texture(uShadowMap, vec3(p.xy + offset, p.z - bias));
            count += 1.0;
        }
    }
    return mix(1.0, lit / count, uShadowStrength);
}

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
    float shadow = ShadowFactor(n);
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
)";

// Terrain chunks (drawn with kMeshVertex): up to four ground layers blended by the splat weights
// at the mesh's UVs, each picture repeating over world x and z under broad light and dark patches;
// lit and fogged like the meshes.
inline constexpr const char* kTerrainFragment = STUNT_GL_COLOUR_FUNCTIONS R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in vec4 vColor;
uniform sampler2D uSplat;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform vec4 uLayerScale; // 1 / tile size of each layer
uniform vec3 uLayerTint[4];
uniform int uLayerCount;
uniform float uSmoothness;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uShadowMode;
uniform int uFilterRadius;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uEncode;
uniform float uExposure;
out vec4 fragColor;

float TerrainShadow(vec3 n) {
    if (uShadowMode == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.001 + 0.002 * clamp(1.0 - abs(dot(n, -uLightDir)), 0.0, 1.0);
    int r = uShadowMode == 2 ? uFilterRadius : 0;
    float lit = 0.0, count = 0.0;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            if (abs(x) > r || abs(y) > r) continue;
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, p.z - bias));
            count += 1.0;
        }
    }
    return mix(1.0, lit / count, uShadowStrength);
}

// A layer's picture, repeating over world x and z.
vec3 Layer(sampler2D picture, float scale, vec3 tint) {
    return ToLinear(texture(picture, vWorld.xz * scale).rgb * tint);
}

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
    vec4 w = texture(uSplat, vUv);
    if (uLayerCount < 4) w.a = 0.0;
    if (uLayerCount < 3) w.b = 0.0;
    if (uLayerCount < 2) w.g = 0.0;
    // Faint weights are left out (a picture fewer to read), the rest scaled back up to one.
    w *= step(vec4(0.03), w);
    w /= max(dot(w, vec4(1.0)), 0.0001);
    vec3 base = vec3(0.0);
    if (w.r > 0.0) base += w.r * Layer(uLayer0, uLayerScale.x, uLayerTint[0]);
    if (w.g > 0.0) base += w.g * Layer(uLayer1, uLayerScale.y, uLayerTint[1]);
    if (w.b > 0.0) base += w.b * Layer(uLayer2, uLayerScale.z, uLayerTint[2]);
    if (w.a > 0.0) base += w.a * Layer(uLayer3, uLayerScale.w, uLayerTint[3]);
    base *= ToLinear(vColor.rgb) * (0.9 + 0.2 * Patches(vWorld.xz * 0.017));
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    float shadow = TerrainShadow(n);
    vec3 ambient = uAmbient * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 colour = base * (ambient + uLightColor * ndl * shadow);
    float shininess = mix(8.0, 96.0, uSmoothness);
    colour += uLightColor * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * uSmoothness * 0.4 * shadow * step(0.0, ndl);
    if (uFog == 1) {
        float f = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        colour = mix(colour, ToLinear(uFogColor), f * f * (3.0 - 2.0 * f));
    }
    if (uEncode == 1) colour = ToSrgb(Filmic(colour * uExposure));
    fragColor = vec4(colour, 1.0);
}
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

// The useful result of this pass is the depth that the rasteriser writes from gl_Position; the
// constant white only gives the stage an output, and is dropped when the framebuffer has no colour
// attachment. No texture or alpha is read and nothing is discarded, so a mesh drawn with this
// casts the shadow of its full geometry, even where its picture is transparent. Cut-out shadows
// would need UVs passed on from kDepthVertex and a discard here. Leaving gl_FragDepth alone also
// lets the GPU reject hidden fragments before shading, which keeps the pass cheap.
inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A triangle that covers the screen, from gl_VertexID alone.
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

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
out vec4 fragColor;

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
float ValueNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = Hash(i), b = Hash(i + vec2(1.0, 0.0)), c = Hash(i + vec2(0.0, 1.0)), d = Hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
float Clouds(vec2 p) {
    float v = 0.0, amp = 0.5;
    for (int i = 0; i < 4; ++i) {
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
    fragColor = vec4(colour, 1.0);
}
)";

// The lit picture to the output: radial blur when asked, then the filmic curve and sRGB encoding.
inline constexpr const char* kCompositeFragment = STUNT_GL_COLOUR_FUNCTIONS R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uBlur;
uniform vec2 uCentre;
uniform float uExposure;
out vec4 fragColor;
void main() {
    vec3 colour = vec3(0.0);
    if (uBlur <= 0.0) {
        colour = texture(uScene, vUv).rgb;
    } else {
        const int kSamples = 12;
        for (int i = 0; i < kSamples; ++i) {
            float s = 1.0 - uBlur * float(i) / float(kSamples - 1);
            colour += texture(uScene, uCentre + (vUv - uCentre) * s).rgb;
        }
        colour /= float(kSamples);
    }
    fragColor = vec4(ToSrgb(Filmic(colour * uExposure)), 1.0);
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

// Multiplies the texel by the vertex colour as stored, without ToLinear, Filmic or ToSrgb, so UI
// colours reach the output as authored: a texel of 0.5 under a colour of 0.8 gives 0.4. That suits
// drawing over a picture that is already encoded; drawn before the composite, the UI would be
// tone-mapped along with the scene. A white texel leaves the vertex colour alone, which lets plain
// filled shapes use the same shader as pictures. The rgb is not scaled by alpha here, so lowering
// the vertex alpha fades an element only through the blending set up for the draw.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

} // namespace engine::gl::shaders

#undef STUNT_GL_COLOUR_FUNCTIONS
