// A small RGB raster for the designer previews: filled rectangles, thick lines, discs and
// block-letter text, written out as PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Generation {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

class PreviewCanvas {
public:
    PreviewCanvas(int width, int height, Rgb background);

    int Width() const { return _width; }
    int Height() const { return _height; }

    void FillRect(float x0, float y0, float x1, float y1, Rgb color);
    void StrokeRect(float x0, float y0, float x1, float y1, float thickness, Rgb color);
    void Line(float x0, float y0, float x1, float y1, float thickness, Rgb color);
    void Disc(float cx, float cy, float radius, Rgb color);
    // Text with its top-left corner at (x, y); scale 1 gives letters about 7 pixels high.
    void Text(float x, float y, std::string_view text, float scale, Rgb color);
    static float TextWidth(std::string_view text, float scale);

    Rgb Pixel(int x, int y) const;
    bool WritePng(const std::filesystem::path& file, std::string& error) const;

private:
    void Set(int x, int y, Rgb color);

    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
};

} // namespace Game::Generation
