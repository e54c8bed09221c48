// Raster drawing and PNG output. stb's writer is compiled here with static linkage, so another
// part of the program may compile its own copy without clashing symbols.
#include "game/generation/PreviewCanvas.h"

#include "engine/core/Json.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image_write.h>

namespace Game::Generation {

// Draws shapes into one row-major buffer of three bytes per pixel and encodes it as PNG. Outlines
// and text break down into filled rectangles and lines into discs, and all of these end in Set,
// which drops pixels outside the canvas, so shapes may overlap the edges. Sizes below 1 are raised
// to 1, so the buffer is never empty. Its length relies on the width and height members being
// declared, and so initialised, before it.
PreviewCanvas::PreviewCanvas(int width, int height, Rgb background)
    : _width(std::max(1, width)), _height(std::max(1, height)),
      _pixels(size_t(_width) * size_t(_height) * 3u) {
    for (size_t i = 0; i < _pixels.size(); i += 3) {
        _pixels[i] = background.r;
        _pixels[i + 1] = background.g;
        _pixels[i + 2] = background.b;
    }
}

void PreviewCanvas::Set(int x, int y, Rgb color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 3u];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
}

Rgb PreviewCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {};
    }
    const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 3u];
    return {p[0], p[1], p[2]};
}

// Corners may come in either order. Edges are widened outward to whole pixels and the end is
// exclusive: x from 1.2 to 3.1 fills columns 1, 2 and 3. Clamping to the canvas first keeps a huge
// rectangle from looping over pixels that Set would reject.
void PreviewCanvas::FillRect(float x0, float y0, float x1, float y1, Rgb color) {
    const int ix0 = std::max(0, int(std::floor(std::min(x0, x1))));
    const int ix1 = std::min(_width, int(std::ceil(std::max(x0, x1))));
    const int iy0 = std::max(0, int(std::floor(std::min(y0, y1))));
    const int iy1 = std::min(_height, int(std::ceil(std::max(y0, y1))));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            Set(x, y, color);
        }
    }
}

void PreviewCanvas::StrokeRect(float x0, float y0, float x1, float y1, float thickness, Rgb color) {
    FillRect(x0, y0, x1, y0 + thickness, color);
    // The bands grow inward from the edges, which needs x0 <= x1 and y0 <= y1.
    FillRect(x0, y1 - thickness, x1, y1, color);
    FillRect(x0, y0, x0 + thickness, y1, color);
    FillRect(x1 - thickness, y0, x1, y1, color);
}

void PreviewCanvas::Disc(float cx, float cy, float radius, Rgb color) {
    const int r = int(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // Compares squared distances, avoiding a root. Radius 1.5 scans offsets -2 to 2 and
            // keeps sums up to 2.25, which gives a 3 by 3 block.
            if (float(dx * dx + dy * dy) <= radius * radius) {
                Set(int(std::lround(cx)) + dx, int(std::lround(cy)) + dy, color);
            }
        }
    }
}

void PreviewCanvas::Line(float x0, float y0, float x1, float y1, float thickness, Rgb color) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // Stamps sit at most about a pixel apart, so the discs join up. The minimum of 1 keeps a
    // zero-length line from dividing by zero below.
    const int steps = std::max(1, int(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness * 0.5f, color);
    }
}

void PreviewCanvas::Text(float x, float y, std::string_view text, float scale, Rgb color) {
    // stb reads up to a terminating zero, which a string_view does not promise, hence the copy.
    std::string buffer(text);
    // About 270 bytes of vertices per character in the worst case.
    std::vector<char> vertices(buffer.size() * 300 + 64);
    unsigned char rgba[4] = {color.r, color.g, color.b, 255};
    const int quads =
        stb_easy_font_print(0.f, 0.f, buffer.data(), rgba, vertices.data(), int(vertices.size()));
    // Each vertex: x, y, z floats and four colour bytes; quads are axis-aligned.
    for (int q = 0; q < quads; ++q) {
        // A vertex takes 16 bytes and a quad 64, so offset 32 is the third vertex, the corner
        // opposite the first.
        const float* v0 = reinterpret_cast<const float*>(vertices.data() + size_t(q) * 64u);
        const float* v2 = reinterpret_cast<const float*>(vertices.data() + size_t(q) * 64u + 32u);
        FillRect(x + v0[0] * scale, y + v0[1] * scale, x + v2[0] * scale, y + v2[1] * scale, color);
    }
}

float PreviewCanvas::TextWidth(std::string_view text, float scale) {
    std::string buffer(text);
    return float(stb_easy_font_width(buffer.data())) * scale;
}

bool PreviewCanvas::WritePng(const std::filesystem::path& file, std::string& error) const {
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(_pixels.data(), _width * 3, _width, _height, 3, &length);
    if (!png) {
        error = file.string() + ": could not encode the PNG";
        return false;
    }
    const std::string bytes(reinterpret_cast<const char*>(png), size_t(length));
    // stb allocated this block, so it is released with stb's own macro once the bytes are copied.
    STBIW_FREE(png);
    return Engine::WriteFileAtomically(file, bytes, error);
}

} // namespace Game::Generation
