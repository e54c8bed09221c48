// stb_image and stb_image_write, private to this file.
#include "engine/render/ImageFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Files.h"
#include "engine/core/Format.h"

namespace Engine {

// Converts between PNG files and pixel buffers, either RGBA with four bytes per pixel or grey with
// one. The writers check the buffer against the size, encode into a string and pass that to
// WriteFileAtomically. The loaders fetch the file with ReadRegularFile, have stb_image decode it
// to the wanted channel count and copy the pixels out. They change their output parameters only
// once decoding has succeeded, so a failed load leaves the caller's picture as it was.
bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * image.height * 4) {
        error = Format("{0}: no picture to write", file.string());
        return false;
    }
    // Encoded in memory, then written like every other output: atomically, never over
    // anything but a regular file, and a full disk is a failure.
    std::string bytes;
    // stb calls this with successive pieces of the encoded file, and context is the address of
    // bytes. The lambda must capture nothing, or it could not convert to the plain function
    // pointer stb takes.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    // The last argument is the distance between rows in bytes: width * 4, as the rows have no
    // padding.
    if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        error = Format("{0}: cannot encode the PNG file", file.string());
        return false;
    }
    return WriteFileAtomically(file, bytes, error);
}

bool LoadImageFile(const std::filesystem::path& file, Image& out, std::string& error) {
    // Read as any content file: a FIFO or a device in its place must not hang or fill the memory.
    std::string bytes;
    if (!ReadRegularFile(file, bytes, error)) {
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; a picture without alpha gets 255.
    // channels receives the file's own count, which is not needed here.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                  int(bytes.size()), &w, &h, &channels, 4);
    // Only the PNG decoder is compiled in, so a picture in another format ends up here as well.
    if (!pixels) {
        error = Format("{0}: cannot read the image ({1})", file.string(), stbi_failure_reason());
        return false;
    }
    out.width = w;
    out.height = h;
    // The pixels are copied because stb owns its buffer, which is freed next. Starting the product
    // with size_t keeps it from overflowing int.
    out.rgba.assign(pixels, pixels + size_t(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

bool WriteGreyPng(const std::filesystem::path& file, int width, int height,
                  const std::vector<uint8_t>& pixels, std::string& error) {
    // The signs are tested first, as a negative side would turn into a huge size_t. One byte per
    // pixel: a 2x3 picture needs exactly 6.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) {
        error = Format("{0}: no picture to write", file.string());
        return false;
    }
    std::string bytes;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    // With one channel the row distance is simply the width.
    if (!stbi_write_png_to_func(append, &bytes, width, height, 1, pixels.data(), width)) {
        error = Format("{0}: cannot encode the PNG file", file.string());
        return false;
    }
    return WriteFileAtomically(file, bytes, error);
}

bool LoadGreyPng(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& pixels,
                 std::string& error) {
    std::string bytes;
    if (!ReadRegularFile(file, bytes, error)) {
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 1 asks for a single channel: stb reduces a colour picture to its brightness and
    // drops any alpha.
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                int(bytes.size()), &w, &h, &channels, 1);
    if (!data) {
        error = Format("{0}: cannot read the image ({1})", file.string(), stbi_failure_reason());
        return false;
    }
    width = w;
    height = h;
    pixels.assign(data, data + size_t(w) * size_t(h));
    stbi_image_free(data);
    return true;
}

} // namespace Engine
