#pragma once
// Pictures the renderer can sample: 2D textures (RGBA, 8 bits per channel, row 0 at the bottom),
// render targets drawn into by cameras, and cube maps for environment reflections.
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture();
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    // Grows whenever the pixels change; the device uploads again when it differs.
    uint64_t version() const { return version_; }
    std::string name;

protected:
    int width_ = 0, height_ = 0;
    uint64_t id_;
    uint64_t version_ = 1;
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height);
    // Takes RGBA rows, bottom row first.
    Texture2D(int width, int height, std::vector<uint8_t> rgba);
    // A width x height texture whose pixels `decode` makes when they are first read (white where it
    // gives the wrong number of bytes): a picture nothing reads is never decoded.
    static std::shared_ptr<Texture2D> Later(int width, int height,
                                            std::function<std::vector<uint8_t>()> decode);

    const std::vector<uint8_t>& pixels() const {
        Decode();
        return pixels_;
    }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    // Copies the rectangle (x, y, w, h) of the active render target to (destX, destY) here.
    // Returns false when no target is active or the rectangle is outside it.
    bool ReadPixels(int x, int y, int w, int h, int destX, int destY);
    // Marks the pixels changed (after SetPixel and friends).
    void Apply() { ++version_; }
    std::vector<uint8_t> EncodeToPNG() const;
    void Resize(int width, int height);

private:
    Texture2D() = default;
    void Decode() const;
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<std::vector<uint8_t>()> decode_; // set until the pixels are made
};

// An off-screen colour buffer with a depth buffer, drawn into by a camera.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;
    int depthBits() const { return depthBits_; }

    // The target that Texture2D::ReadPixels reads from; null is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);
    // Pixels as RGBA rows, bottom row first (what the last render left in the target).
    std::vector<uint8_t> ReadBack() const;

private:
    int depthBits_;
};

// Six square faces in the order +x, -x, +y, -y, +z, -z.
class Cubemap : public Texture {
public:
    Cubemap(int size, std::array<std::vector<uint8_t>, 6> faces);
    int size() const { return width_; }
    const std::array<std::vector<uint8_t>, 6>& faces() const { return faces_; }
    // Cube map from a horizontal strip of six faces (width = 6 x height).
    static std::shared_ptr<Cubemap> FromStrip(int width, int height, const std::vector<uint8_t>& rgba);

private:
    std::array<std::vector<uint8_t>, 6> faces_;
};

} // namespace engine
