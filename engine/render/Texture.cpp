/*
 * Keeps 2D pixels in memory, reads render targets back through the current device and cuts cube
 * strips into faces. A Texture2D holds either its pixels or a pending decode function, which
 * Decode runs before pixels are read or partly changed. Fill, ReadPixels and Resize raise the
 * version themselves, but after SetPixel the caller must call Apply. ReadPixels takes its source
 * from the one active target shared by the whole program.
 */
#include "engine/render/Texture.h"

#include "engine/render/Png.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
RenderTexture* activeTarget = nullptr;

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and values outside 0..1 end at 0 or
// 255.
uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

Texture::Texture() : id_(nextTextureId++) {}

Texture2D::Texture2D(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 255);
}

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba) : Texture2D(width, height) {
    // Rows of the wrong length are ignored, leaving the white that the delegated constructor
    // filled in.
    if (rgba.size() == pixels_.size()) pixels_ = std::move(rgba);
}

std::shared_ptr<Texture2D> Texture2D::Later(int width, int height,
                                            std::function<std::vector<uint8_t>()> decode) {
    std::shared_ptr<Texture2D> t(new Texture2D());
    t->width_ = std::max(width, 0);
    t->height_ = std::max(height, 0);
    t->decode_ = std::move(decode);
    return t;
}

void Texture2D::Decode() const {
    if (!decode_) return;
    auto decode = std::move(decode_);
    // Cleared by hand, because a moved-from std::function has no specified state; what the
    // function captured is freed when this returns.
    decode_ = nullptr;
    std::vector<uint8_t> rgba = decode();
    const size_t bytes = size_t(width_) * size_t(height_) * 4;
    if (rgba.size() == bytes)
        pixels_ = std::move(rgba);
    else
        pixels_.assign(bytes, 255);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::Clear();
    Decode();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    // Unlike GetPixel, which clamps to the edge, a write outside is dropped.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Decode();
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::Fill(const Color& c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, c);
    Apply();
}

bool Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
    RenderTexture* src = RenderTexture::active();
    if (!src || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > src->width() || y + h > src->height())
        return false;
    Decode();
    std::vector<uint8_t> all = src->ReadBack();
    for (int row = 0; row < h; ++row) {
        int ty = destY + row;
        // The source rectangle must fit, but the destination is clipped: with destX = -2 the first
        // two columns are skipped.
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < w; ++col) {
            int tx = destX + col;
            if (tx < 0 || tx >= width_) continue;
            const uint8_t* s = &all[(size_t(y + row) * size_t(src->width()) + size_t(x + col)) * 4];
            std::memcpy(&pixels_[(size_t(ty) * size_t(width_) + size_t(tx)) * 4], s, 4);
        }
    }
    Apply();
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return EncodePng(width_, height_, pixels());
}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // The old picture is discarded, not scaled; a decode left pending would later overwrite the
    // new white pixels.
    decode_ = nullptr;
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 255);
    Apply();
}

RenderTexture::RenderTexture(int width, int height, int depthBits) : depthBits_(depthBits) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

RenderTexture::~RenderTexture() {
    // The active pointer owns nothing, so it must not outlive its target.
    if (activeTarget == this) activeTarget = nullptr;
    if (auto* device = CurrentRenderDevice()) device->ReleaseTarget(*this);
}

RenderTexture* RenderTexture::active() {
    return activeTarget;
}
void RenderTexture::SetActive(RenderTexture* target) {
    activeTarget = target;
}

std::vector<uint8_t> RenderTexture::ReadBack() const {
    if (auto* device = CurrentRenderDevice()) return device->ReadTarget(this);
    // Without a device the buffer still has its full size, so ReadPixels can index it.
    return std::vector<uint8_t>(size_t(width_) * size_t(height_) * 4, 0);
}

Cubemap::Cubemap(int size, std::array<std::vector<uint8_t>, 6> faces) : faces_(std::move(faces)) {
    width_ = height_ = size;
}

std::shared_ptr<Cubemap> Cubemap::FromStrip(int width, int height, const std::vector<uint8_t>& rgba) {
    if (height <= 0 || width != height * 6 || rgba.size() != size_t(width) * size_t(height) * 4)
        return nullptr;
    std::array<std::vector<uint8_t>, 6> faces;
    size_t faceRow = size_t(height) * 4;
    for (int f = 0; f < 6; ++f) {
        faces[f].resize(size_t(height) * faceRow);
        // In a 384 x 64 strip, row 1 of face 2 starts at pixel 1 * 384 + 2 * 64 = 512, which is
        // byte 2048, and runs for 256 bytes.
        for (int y = 0; y < height; ++y)
            std::memcpy(&faces[f][size_t(y) * faceRow],
                        &rgba[(size_t(y) * size_t(width) + size_t(f * height)) * 4], faceRow);
    }
    return std::make_shared<Cubemap>(height, std::move(faces));
}

} // namespace engine
