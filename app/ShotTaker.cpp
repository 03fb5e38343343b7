/*
 * Saves numbered pictures at set steps of game time by hooking the renderer for one frame at a
 * time.
 */
#include "app/ShotTaker.h"

#include "engine/core/Engine.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"

#include <fmt/format.h>

#include <filesystem>

namespace app {

ShotTaker::ShotTaker(engine::RenderSystem& renderer, std::string folder, float every)
    : renderer_(renderer), folder_(std::move(folder)), every_(every) {
    std::filesystem::create_directories(folder_);
}

void ShotTaker::BeforeFrame(engine::Engine& engine) {
    // The margin absorbs rounding: sixty steps of 1/60 s may add up to just under 1. next_ starts
    // at 0, so the first call at time 0 already takes a picture.
    if (engine.time().time + 1e-6 < next_) return;
    next_ += every_;
    std::string file = fmt::format("{}/shot-{:03d}.png", folder_, count_++);
    renderer_.onFrameDrawn = [this, file](engine::RenderDevice& d) {
        int w = 0, h = 0;
        auto pixels = d.ReadScreen(w, h);
        auto png = engine::EncodePng(w, h, pixels);
        if (!png.empty()) engine::WriteFileBytes(file, png);
        // Unhooks itself, so frames between pictures are not read back.
        renderer_.onFrameDrawn = nullptr;
    };
}

} // namespace app
