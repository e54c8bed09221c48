// PNG writing and image loading for screenshots and material textures (stb, compiled here with
// private linkage so other parts of the program may use their own copy of stb).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom
};

bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error);
bool LoadImageFile(const std::filesystem::path& file, Image& out, std::string& error);

// One byte per pixel (distance-field font atlases), rows top to bottom.
bool WriteGreyPng(const std::filesystem::path& file, int width, int height,
                  const std::vector<uint8_t>& pixels, std::string& error);
bool LoadGreyPng(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& pixels,
                 std::string& error);

} // namespace Engine
