/*
 * Turns the bytes of a PNG into height samples from 0 to 1. LoadFile() reads the asset and passes
 * its bytes to Decode(), which has CheckHeader() refuse a wrong format or size before stb_image
 * allocates and decodes the picture. Errors travel back as text, and LoadFile() puts the path in
 * front.
 */
#include "engine/terrain/HeightMap.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include <stb_image.h>

#include <fmt/format.h>

#include <iterator>

namespace engine {

namespace {
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Checks the header chunk before anything is decoded: greyscale, 16 bits, a size within bounds.
bool CheckHeader(const std::vector<uint8_t>& b, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // 33 bytes are the signature (8) and the whole first chunk: length (4), type (4), data (13)
    // and checksum (4). Every fixed offset below lies within them.
    if (b.size() < 33 || !std::equal(kPngSignature, kPngSignature + 8, b.begin()))
        return fail("not a PNG file");
    if (BigEndian32(&b[8]) != 13 || std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return fail("damaged PNG header");
    uint32_t w = BigEndian32(&b[16]), h = BigEndian32(&b[20]);
    int bitDepth = b[24], colourType = b[25];
    if (bitDepth != 16 || colourType != 0)
        return fail(
            fmt::format("a heightmap must be a 16-bit greyscale PNG (this one has {} bits, colour type {})",
                        bitDepth, colourType));
    // Compared as unsigned, so a huge size in a damaged header cannot pass as a negative number.
    if (w < 2 || h < 2 || w > uint32_t(kMaxHeightMapSize) || h > uint32_t(kMaxHeightMapSize))
        return fail(fmt::format("a heightmap is 2 to {} samples on a side (this one is {} x {})",
                                kMaxHeightMapSize, w, h));
    return true;
}
} // namespace

std::optional<HeightMap> HeightMap::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    if (!CheckHeader(bytes, error)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for one channel, so there is one 16-bit value per sample.
    stbi_us* pixels = stbi_load_16_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 1);
    if (!pixels) {
        if (error) *error = std::string("damaged PNG data: ") + stbi_failure_reason();
        return std::nullopt;
    }
    HeightMap map;
    map.width = w;
    map.depth = h;
    // With h = 3, row 0 is filled from picture row 2, and a pixel of 65535 becomes 1.
    map.samples.resize(size_t(w) * size_t(h));
    // The picture's top row is the far edge: flip so that row 0 is the near one.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            map.samples[size_t(j) * size_t(w) + size_t(i)] =
                float(pixels[size_t(h - 1 - j) * size_t(w) + size_t(i)]) / 65535.0f;
    stbi_image_free(pixels);
    return map;
}

std::shared_ptr<HeightMap> HeightMap::LoadFile(const std::string& path, std::string* error) {
    FileRead file = ReadAsset(path);
    if (!file) {
        if (error) *error = path + ": cannot be read: " + file.reason;
        return nullptr;
    }
    std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    std::string why;
    // Decode() writes to a local string, so the path can be added and the caller may pass a null
    // error.
    auto map = Decode(bytes, &why);
    if (!map) {
        if (error) *error = path + ": " + why;
        return nullptr;
    }
    return std::make_shared<HeightMap>(std::move(*map));
}

} // namespace engine
