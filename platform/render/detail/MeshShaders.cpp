/*
 * Assembles the GLSL text of the mesh programs by joining constant pieces behind a header of
 * defines made from the variant. The vertex source adds the frame block, the shared lighting body,
 * the common attributes and then one of two mains, which differ in where the model matrix comes
 * from. Both mains pass world position and normal to Shade, whose outputs the fragment source
 * combines with texture, alpha test and fog. The two stages of a program must be built from the
 * same variant, since FRAGMENT_FOG decides which fog varying each declares.
 */
#include "platform/render/detail/MeshShaders.h"

namespace render {

namespace {

// Matches FrameUniforms in MeshPass.h (std140).
constexpr const char* kFrameBlock = R"(
layout(std140) uniform Frame {
    mat4 uViewProj;
    vec4 uEye;
    vec4 uFogColor;
    vec4 uFog;            // start, end, 1 / (end - start)
    vec4 uClip;           // x: the world height below which nothing is drawn (with GL_CLIP_DISTANCE0 on)
    vec4 uSceneAmbient;
    ivec4 uLightCount;
    vec4 uLightPosition[MAX_LIGHTS];
    vec4 uLightDiffuse[MAX_LIGHTS];
    vec4 uLightAmbient[MAX_LIGHTS];
    vec4 uLightAttenuation[MAX_LIGHTS];  // constant, linear, quadratic
};
)";

// Fixed-function lighting and fog per vertex, both faces: a normal facing away from the eye is
// turned round, so that the side one sees is lit (one colour to interpolate instead of two). The
// fog factor is the eye-radial one, clamped at the vertex and interpolated, as the fixed pipeline
// does on the usual drivers.
constexpr const char* kVertexBody = R"(
uniform vec4 uMatAmbient;
uniform vec4 uMatDiffuse;
uniform vec4 uMatEmission;

out vec3 vColour;
out vec2 vTexCoord;
#if FRAGMENT_FOG
out vec3 vFromEye;
#else
out float vFog;  // the share of the surface's own colour
#endif

void Shade(vec3 world, vec3 normal) {
    vec3 fromEye = world - uEye.xyz;
#if FRAGMENT_FOG
    vFromEye = fromEye;
#else
    vFog = clamp((uFog.y - length(fromEye)) * uFog.z, 0.0, 1.0);
#endif
    vec3 n = normalize(normal);
    if (dot(n, fromEye) > 0.0) n = -n;
    vec3 colour = uMatEmission.rgb + uSceneAmbient.rgb * uMatAmbient.rgb;
    for (int i = 0; i < uLightCount.x; ++i) {
        vec3 toLight = uLightPosition[i].xyz - world;
        float d = length(toLight);
        vec3 a = uLightAttenuation[i].xyz;
        float atten = 1.0 / max(a.x + a.y * d + a.z * d * d, 1e-6);
        float nl = dot(n, toLight / max(d, 1e-6));
        vec3 ambient = uLightAmbient[i].rgb * uMatAmbient.rgb;
        vec3 diffuse = uLightDiffuse[i].rgb * uMatDiffuse.rgb;
        colour += atten * (ambient + max(nl, 0.0) * diffuse);
    }
    vColour = clamp(colour, 0.0, 1.0);
}

// The inverse transpose up to a scale: cofactors, so non-uniform scales keep normals square.
mat3 NormalMatrix(mat4 m) {
    vec3 x = m[0].xyz, y = m[1].xyz, z = m[2].xyz;
    mat3 c = mat3(cross(y, z), cross(z, x), cross(x, y));
    return dot(x, c[0]) < 0.0 ? -c : c;
}
)";

// Shared by both mains, so the inputs each adds itself start at location 3.
constexpr const char* kMeshAttributes = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
)";

// A mat4 attribute fills four locations, one per column, so aModel occupies 3 to 6. The skinned
// main puts other data at 3 and 4, so the two need different vertex layouts.
constexpr const char* kStaticMain = R"(
layout(location = 3) in mat4 aModel;  // per instance

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    Shade(world.xyz, NormalMatrix(aModel) * aNormal);
    vTexCoord = aTexCoord;
    gl_Position = uViewProj * world;
#if CLIP
    gl_ClipDistance[0] = world.y - uClip.x;
#endif
}
)";

// Bone 3 is read from texels 12 to 15. The first weight is used unconditionally; the others skip
// their four fetches when zero. Weights are not normalised here, so they must add up to 1:
// lighting and the clip distance take world.xyz without dividing by w.
constexpr const char* kSkinnedMain = R"(
layout(location = 3) in uvec4 aBones;
layout(location = 4) in vec4 aWeights;

uniform mat4 uModel;
uniform samplerBuffer uBones;  // four texels per bone matrix, column after column

mat4 Bone(uint b) {
    int i = int(b) * 4;
    return mat4(texelFetch(uBones, i), texelFetch(uBones, i + 1), texelFetch(uBones, i + 2), texelFetch(uBones, i + 3));
}

void main() {
    mat4 skin = aWeights.x * Bone(aBones.x);
    if (aWeights.y > 0.0) skin += aWeights.y * Bone(aBones.y);
    if (aWeights.z > 0.0) skin += aWeights.z * Bone(aBones.z);
    if (aWeights.w > 0.0) skin += aWeights.w * Bone(aBones.w);
    mat4 model = uModel * skin;
    vec4 world = model * vec4(aPosition, 1.0);
    Shade(world.xyz, NormalMatrix(model) * aNormal);
    vTexCoord = aTexCoord;
    gl_Position = uViewProj * world;
#if CLIP
    gl_ClipDistance[0] = world.y - uClip.x;
#endif
}
)";

// The alpha test comes after the texture is combined, so it sees the combined alpha; fog then
// changes the colour only. A fog factor of 1 keeps the surface colour and 0 gives uFogTarget: with
// start 10 and end 50, a distance of 40 gives (50 - 40) / 40 = 0.25.
constexpr const char* kFragment = R"(
in vec3 vColour;
in vec2 vTexCoord;
#if FRAGMENT_FOG
in vec3 vFromEye;
#else
in float vFog;
#endif

uniform sampler2D uTexture;
uniform float uAlpha;     // the material's diffuse alpha
uniform float uAlphaRef;  // fragments with less alpha are dropped
uniform vec3 uFogTarget;  // what fog fades to: the fog colour, black for additive surfaces

out vec4 fragColor;

void main() {
    vec4 c = vec4(vColour, uAlpha);
#if TEXTURED
    vec4 t = texture(uTexture, vTexCoord);
#if TEX_MODE == 0
    c.rgb = mix(c.rgb, t.rgb, t.a);            // decal
#elif TEX_MODE == 1
    c *= t;                                     // modulate
#elif TEX_MODE == 2
    c = vec4(c.rgb * (1.0 - t.rgb), c.a * t.a); // blend, with a black environment colour
#elif TEX_MODE == 3
    c = t;                                      // replace
#else
    c = vec4(min(c.rgb + t.rgb, 1.0), c.a * t.a); // add
#endif
#endif
#if ALPHA_TEST
    if (c.a < uAlphaRef) discard;
#endif
#if FRAGMENT_FOG
    float fog = clamp((uFog.y - length(vFromEye)) * uFog.z, 0.0, 1.0);
#else
    float fog = vFog;
#endif
    fragColor = vec4(mix(uFogTarget, c.rgb, fog), c.a);
}
)";

std::string Header(const MeshVariant& v) {
    // GLSL wants the version directive ahead of everything else, so the header has to lead each
    // source.
    std::string s = "#version 330 core\n";
    s += "#define MAX_LIGHTS " + std::to_string(kMaxLights) + "\n";
    s += "#define TEXTURED " + std::string(v.Textured ? "1" : "0") + "\n";
    // The number is the enum's own value, so the order of TexMode must match the TEX_MODE branches
    // in kFragment. It has no effect when TEXTURED is 0.
    s += "#define TEX_MODE " + std::to_string(static_cast<int>(v.TextureMode)) + "\n";
    s += "#define ALPHA_TEST " + std::string(v.AlphaTest ? "1" : "0") + "\n";
    s += "#define FRAGMENT_FOG " + std::string(v.FragmentFog ? "1" : "0") + "\n";
    // llvmpipe clips by a written distance even with GL_CLIP_DISTANCE0 off.
    s += "#define CLIP " + std::string(v.Clip ? "1" : "0") + "\n";
    return s;
}

}  // namespace

int IndexOf(const MeshVariant& v) {
    // Untextured variants ignore the mode, so they share an index even where operator== tells them
    // apart.
    const int mode = v.Textured ? static_cast<int>(v.TextureMode) : 0;
    // Mixed-radix digits: textured, mode (0 to 4), alpha test with skinning, fog, clip. Textured
    // with mode 1 and alpha test alone gives ((5 + 1) * 4 + 2) * 2 * 2 = 104; the largest is 159,
    // one below kMeshVariantCount.
    return ((((v.Textured ? 1 : 0) * 5 + mode) * 4 + (v.AlphaTest ? 2 : 0) + (v.Skinned ? 1 : 0)) * 2 +
           (v.FragmentFog ? 1 : 0)) * 2 + (v.Clip ? 1 : 0);
}

std::string MeshVertexSource(const MeshVariant& v) {
    // The main goes last because GLSL needs Shade, NormalMatrix and the attributes declared before
    // their use.
    return Header(v) + kFrameBlock + kVertexBody + kMeshAttributes + (v.Skinned ? kSkinnedMain : kStaticMain);
}

// Takes the same frame block text as the vertex stage, as a block declared in both stages must
// match when they are linked.
std::string MeshFragmentSource(const MeshVariant& v) { return Header(v) + kFrameBlock + kFragment; }

}  // namespace render
