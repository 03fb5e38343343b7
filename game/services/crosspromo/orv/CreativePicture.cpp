/*
 * Turns downloaded bytes into a texture small enough to cache. The size is read from the header
 * and checked first, then the whole picture is decoded, and only one with a side over
 * kCreativeSide goes through Scaled and Shrink. A failed step returns null.
 */
#include "game/services/crosspromo/orv/CreativePicture.h"

#include "engine/render/Png.h"
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace ORV_Sorel {

namespace {

// Box filter over premultiplied colour: each target pixel averages the source pixels it covers,
// so that transparent pixels lend no colour to their neighbours.
std::vector<uint8_t> Shrink(const engine::DecodedImage& from, int width, int height) {
    std::vector<uint8_t> out(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Neighbouring boxes meet without gap or overlap: from 500 to 192 pixels, target 0 covers
        // source 0 to 1 and target 1 covers 2 to 4. The max keeps each box at least one pixel, so
        // the count below is never zero.
        int y0 = y * from.height / height, y1 = std::max(y0 + 1, (y + 1) * from.height / height);
        for (int x = 0; x < width; ++x) {
            int x0 = x * from.width / width, x1 = std::max(x0 + 1, (x + 1) * from.width / width);
            uint64_t sum[4] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p =
                        &from.rgba[(std::size_t(sy) * std::size_t(from.width) + std::size_t(sx)) * 4];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += uint64_t(p[c]) * p[3];
                    sum[3] += p[3];
                }
            uint8_t* q = &out[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            uint64_t count = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            // Dividing by the summed alpha undoes the weighting. An opaque red pixel averaged with
            // a fully transparent white one stays pure red, with alpha (255 + 1) / 2 = 128. A box
            // with no alpha at all becomes black instead of dividing by zero.
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] ? uint8_t((sum[c] + sum[3] / 2) / sum[3]) : 0;
            q[3] = uint8_t((sum[3] + count / 2) / count);
        }
    }
    return out;
}

// The picture's size in the panel: kCreativeSide at the longer side, at least one pixel at the other.
int Scaled(int side, int longer) {
    // Rounds to the nearest pixel: 500 x 300 becomes 192 x 115. The floor of one keeps a very thin
    // picture from losing a side.
    return std::max(1, int((int64_t(side) * kCreativeSide + longer / 2) / longer));
}

} // namespace

std::shared_ptr<engine::Texture2D> DecodeCreativePicture(const std::string& bytes, std::string& why) {
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // stb_image takes the length as an int, so the size is checked before the cast.
    if (bytes.empty() || bytes.size() > std::size_t(INT_MAX) ||
        !stbi_info_from_memory(data, int(bytes.size()), &w, &h, &channels)) {
        why = "not a picture";
        return nullptr;
    }
    if (w > kMaxCreativePictureSide || h > kMaxCreativePictureSide) {
        why = std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
              std::to_string(kMaxCreativePictureSide) + " x " + std::to_string(kMaxCreativePictureSide);
        return nullptr;
    }
    auto decoded = engine::DecodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), &why);
    if (!decoded) return nullptr;
    int longer = std::max(decoded->width, decoded->height);
    if (longer <= kCreativeSide)
        return std::make_shared<engine::Texture2D>(decoded->width, decoded->height, std::move(decoded->rgba));
    int width = Scaled(decoded->width, longer), height = Scaled(decoded->height, longer);
    return std::make_shared<engine::Texture2D>(width, height, Shrink(*decoded, width, height));
}

std::size_t PictureBytes(const engine::Texture2D& picture) {
    return picture.pixels().size();
}

} // namespace ORV_Sorel
