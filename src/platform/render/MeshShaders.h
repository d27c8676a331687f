#pragma once

// GLSL bodies of the mesh passes; Shader puts the dialect's #version line in front.
namespace render::shaders {

// Per vertex: position, normal. Per instance: model matrix (four columns), colour, params.
// What is constant over a flat face is lit here, once per vertex: the sky's and the ground's
// ambient and how squarely the face meets the sun (exact on flat faces; on round ones the
// difference to lighting each pixel is below one step of colour). The highlight, the rim and
// the shadow change across a face and stay in the fragment shader. A software rasterizer pays
// for every instruction there on every pixel.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec3 vToEye;
out vec3 vLight; // in the shadow map: x, y its texture coordinates, z the depth
out vec3 vAmbient;
out float vFacing;
flat out vec4 vColor;
flat out vec3 vMaterial; // the highlight's exponent and strength, the emission
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose of a rotation times a scale: divide by the squared axis lengths.
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-10));
    vec3 n = normalize(m * (aNormal / s2));
    vNormal = n;
    vToEye = uCameraPosition - world.xyz;
    vFacing = max(dot(n, -uSunDirection), 0.0);
    vAmbient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vColor = aColor;
    // Rough surfaces have no highlight.
    float roughness = clamp(aParams.x, 0.0, 1.0);
    vMaterial = vec3(mix(80.0, 6.0, roughness), roughness < 0.95 ? (1.0 - roughness) * 0.6 : 0.0,
                     clamp(aParams.y, 0.0, 1.0));
    // The sun's projection is orthographic (w is 1).
    vLight = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vToEye;
in vec3 vLight;
in vec3 vAmbient;
in float vFacing;
flat in vec4 vColor;
flat in vec3 vMaterial;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 oColor;

float sunShadow(float facing) {
    vec3 p = vLight;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0012 + 0.0025 * (1.0 - facing);
    float z = p.z - bias;
    // Two filtered comparisons (each blends four texels) soften the edge at a software
    // renderer's price.
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.6, -0.3) * uShadowTexel, z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.6, 0.3) * uShadowTexel, z));
    return lit * 0.5;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(vToEye);
    float facing = vFacing;
    // Where the face turns from the sun, facing is 0 and the shadow multiplies nothing.
    float shadow = mix(1.0, sunShadow(facing), uShadowStrength);
    vec3 base = vColor.rgb;
    vec3 halfway = normalize(toEye - uSunDirection);
    float specular = pow(max(dot(n, halfway), 0.0), vMaterial.x) * vMaterial.y * facing;
    // A soft rim keeps shapes apart from what is behind them.
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    vec3 lit = vAmbient * (base + edge * edge * edge * 0.12) + uSunColor * ((base * facing + specular) * shadow);
    oColor = vec4(mix(lit, base, vMaterial.z), vColor.a);
}
)";

// The lit meshes whose faces in view all turn from the sun: there the sun's term, the highlight
// and the shadow are all zero, so this is the lit shader without them, pixel for pixel the same
// at a fraction of the cost (no shadow lookups, no highlight).
inline constexpr const char* kMeshShadeFragment = R"(
in vec3 vNormal;
in vec3 vToEye;
in vec3 vAmbient;
flat in vec4 vColor;
flat in vec3 vMaterial;
layout(location = 0) out vec4 oColor;

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(vToEye);
    vec3 base = vColor.rgb;
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    vec3 lit = vAmbient * (base + edge * edge * edge * 0.12);
    oColor = vec4(mix(lit, base, vMaterial.z), vColor.a);
}
)";

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 7) in vec4 aParams;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // Meshes that cast no shadow are moved out of the light's view.
    gl_Position = aParams.z > 0.5 ? uLightViewProjection * (model * vec4(aPosition, 1.0)) : vec4(2.0, 2.0, 2.0, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// The outline: each outlined mesh drawn again, pushed outwards on the screen from its centre
// by the outline width, where the mesh itself did not draw (the stencil keeps it a ring).
inline constexpr const char* kShellVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uPixelScale;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 clip = uViewProjection * (model * vec4(aPosition, 1.0));
    vec4 centre = uViewProjection * (model * vec4(0.0, 0.0, 0.0, 1.0));
    vec2 away = vec2(0.0);
    if (centre.w > 0.0 && clip.w > 0.0) away = (clip.xy / clip.w - centre.xy / centre.w) * uViewport;
    if (dot(away, away) < 1e-8) {
        vec4 tip = uViewProjection * (model * vec4(aPosition + aNormal * 0.01, 1.0));
        away = (tip.xy / max(tip.w, 1e-4) - clip.xy / max(clip.w, 1e-4)) * uViewport;
    }
    if (dot(away, away) > 1e-12) clip.xy += normalize(away) * aParams.w * uPixelScale * 2.0 / uViewport * clip.w;
    vColor = aColor;
    gl_Position = clip;
}
)";

inline constexpr const char* kShellFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(vColor.rgb, 1.0); }
)";

inline constexpr const char* kTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Distance-field text: the edge is where the field crosses one half, softened over one pixel.
inline constexpr const char* kTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 oColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    if (a <= 0.003) discard;
    oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

} // namespace render::shaders
