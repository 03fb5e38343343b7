#pragma once
// PNG encoding and picture decoding (PNG, JPEG and the other formats stb_image reads).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The largest width or height of a picture we decode (what phones' GPUs take as a texture).
inline constexpr int kMaxImageSize = 8192;

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows bottom first, like textures
};

// Encodes RGBA rows given bottom row first; the file is written top row first as PNG expects.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
struct ImageSize {
    int width = 0, height = 0;
};

// The size a picture held in memory says it has, from its header alone; on failure (not a picture,
// or larger than we decode) returns nothing and sets `error` as DecodeImage would.
std::optional<ImageSize> ReadImageSize(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
// Decodes a picture held in memory; on failure returns nothing and sets `error`.
std::optional<DecodedImage> DecodeImage(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
// Reads and decodes a picture file; the error names the file.
std::optional<DecodedImage> LoadImageFile(const std::string& path, std::string* error = nullptr);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);

} // namespace engine
