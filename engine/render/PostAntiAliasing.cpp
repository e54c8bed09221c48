/*
 * Smooths edges by drawing the scene into a texture and filtering that texture into a target
 * framebuffer. Initialize comes first, as it builds the program and the vertex array the draws
 * use. WindowSmoothsEdges can then test whether the window blends edges by itself. For a frame,
 * Begin returns the framebuffer to draw into, remade when the size changes, and Resolve filters
 * its colour texture into the target. A 0 from Begin means there is no texture to resolve.
 */
#include "engine/render/PostAntiAliasing.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace Engine {

namespace {

// One oversized triangle covers the screen without a vertex buffer: ids 0, 1 and 2 give p = (0,0),
// (2,0) and (0,2), so corners (-1,-1), (3,-1) and (-1,3). The part outside is clipped, and vUv
// runs from 0 to 1 over the visible area.
const char* const kVertex = R"(#version 300 es
precision highp float;
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Luma-driven edge blend: find the direction across which brightness changes least (along
// the edge), sample along it, and keep the wider blend unless it overshoots the local range
// (which would smear texture detail rather than an edge).
const char* const kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 8.0;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 nw = texture(uScene, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
  vec3 ne = texture(uScene, vUv + vec2(1.0, -1.0) * uTexel).rgb;
  vec3 sw = texture(uScene, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
  vec3 se = texture(uScene, vUv + vec2(1.0, 1.0) * uTexel).rgb;
  vec3 m = texture(uScene, vUv).rgb;
  float lNw = Luma(nw), lNe = Luma(ne), lSw = Luma(sw), lSe = Luma(se), lM = Luma(m);
  float lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
  float lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
  vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
  float reduce = max((lNw + lNe + lSw + lSe) * 0.25 * kReduceMul, kReduceMin);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexel;
  vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                  texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
  float lB = Luma(b);
  fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

// The long side is slanted on purpose: an edge along the pixel grid could cover whole pixels and
// show no blending even with working multisampling.
const char* const kProbeVertex = R"(#version 300 es
precision highp float;
void main() {
  vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 0.7));
  gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
}
)";

const char* const kProbeFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

constexpr int kProbeSize = 16;

} // namespace

// The vertex array is deleted here and not in Release, because it outlives the size changes that
// Release serves. The GL context must still be current.
PostAntiAliasing::~PostAntiAliasing() {
    Release();
    if (_emptyVao) {
        glDeleteVertexArrays(1, &_emptyVao);
    }
}

bool PostAntiAliasing::Initialize(std::string& error) {
    if (!_program.Build("PostAntiAliasing", kVertex, kFragment, error)) {
        return false;
    }
    glGenVertexArrays(1, &_emptyVao);
    return true;
}

// Call it outside the drawing of a frame: it clears the window and leaves framebuffer 0 bound, a
// 16x16 viewport, and depth test, blending and culling off.
bool PostAntiAliasing::WindowSmoothsEdges() {
    GLint samples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples < 2) {
        return false;
    }
    // Built only for a multisampled window: the start of a window without samples (always so
    // on the offscreen driver) does not compile a program it never draws with.
    std::string error;
    // The program stays in _probe, so a later call does not build it again.
    if (!_probe.Handle() && !_probe.Build("EdgeProbe", kProbeVertex, kProbeFragment, error)) {
        Log::Warning("Edge probe unavailable, edges are smoothed by the post pass: {0}", error);
        return false;
    }
    glViewport(0, 0, kProbeSize, kProbeSize);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    // The viewport does not limit a clear, so the whole window is erased, not just the probe's
    // corner.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _probe.Use();
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    std::vector<uint8_t> pixels(size_t(kProbeSize) * kProbeSize * 4);
    glReadPixels(0, 0, kProbeSize, kProbeSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Wipes the probe triangle so that it does not show in the window; the pixels have already
    // been read.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int blended = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // White on black makes one channel enough. A hard edge gives just 0 or 255, while a pixel
        // half covered gives a value in between, and the margins ignore near-black and near-white.
        blended += pixels[i] > 30 && pixels[i] < 225 ? 1 : 0;
    }
    // A 16-pixel slanted edge crosses about 16 pixels; multisampling blends most of them.
    return blended >= kProbeSize / 2;
}

// Zeroing the handles makes a repeated call harmless. _size is left alone, which Begin relies on
// after a failure.
void PostAntiAliasing::Release() {
    if (_framebuffer) {
        glDeleteFramebuffers(1, &_framebuffer);
    }
    if (_color) {
        glDeleteTextures(1, &_color);
    }
    if (_depth) {
        glDeleteRenderbuffers(1, &_depth);
    }
    _framebuffer = _color = _depth = 0;
}

// A rebuild ends with framebuffer 0 bound, and a reuse leaves the binding as it was, so the caller
// must bind the returned handle itself.
unsigned PostAntiAliasing::Begin(Vec2i size) {
    if (size.x <= 0 || size.y <= 0) {
        return 0;
    }
    // A size that failed also ends here, so it is not retried or logged again until another size
    // has been asked for.
    if (size == _size) {
        return _failed ? 0u : _framebuffer;
    }
    Release();
    _size = size;
    _failed = false;
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The shader samples between texel centres, which needs linear filtering. The default
    // minifying filter expects mipmaps, and this texture has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps samples beyond the border from wrapping round to the opposite side of the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth is needed while the scene is drawn but is not sampled by Resolve, so a renderbuffer is
    // enough.
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Said once per size: the frames still draw, only with stair-stepped edges.
        Log::Warning("Edge smoothing is off at {0}x{1}: its framebuffer is incomplete (status {2})", size.x,
                     size.y, status);
        Release();
        _failed = true;
        return 0;
    }
    return _framebuffer;
}

// The target must not be the framebuffer from Begin, since the pass would then read the texture it
// writes. Pass the size given to Begin, so that texel steps match the texture. The depth test,
// blending and culling stay off afterwards.
void PostAntiAliasing::Resolve(unsigned framebuffer, Vec2i size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _color);
    glUniform1i(_program.Uniform("uScene"), 0);
    // One texel in texture coordinates: at a width of 1920, a step of 1/1920 lands on the
    // neighbouring pixel's centre.
    glUniform2f(_program.Uniform("uTexel"), 1.f / float(size.x), 1.f / float(size.y));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Engine
