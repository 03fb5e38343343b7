#pragma once
// A creative's picture from the server's bytes, at the size the native panel shows. The header is
// read first, and a picture larger than kMaxCreativePictureSide a side is refused before anything is
// decoded; a decoded picture larger than kCreativeSide a side is shrunk (its shape kept) so that a
// cached creative never holds more than kMaxCreativeBytes.
#include <cstddef>
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace ORV_Sorel {

// The largest side of a picture that is decoded at all.
inline constexpr int kMaxCreativePictureSide = 1024;
// The side a creative is kept at: the shipped icons' size, more than the panel's icon shows.
inline constexpr int kCreativeSide = 192;
inline constexpr std::size_t kMaxCreativeBytes = std::size_t(kCreativeSide) * kCreativeSide * 4;

// The picture, or null with `why` saying what was wrong with it.
std::shared_ptr<engine::Texture2D> DecodeCreativePicture(const std::string& bytes, std::string& why);

// Decoded bytes a picture holds in memory.
std::size_t PictureBytes(const engine::Texture2D& picture);

} // namespace ORV_Sorel
