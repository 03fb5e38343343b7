/*
 * Loads a picture at once or leaves its decoding for later, depending on whether the current
 * device draws pixels. Both ways log a file they cannot load and give null, which LoadTextureFile
 * passes on; only a texture that was made gets a name.
 */
#include "engine/render/TextureFile.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>

namespace engine {

namespace {

bool DecodeLater() {
    RenderSystem* renderer = RenderSystem::Current();
    // With no renderer at all, pictures are decoded at once.
    return renderer && !renderer->device().drawsPixels();
}

std::shared_ptr<Texture2D> LoadNow(const std::string& path) {
    std::string error;
    auto img = LoadImageFile(path, &error);
    if (!img) {
        Log::Error(error);
        return nullptr;
    }
    return std::make_shared<Texture2D>(img->width, img->height, std::move(img->rgba));
}

std::shared_ptr<Texture2D> LoadLater(const std::string& path) {
    FileRead file = ReadAsset(path);
    if (!file) {
        Log::Error(file.error);
        return nullptr;
    }
    std::vector<uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    std::string error;
    auto size = ReadImageSize(bytes, &error);
    if (!size) {
        Log::Error(path + ": " + error);
        return nullptr;
    }
    // The function owns the file's bytes, so decoding does not go back to the disk.
    return Texture2D::Later(size->width, size->height, [path, bytes = std::move(bytes)] {
        std::string why;
        auto img = DecodeImage(bytes, &why);
        if (!img) {
            Log::Error(path + ": " + why);
            // Zero bytes miss the expected size, so Texture2D::Decode fills with white.
            return std::vector<uint8_t>{};
        }
        return std::move(img->rgba);
    });
}

} // namespace

std::shared_ptr<Texture2D> LoadTextureFile(const std::string& path) {
    std::shared_ptr<Texture2D> texture = DecodeLater() ? LoadLater(path) : LoadNow(path);
    if (texture) texture->name = std::filesystem::path(path).stem().string();
    return texture;
}

} // namespace engine
