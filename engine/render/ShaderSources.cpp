// The shaders. Lighting is a soft two-band look: wrapped diffuse from one sun with PCF
// shadows, hemisphere ambient between ground and sky colours, a rim on silhouettes, and linear
// fog by distance. Colours are authored and blended in display space on purpose: the flat
// palette of the content is picked by eye on screen.
#include "engine/render/ShaderSources.h"

namespace Engine::ShaderSources {

// Holds the GLSL ES 3.00 sources of six programs: lit meshes, shadow depth, sky, water, particles
// and text. Each source is joined at compile time from the header macro, the shared fog and light
// macros where it needs them, and its own body; the header has to come first because GLSL wants
// #version ahead of everything else. The shadow program lays down the depth that ShadowFactor
// compares against in the lit and water programs. Vertex inputs have fixed locations, with the
// instance matrix at 3 to 6 wherever one is used, so the buffers set up by the caller must follow
// the same numbers.
#define HATCHLING_GLSL_HEADER "#version 300 es\nprecision highp float;\nprecision highp int;\n"

// Blends linearly towards the fog colour: with a range of 50 to 150, a point at distance 100 is
// half fog. Before the start f clamps to 0 and past the end to 1, and the max keeps the division
// finite when start and end are equal. The additive branch of ParticleFragment repeats this
// formula because it needs f itself, so a change here belongs there too.
#define HATCHLING_GLSL_FOG                                                                                   \
    "uniform vec4 uFogColor;\n"                                                                              \
    "uniform vec3 uFogRange;\n" /* start, end, enabled */                                                    \
    "vec3 ApplyFog(vec3 color, float dist) {\n"                                                              \
    "  if (uFogRange.z < 0.5) return color;\n"                                                               \
    "  float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);\n"           \
    "  return mix(color, uFogColor.rgb, f);\n"                                                               \
    "}\n"

// ShadowFactor moves the point along its normal and subtracts a small depth bias, without which
// surfaces would shadow themselves in stripes. Points outside the map count as lit. Four
// comparisons half a texel off centre are averaged, so at strength 0.6 a fully covered point keeps
// 0.4 of the sun. Shade expects unit n and uLightDir; its wrap lets light reach past the
// terminator to a dot product of -0.25, and a surface edge-on to the sun still gets a band of
// about 0.42. Shadow removes diffuse and highlight but never ambient, and leaves 35% of the rim.
#define HATCHLING_GLSL_LIGHT                                                                                 \
    "uniform vec3 uLightDir;\n" /* towards the light */                                                      \
    "uniform vec3 uLightColor;\n"                                                                            \
    "uniform vec3 uAmbientSky;\n"                                                                            \
    "uniform vec3 uAmbientGround;\n"                                                                         \
    "uniform vec4 uRim;\n" /* rgb, strength */                                                               \
    "uniform vec3 uCameraPos;\n"                                                                             \
    "uniform mediump sampler2DShadow uShadowMap;\n"                                                          \
    "uniform mat4 uLightViewProj;\n"                                                                         \
    "uniform vec2 uShadowParams;\n" /* strength, texel size */                                               \
    "float ShadowFactor(vec3 worldPos, vec3 n) {\n"                                                          \
    "  if (uShadowParams.x <= 0.0) return 1.0;\n"                                                            \
    "  vec4 p = uLightViewProj * vec4(worldPos + n * 0.04, 1.0);\n"                                          \
    "  vec3 c = p.xyz / p.w * 0.5 + 0.5;\n"                                                                  \
    "  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;\n"                \
    "  float t = uShadowParams.y; float s = 0.0;\n"                                                          \
    "  s += texture(uShadowMap, vec3(c.xy + vec2(-0.5, -0.5) * t, c.z - 0.0015));\n"                         \
    "  s += texture(uShadowMap, vec3(c.xy + vec2(0.5, -0.5) * t, c.z - 0.0015));\n"                          \
    "  s += texture(uShadowMap, vec3(c.xy + vec2(-0.5, 0.5) * t, c.z - 0.0015));\n"                          \
    "  s += texture(uShadowMap, vec3(c.xy + vec2(0.5, 0.5) * t, c.z - 0.0015));\n"                           \
    "  return mix(1.0, s * 0.25, uShadowParams.x);\n"                                                        \
    "}\n"                                                                                                    \
    "vec3 Shade(vec3 albedo, vec3 n, vec3 worldPos, float shadowed, float gloss, float rimScale) {\n"        \
    "  vec3 v = normalize(uCameraPos - worldPos);\n"                                                         \
    "  float ndl = dot(n, uLightDir);\n"                                                                     \
    "  float wrap = clamp(ndl * 0.8 + 0.2, 0.0, 1.0);\n"                                                     \
    "  float band = smoothstep(0.0, 0.35, wrap) * 0.55 + wrap * 0.45;\n"                                     \
    "  float sh = shadowed;\n"                                                                               \
    "  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);\n"                                  \
    "  vec3 diffuse = uLightColor * band * sh;\n"                                                            \
    "  vec3 h = normalize(uLightDir + v);\n"                                                                 \
    "  float specular = gloss > 0.0 ? pow(max(dot(n, h), 0.0), 8.0 + gloss * 120.0) * gloss * sh : 0.0;\n"   \
    "  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uRim.w * rimScale * (0.35 + 0.65 * sh);\n"          \
    "  return albedo * (ambient + diffuse) + uLightColor * specular + uRim.rgb * rim;\n"                     \
    "}\n"

// The four instance vectors are the columns of the model matrix. Dividing the normal by the
// squared scale before multiplying by m leaves rotation times inverse scale, which is what normals
// need: with x scaled by 2, a normal of (0.71, 0.71, 0) becomes about (0.45, 0.89, 0), leaning
// away from the stretched axis. An axis scaled to zero would divide by zero here. vEmission is
// flat because it is one value per instance and its alpha serves as a flag.
const char* const LitVertex = HATCHLING_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission; // rgb; a: 1 where the instance receives shadows
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vEmission;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Exact for rotation and scale without shear, and far cheaper than an inverse per vertex.
  mat3 m = mat3(model);
  vec3 inverseScale2 = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vWorldPos = world.xyz;
  vNormal = normalize(m * (aNormal * inverseScale2));
  vUv = aUv;
  vColor = aColor;
  vEmission = aEmission;
  gl_Position = uViewProj * world;
}
)";

const char* const LitFragment = HATCHLING_GLSL_HEADER HATCHLING_GLSL_FOG HATCHLING_GLSL_LIGHT R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vEmission;
uniform sampler2D uMainTex;
uniform vec4 uTiling;
uniform float uGlossiness;
uniform int uUnlit;
// Ground recolouring: a material can give the colour of up-facing and of other faces (rgb) and
// how far it replaces each renderer's own hue (a). The renderer's brightness stays, so stripes
// and layers authored as lighter and darker parts keep their pattern in every colour.
uniform vec4 uGroundTop;
uniform vec4 uGroundSide;
// Characters: a stronger rim and darkened silhouettes, so a body reads against a ground of
// the same hue and brightness.
uniform float uRimScale;
uniform float uEdgeDarken;
out vec4 fragColor;
void main() {
  vec4 albedo = vColor * texture(uMainTex, vUv * uTiling.xy + uTiling.zw);
  vec3 n = normalize(vNormal);
  if (uGroundTop.a > 0.0) {
    float shade = dot(albedo.rgb, vec3(0.299, 0.587, 0.114)) * 1.5;
    vec4 hue = n.y > 0.7 ? uGroundTop : uGroundSide;
    albedo.rgb = mix(albedo.rgb, hue.rgb * shade, hue.a);
  }
  vec3 color;
  if (uUnlit == 1) {
    color = albedo.rgb;
  } else {
    float sh = vEmission.a > 0.5 ? ShadowFactor(vWorldPos, n) : 1.0;
    float facing = max(dot(n, normalize(uCameraPos - vWorldPos)), 0.0);
    albedo.rgb *= 1.0 - uEdgeDarken * smoothstep(0.45, 0.8, 1.0 - facing);
    color = Shade(albedo.rgb, n, vWorldPos, sh, uGlossiness, uRimScale);
  }
  color += vEmission.rgb;
  fragColor = vec4(ApplyFog(color, distance(uCameraPos, vWorldPos)), albedo.a);
}
)";

// Uses the same locations as LitVertex for position and matrix, so the same mesh and instance
// layout can feed both. For the shadow lookup to match, uViewProj here has to be the matrix the
// lit and water programs receive as uLightViewProj.
const char* const ShadowVertex = HATCHLING_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  gl_Position = uViewProj * model * vec4(aPosition, 1.0);
}
)";

// Nothing is written to colour because the depth value is stored without the shader's help, but an
// ES 3.0 program does not link without a fragment stage. No texture or alpha is read, so a mesh
// casts the shadow of its full triangles.
const char* const ShadowFragment = HATCHLING_GLSL_HEADER R"(
void main() {}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the whole screen. Its depth is exactly 1, the far plane, so against a depth
// buffer cleared to 1 it passes with a less-or-equal test but not with a strict less. The view
// direction is the far point minus the near point under the same pixel, which makes the camera
// position unnecessary.
const char* const SkyVertex = HATCHLING_GLSL_HEADER R"(
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// At most one of up and down is above zero, so a pixel blends from the horizon towards either the
// top or the bottom colour. With uExponent 0.5, a height of 0.25 is already half top colour;
// larger exponents keep the horizon colour higher up. uExponent must be above 0, since pow(0, 0)
// is undefined and up is 0 below the horizon. The glow's power is one over its size: 0.01 gives
// 100, a small disc, and 0.1 gives 10, a wide haze.
const char* const SkyFragment = HATCHLING_GLSL_HEADER R"(
in vec3 vDirection;
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
uniform vec4 uBottomColor;
uniform vec4 uSunColor;   // rgb, glow size
uniform vec3 uLightDir;
uniform float uExponent;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  float up = clamp(d.y, 0.0, 1.0);
  float down = clamp(-d.y, 0.0, 1.0);
  vec3 color = mix(uHorizonColor.rgb, uTopColor.rgb, pow(up, uExponent));
  color = mix(color, uBottomColor.rgb, pow(down, 0.6));
  float sun = pow(max(dot(d, uLightDir), 0.0), 1.0 / max(uSunColor.w, 0.0001));
  color += uSunColor.rgb * sun;
  fragColor = vec4(color, 1.0);
}
)";

// Waves are computed from world position, so neighbouring water meshes with the same uniforms meet
// without a step. The two sines are weighted 0.6 and 0.4, which keeps wave within -1 to 1 and the
// lift within uWaterHeight either way. Only vertices move, so a plain quad would just tilt at its
// corners; the surface needs enough subdivision to show the waves. aNormal is not used: the
// fragment stage makes its normal from vWave.
const char* const WaterVertex = HATCHLING_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
uniform float uTime;
uniform float uWaterHeight;
uniform vec4 uMoveDirection;
out vec3 vWorldPos;
out vec2 vUv;
out float vWave;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec2 flow = uMoveDirection.xz * uTime;
  float wave = sin(world.x * 0.9 + world.z * 0.35 + uTime * 1.7 - flow.x) * 0.6
             + sin(world.z * 1.3 - world.x * 0.4 + uTime * 2.3 - flow.y) * 0.4;
  world.y += wave * uWaterHeight;
  vWave = wave;
  vWorldPos = world.xyz;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

// _WaterDeep is how much darker the water gets looking straight down (depth feel without a
// depth texture); _WaterDepth sharpens the transition by view angle; _WaterMinAlpha is the
// opacity looking straight down; _BorderWidth (in uv units) and _BorderColor are the foam at
// the edges of the surface.
const char* const WaterFragment = HATCHLING_GLSL_HEADER HATCHLING_GLSL_FOG HATCHLING_GLSL_LIGHT R"(
in vec3 vWorldPos;
in vec2 vUv;
in float vWave;
uniform float uTime;
uniform vec4 uWaterColor;
uniform vec4 uBorderColor;
uniform vec4 uTilingW;
uniform vec4 uDistTiling;
uniform vec4 uMoveDirection;
uniform sampler2D uWaterTex;
uniform sampler2D uDistTex;
uniform int uHasWaterTex;
uniform int uHasDistTex;
uniform float uTextureVisibility;
uniform float uWaterDeep;
uniform float uWaterDepth;
uniform float uWaterMinAlpha;
uniform float uBorderWidth;
out vec4 fragColor;
float Ripples(vec2 p) {
  vec2 i = floor(p); vec2 f = fract(p);
  float best = 8.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      vec2 g = vec2(float(x), float(y));
      vec2 h = fract(sin(vec2(dot(i + g, vec2(127.1, 311.7)), dot(i + g, vec2(269.5, 183.3)))) * 43758.5453);
      h = 0.5 + 0.4 * sin(uTime * 0.8 + 6.2831 * h);
      best = min(best, length(g + h - f));
    }
  return best;
}
void main() {
  vec2 flow = uMoveDirection.xz * uTime;
  vec2 uv = vUv * uTilingW.xy + flow;
  if (uHasDistTex == 1) {
    vec2 d = texture(uDistTex, vUv * uDistTiling.xy + flow * 0.5).rg * 2.0 - 1.0;
    uv += d * 0.05;
  }
  float pattern = uHasWaterTex == 1 ? texture(uWaterTex, uv).r : smoothstep(0.55, 0.95, Ripples(uv));
  vec3 v = normalize(uCameraPos - vWorldPos);
  float facing = clamp(v.y, 0.0, 1.0);
  float grazing = pow(1.0 - facing, max(uWaterDepth, 0.05));
  vec3 base = uWaterColor.rgb * mix(1.0 - uWaterDeep, 1.0, grazing);
  vec3 n = normalize(vec3(-vWave * 0.15, 1.0, vWave * 0.1));
  float sh = ShadowFactor(vWorldPos, vec3(0.0, 1.0, 0.0));
  vec3 color = base * (mix(uAmbientGround, uAmbientSky, 0.8) + uLightColor * 0.6 * sh);
  vec3 h = normalize(uLightDir + v);
  color += uLightColor * pow(max(dot(n, h), 0.0), 60.0) * 0.6 * sh;
  color = mix(color, vec3(1.0), pattern * uTextureVisibility);
  vec2 edge = min(vUv, 1.0 - vUv);
  float border = uBorderWidth > 0.0 ? 1.0 - smoothstep(0.0, uBorderWidth, min(edge.x, edge.y)) : 0.0;
  color = mix(color, uBorderColor.rgb, border * uBorderColor.a);
  float alpha = mix(uWaterMinAlpha, 1.0, grazing) * uWaterColor.a;
  alpha = max(alpha, border * uBorderColor.a);
  fragColor = vec4(ApplyFog(color, distance(uCameraPos, vWorldPos)), alpha);
}
)";

// Turns one quad per instance towards the camera by spanning it along the camera's right and up
// axes, which must be unit vectors. The w of aCentreSize is the full width, hence the half: with
// size 2, corner (1, 0) lies one unit from the centre. Corners have to run from -1 to 1, because
// the fragment stage fades the disc out at a radius of 1.
const char* const ParticleVertex = HATCHLING_GLSL_HEADER R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 aCentreSize;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
  vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w * 0.5;
  vCorner = aCorner;
  vColor = aColor;
  vWorldPos = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Draws a soft disc, solid to radius 0.55 and gone at 1, and drops the empty corners of the quad.
// The additive branch multiplies colour by alpha itself and outputs alpha 0, so its blend function
// must not scale the source by alpha. It also fades to black in fog instead of to the fog colour,
// since adding the fog colour would make distant particles glow. The other branch leaves colour
// unmultiplied for ordinary alpha blending.
const char* const ParticleFragment = HATCHLING_GLSL_HEADER HATCHLING_GLSL_FOG R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorldPos;
uniform vec3 uCameraPos;
uniform vec4 uTint;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = (1.0 - smoothstep(0.55, 1.0, r)) * vColor.a * uTint.a;
  if (a <= 0.003) discard;
  vec3 c = vColor.rgb * uTint.rgb * (1.15 - 0.3 * r);
  float fogDist = distance(uCameraPos, vWorldPos);
  if (uAdditive == 1) {
    float f = uFogRange.z > 0.5 ? clamp((fogDist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
    fragColor = vec4(c * a * (1.0 - f), 0.0);
  } else {
    fragColor = vec4(ApplyFog(c, fogDist), a);
  }
}
)";

// There is no model matrix and no instancing: positions must arrive already placed in the space
// uViewProj takes, so one draw can hold glyphs laid out anywhere. The position is passed on for
// the fog distance.
const char* const TextVertex = HATCHLING_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec2 vUv;
out vec3 vWorldPos;
void main() {
  vUv = aUv;
  vWorldPos = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The atlas value d rises towards the inside of a glyph and equals uEdge on its outline. w follows
// how fast d changes between neighbouring pixels, which keeps the soft edge about 1.5 pixels wide
// at every text size; its lower limit keeps smoothstep's two edges apart where d is constant.
// uOutlineWidth is in units of d: with the atlas built by SdfFont::Load, 0.25 is about 3 texels,
// and beyond about 0.5 the stored distance has run out. With width 0 the outline mask is the fill
// mask.
const char* const TextFragment = HATCHLING_GLSL_HEADER HATCHLING_GLSL_FOG R"(
in vec2 vUv;
in vec3 vWorldPos;
uniform sampler2D uAtlas;
uniform vec4 uTextColor;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;
uniform float uEdge;
uniform vec3 uCameraPos;
uniform int uUseFog;
out vec4 fragColor;
void main() {
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d), 0.0001) * 0.75;
  float fill = smoothstep(uEdge - w, uEdge + w, d);
  float outlineEdge = uEdge - uOutlineWidth;
  float outline = uOutlineWidth > 0.0 ? smoothstep(outlineEdge - w, outlineEdge + w, d) : fill;
  vec4 color = mix(uOutlineColor, uTextColor, fill);
  color.a *= outline;
  if (color.a <= 0.003) discard;
  vec3 rgb = uUseFog == 1 ? ApplyFog(color.rgb, distance(uCameraPos, vWorldPos)) : color.rgb;
  fragColor = vec4(rgb, color.a);
}
)";

} // namespace Engine::ShaderSources
