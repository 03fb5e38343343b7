/*
 * A render device that draws nothing: it counts what would be drawn and remembers one clear colour
 * for the screen and one for each target, from which the read functions make solid pictures.
 * BeginFrame resets the counters, then DrawView and DrawUi add to them. Texture sizes are kept by
 * id from frame to frame. Fills are found by the target's address, so ReleaseTarget has to drop
 * them before that address is used again.
 */
#include "engine/render/DrawBatches.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {
// Not owned: nothing here deletes it, and it is null until set.
RenderDevice* currentDevice = nullptr;

std::vector<uint8_t> Solid(int w, int h, const Color& c) {
    std::vector<uint8_t> out(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4);
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128.
    uint8_t px[4] = {uint8_t(std::clamp(c.r, 0.f, 1.f) * 255 + 0.5f),
                     uint8_t(std::clamp(c.g, 0.f, 1.f) * 255 + 0.5f),
                     uint8_t(std::clamp(c.b, 0.f, 1.f) * 255 + 0.5f), 255};
    for (size_t i = 0; i < out.size(); i += 4)
        std::copy(px, px + 4, &out[i]);
    return out;
}
} // namespace

int64_t MipmappedBytes(int width, int height) {
    // Adds up every level down to 1x1 at 4 bytes a pixel: 4x2 gives 32 + 8 + 4 = 44. Sizes below 1
    // count as 1.
    int64_t bytes = 0;
    for (int w = std::max(width, 1), h = std::max(height, 1);;
         w = std::max(w / 2, 1), h = std::max(h / 2, 1)) {
        bytes += int64_t(w) * h * 4;
        if (w == 1 && h == 1) return bytes;
    }
}

RenderDevice* CurrentRenderDevice() {
    return currentDevice;
}
void SetCurrentRenderDevice(RenderDevice* device) {
    currentDevice = device;
}

void NullRenderDevice::BeginFrame(int w, int h) {
    width_ = w;
    height_ = h;
    stats = {};
    // Textures counted in earlier frames still count after the reset.
    for (auto& [id, bytes] : textureBytes_)
        stats.textureBytes += bytes;
}

void NullRenderDevice::Count(const Texture2D* texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return;
    // Only the first sight of an id adds bytes, so repeated use costs nothing more.
    auto [it, added] = textureBytes_.try_emplace(texture->id(), 0);
    if (!added) return;
    it->second = MipmappedBytes(texture->width(), texture->height());
    stats.textureBytes += it->second;
}

void NullRenderDevice::DrawView(const ViewInfo& view, const std::vector<DrawItem>& items, const LightInfo&,
                                const FrameSettings&) {
    ++stats.views;
    for (const DrawBatch& batch : BatchDrawItems(items)) {
        ++stats.drawCalls; // one instanced draw, as the GL device makes it
        for (const DrawItem* item : batch.items)
            stats.triangles += int(item->mesh->indices.size() / 3);
        // Textures are taken from the first item alone, which relies on BatchDrawItems grouping
        // only items that share them.
        const DrawItem& first = *batch.items.front();
        for (const Texture2D* t : {first.texture, first.detail, first.normalMap})
            Count(t);
        if (first.terrain) {
            Count(first.terrain->splat);
            for (const Texture2D* t : first.terrain->layers)
                Count(t);
        }
    }
    if (view.particles)
        for (const ParticleBatch& batch : *view.particles) {
            if (batch.instances.empty()) continue;
            ++stats.drawCalls;
            stats.triangles += 2 * int(batch.instances.size());
            stats.particles += int(batch.instances.size());
        }
    Color c = view.clear == ClearMode::Sky ? FrameSettings{}.skyHorizon : view.background;
    // These modes leave the remembered colour as it was.
    if (view.clear == ClearMode::DepthOnly || view.clear == ClearMode::Nothing) return;
    // The sky and the copy to the output, as the GL device draws them.
    stats.fullscreenPasses += view.clear == ClearMode::Sky ? 2 : 1;
    if (!view.target) {
        screenColour_ = c;
        return;
    }
    for (auto& f : fills_)
        if (f.target == view.target) {
            f.colour = c;
            return;
        }
    fills_.push_back({view.target, c});
}

void NullRenderDevice::DrawUi(const UiBatch& batch, RenderTexture*, int, int) {
    stats.uiQuads += int(batch.indices.size() / 6);
    for (auto& c : batch.commands)
        Count(c.texture);
}

std::vector<uint8_t> NullRenderDevice::ReadTarget(const RenderTexture* target) {
    // A target without a recorded fill reads as black.
    Color c = Color::Black();
    for (auto& f : fills_)
        if (f.target == target) c = f.colour;
    return Solid(target->width(), target->height(), c);
}

std::vector<uint8_t> NullRenderDevice::ReadScreen(int& width, int& height) {
    width = width_;
    height = height_;
    return Solid(width_, height_, screenColour_);
}

void NullRenderDevice::ReleaseTarget(const RenderTexture& target) {
    std::erase_if(fills_, [&](const Fill& f) { return f.target == &target; });
}

} // namespace engine
