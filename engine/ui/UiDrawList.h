// What the interface toolkit hands the renderer each frame: triangles in screen pixels (origin
// top left, y down) with texture coordinates and colours, cut into commands that share a
// texture and a clip rectangle. The renderer draws the commands in order, alpha-blended, on
// top of the 3D scene.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

// How the shader colours a vertex. AsCommand keeps the original meaning (the command's kind
// decides); the others let pictures, text and shapes share one command and one draw call.
enum class UiVertexMode : uint8_t {
    AsCommand = 0,
    Picture = 1, // texture x colour
    SdfText = 2, // distance from the command's texture; shape.y = outline width, shape.z = softness
    Shape = 3,   // analytic rounded rectangle, no texture: see local and shape
};

struct UiVertex {
    Vec2 position; // pixels
    Vec2 uv;
    uint32_t color; // RGBA8, r in the lowest byte
    // Shapes: the vertex's position relative to the shape's centre, in pixels; the fragment
    // shader measures the distance to the edge from it, so edges stay crisp at any size.
    Vec2 local{0.f};
    // Shapes: half width, half height, corner radius, outline width (pixels).
    // Text: unused, outline width (distance units 0..0.5), softness (0 = from pixel size), unused.
    Vec4 shape{0.f};
    uint32_t outlineColor = 0; // RGBA8
    UiVertexMode mode = UiVertexMode::AsCommand;
};

enum class UiTextureKind : uint8_t {
    Rgba,     // ordinary picture (a white 1x1 texture for flat shapes)
    SdfAlpha, // single-channel signed-distance font atlas; shader applies edge/outline
};

struct UiDrawCommand {
    uint32_t texture = 0; // renderer texture id from the toolkit's texture registry; 0 = white
    UiTextureKind kind = UiTextureKind::Rgba;
    Vec4 clip{0.f, 0.f, 1e9f, 1e9f}; // x, y, width, height in pixels
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // SdfAlpha only: outline colour and width (in distance units 0..0.5), edge softness.
    uint32_t outlineColor = 0;
    float outlineWidth = 0.f;
    float softness = 0.05f;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    Vec2 screenSize{0.f};

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Textures the interface uses (pictures, font atlases) are registered once; the renderer
// uploads them lazily and keys them by id.
struct UiTextureData {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    int channels = 4; // 1 (SDF atlas) or 4 (RGBA)
    std::vector<uint8_t> pixels;
    uint64_t version = 1; // bump when pixels change
};

inline uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return uint32_t(Clamp01(v) * 255.f + 0.5f); };
    return b(c.x) | (b(c.y) << 8u) | (b(c.z) << 16u) | (b(c.w) << 24u); // x, y, z, w = r, g, b, a
}

} // namespace Engine
