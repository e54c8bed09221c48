// Draws a UiDrawList into the current OpenGL ES 3 context: one draw call per run of triangles
// coloured the same way within a command (shapes and text share commands, so a screen is a few
// dozen calls at most), each way with a program of its own. Call after the 3D pass; it blends
// over what is there. GL objects are made on the first Draw and freed by Release() (or the
// destructor), which need the same context current.
//
// State left behind: blending on (premultiplied: ONE, ONE_MINUS_SRC_ALPHA), depth test, face
// culling and scissor off, its program, vertex array and texture unit 0 bound.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTextures.h"

#include <cstdint>
#include <unordered_map>

namespace Engine {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Throws Error when the shaders do not build (a driver without GLSL ES 3.00). Triangles
    // before firstIndex are left out (they lie under an opaque cover, see FindOpaqueCover).
    void Draw(const UiDrawList& list, const UiTextures& textures, Vec2i drawableSize,
              uint32_t firstIndex = 0);
    // Draws what lies on the opaque cover that starts at coverIndex (see FindOpaqueCover), and
    // the cover: a cover of one flat colour is a clear to that colour rather than a quad whose
    // every pixel the rasteriser shades and blends (the same pixels, for a fraction of the work).
    void DrawOverCover(const UiDrawList& list, const UiTextures& textures, Vec2i drawableSize,
                       uint32_t coverIndex);
    void Release();
    // Blocks until the driver has drawn everything handed to it so far (for measurements).
    static void WaitUntilDrawn();

    int LastDrawCalls() const { return _lastDrawCalls; }
    // Pictures uploaded and still held (those whose data went are freed at the next Draw).
    size_t UploadedTextures() const { return _textures.size(); }

private:
    struct Texture {
        uint32_t glName = 0;
        uint64_t version = 0;
    };
    void Create();
    uint32_t TextureFor(uint32_t id, const UiTextures& textures);
    void FreeRemoved(const UiTextures& textures);

    // Pictures, distance-field text, shapes, shapes whose edge lies off screen: one program each.
    static constexpr int kColourings = 4;
    static constexpr int kFlatShape = 3;
    struct Program {
        uint32_t name = 0;
        int screen = -1, texture = -1, outlineColor = -1, outlineWidth = -1;
    };

    bool _created = false;
    Program _programs[kColourings];
    uint32_t _vao = 0, _vbo = 0, _ibo = 0, _white = 0;
    std::unordered_map<uint32_t, Texture> _textures;
    int _lastDrawCalls = 0;
    uint64_t _seenRemovals = 0;
};

} // namespace Engine
