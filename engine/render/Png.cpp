/*
 * Converts between encoded picture bytes and RGBA pixels kept bottom row first, with stb doing the
 * coding. Pixels pass through FlipRows in both directions because stb works top row first. Loading
 * runs from ReadAsset to DecodeImage, which looks at the header's size before it decodes. A failed
 * read gives an empty optional, with the reason in `error` if the caller passed one.
 */
#include "engine/render/Png.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fmt/format.h>

#include <cstring>
#include <iterator>

namespace engine {

namespace {
// Copies whole rows in reverse order, so one function serves both directions: at height 3, output
// row 0 comes from input row 2. `rgba` must hold width * height * 4 bytes.
std::vector<uint8_t> FlipRows(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&out[size_t(y) * row], rgba + size_t(height - 1 - y) * row, row);
    return out;
}

// Write callback for stb, with the output vector as `context`. Appending keeps the file whole
// however many pieces it arrives in.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    // The signs are tested first, since a negative size cast to size_t would turn huge. Bytes
    // beyond the last row are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return out;
    auto topFirst = FlipRows(width, height, rgba.data());
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, topFirst.data(), width * 4);
    return out;
}

std::optional<ImageSize> ReadImageSize(const std::vector<uint8_t>& bytes, std::string* error) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
        if (error) *error = std::string("not a readable picture (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    if (w > kMaxImageSize || h > kMaxImageSize) {
        if (error)
            *error = fmt::format("picture of {} x {} pixels is larger than {} x {}", w, h, kMaxImageSize,
                                 kMaxImageSize);
        return std::nullopt;
    }
    return ImageSize{w, h};
}

std::optional<DecodedImage> DecodeImage(const std::vector<uint8_t>& bytes, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // A header may claim any size: refuse what no GPU could hold before decoding allocates it.
    if (stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) &&
        (w > kMaxImageSize || h > kMaxImageSize)) {
        if (error)
            *error = fmt::format("picture of {} x {} pixels is larger than {} x {}", w, h, kMaxImageSize,
                                 kMaxImageSize);
        return std::nullopt;
    }
    // The final 4 forces RGBA whatever the file holds, as FlipRows counts four bytes per pixel. An
    // unreadable header also ends up here, and this call then supplies the reason.
    uint8_t* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = std::string("not a readable picture (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    DecodedImage img;
    img.width = w;
    img.height = h;
    img.rgba = FlipRows(w, h, data);
    stbi_image_free(data);
    return img;
}

std::optional<DecodedImage> LoadImageFile(const std::string& path, std::string* error) {
    FileRead file = ReadAsset(path);
    if (!file) {
        if (error) *error = file.error;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    // Collected separately so that the path can be put in front of it.
    std::string why;
    auto img = DecodeImage(bytes, &why);
    if (!img && error) *error = path + ": " + why;
    return img;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    return WriteWholeFile(path, bytes, error);
}

} // namespace engine
