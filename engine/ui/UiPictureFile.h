// Reading one interface picture from the content folder: the checks on its path, the file read
// as any content file, and its decoding (stb, private to this file). The same function runs on
// the main thread and on the start's decoding workers, so both give the same pixels and the
// same errors.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct UiPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom; empty when only the size was read
};

// contentPath is relative to contentRoot and may not leave it. keepPixels false reads the size
// only. On failure returns false and sets error (what is wrong, the file named where it helps).
bool ReadUiPicture(const std::filesystem::path& contentRoot, const std::string& contentPath, bool keepPixels,
                   UiPicture& out, std::string& error);

} // namespace Engine
