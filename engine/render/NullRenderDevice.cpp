#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {
RenderDevice* currentDevice = nullptr;

std::vector<uint8_t> Solid(int w, int h, const Color& c) {
    std::vector<uint8_t> out(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4);
    uint8_t px[4] = {uint8_t(std::clamp(c.r, 0.f, 1.f) * 255 + 0.5f),
                     uint8_t(std::clamp(c.g, 0.f, 1.f) * 255 + 0.5f),
                     uint8_t(std::clamp(c.b, 0.f, 1.f) * 255 + 0.5f), 255};
    for (size_t i = 0; i < out.size(); i += 4)
        std::copy(px, px + 4, &out[i]);
    return out;
}
} // namespace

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
}

void NullRenderDevice::DrawView(const ViewInfo& view, const std::vector<DrawItem>& items, const LightInfo&,
                                const FrameSettings&) {
    ++stats.views;
    for (auto& item : items) {
        ++stats.drawCalls;
        stats.triangles += int(item.mesh->indices.size() / 3);
    }
    Color c = view.clear == ClearMode::Sky ? FrameSettings{}.skyHorizon : view.background;
    if (view.clear == ClearMode::DepthOnly || view.clear == ClearMode::Nothing) return;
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
}

std::vector<uint8_t> NullRenderDevice::ReadTarget(const RenderTexture* target) {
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
