// Interface pictures: path checks, reading and decoding.
#include "engine/ui/UiPictureFile.h"

#include "engine/core/Files.h"
#include "engine/core/Format.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <algorithm>

namespace Engine {

bool ReadUiPicture(const std::filesystem::path& contentRoot, const std::string& contentPath, bool keepPixels,
                   UiPicture& out, std::string& error) {
    const std::filesystem::path relative(contentPath);
    if (contentPath.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
        error = "not a content path inside the content folder";
        return false;
    }
    // Read as any content file: a FIFO or a device in its place must not hang or fill the memory.
    std::string bytes;
    if (!ReadRegularFile(contentRoot / relative, bytes, error)) {
        return false;
    }
    int w = 0, h = 0, n = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!keepPixels) {
        // Nothing draws: layout needs only the size, and the pixels of every picture shown in a
        // run would be most of the memory of a headless one.
        if (!stbi_info_from_memory(data, int(bytes.size()), &w, &h, &n)) {
            error = Format("cannot load ({0})", stbi_failure_reason());
            return false;
        }
        out = UiPicture{.width = w, .height = h};
        return true;
    }
    // stb keeps its failure reason per thread, so workers may decode side by side.
    unsigned char* pixels = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &n, 4);
    if (!pixels) {
        error = Format("cannot load ({0})", stbi_failure_reason());
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
}

} // namespace Engine
