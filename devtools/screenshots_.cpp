/*
 * Turns a request flag into one PNG on disk. The key, the operation or a scene field only raises a
 * flag; LateUpdate sees it and runs Capture in that same call. Capture fits the size to the
 * device, renders the camera into a temporary target, reads the pixels back, and writes them under
 * a time-stamped name. Each way it can fail is logged and leaves no picture.
 */
#include "devtools/screenshots_.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>

namespace tools {

// The screen size is read once, here; a later change of screen size does not alter these fields.
screenshots_::screenshots_()
    : resWidth(kFactor * engine::Screen::width()), resHeight(kFactor * engine::Screen::height()) {}

void screenshots_::Register(engine::TypeBuilder<screenshots_>& t) {
    t.field("resWidth", &screenshots_::resWidth)
        .field("resHeight", &screenshots_::resHeight)
        .field("takescreenshot", &screenshots_::takescreenshot)
        .field("takeHiResShot", &screenshots_::takeHiResShot)
        .op("TakeHiResShot", &screenshots_::TakeHiResShot);
}

std::string screenshots_::ScreenShotName(int width, int height) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::string folder = (std::filesystem::path(engine::Platform::dataPath()) / "screenshots").string();
    return fmt::format("{0}/screen_{1}x{2}_{3}.png", folder, width, height, stamp);
}

// Takes the smallest of three scales, so both sides and the pixel count fit together. With maxSide
// 16384, 12000x16000 passes both side limits but has 192 million pixels: the scale is sqrt(48/192)
// = 0.5, giving 6000x8000.
void screenshots_::FitToDevice(int& width, int& height, int maxSide) {
    double scale = 1;
    scale = std::min(scale, double(maxSide) / std::max(width, 1));
    scale = std::min(scale, double(maxSide) / std::max(height, 1));
    scale =
        std::min(scale, std::sqrt(double(kMaxPixels) / (double(std::max(width, 1)) * std::max(height, 1))));
    if (scale >= 1) return;
    // Rounding down keeps the result within the limits; the floor of 1 keeps a very thin picture
    // from losing a side.
    width = std::max(1, int(std::floor(width * scale)));
    height = std::max(1, int(std::floor(height * scale)));
}

void screenshots_::TakeHiResShot() {
    takeHiResShot = true;
}

void screenshots_::LateUpdate() {
    if (engine::Input::GetKeyDown("k")) takeHiResShot = true;
    if (!takeHiResShot && !takescreenshot) return;
    // Both flags are cleared whether or not the capture succeeds, so a failure is not retried
    // every frame.
    takescreenshot = false;
    Capture();
    takeHiResShot = false;
}

namespace {
// Alpha is ignored, so opaque black also counts as nothing drawn.
bool AllBlack(const std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] || rgba[i + 1] || rgba[i + 2]) return false;
    return true;
}
} // namespace

void screenshots_::Capture() {
    auto* camera = GetComponent<engine::Camera>();
    engine::RenderDevice* device = engine::CurrentRenderDevice();
    if (!camera || !device || resWidth < 1 || resHeight < 1) {
        engine::Log::Warning(!camera ? "Screenshot not taken: no camera on " + object().name
                                     : "Screenshot not taken: nothing renders here");
        return;
    }
    int width = resWidth, height = resHeight;
    FitToDevice(width, height, device->maxTargetSize());
    if (width != resWidth || height != resHeight)
        engine::Log::Warningf(
            "Screenshot lowered from {}x{} to {}x{}: the device renders at most {} pixels a side", resWidth,
            resHeight, width, height, std::min(device->maxTargetSize(), int(std::sqrt(double(kMaxPixels)))));

    auto target = std::make_shared<engine::RenderTexture>(width, height, 24);
    auto previous = camera->targetTexture;
    camera->targetTexture = target;
    engine::Texture2D picture(width, height);
    camera->Render();
    // ReadPixels is given no source: the target must be active before it and still unreleased.
    engine::RenderTexture::SetActive(target.get());
    picture.ReadPixels(0, 0, width, height, 0, 0);
    // The camera gets its own target back before the temporary one is released, and before the
    // early return below.
    camera->targetTexture = previous;
    engine::RenderTexture::SetActive(nullptr);
    device->ReleaseTarget(*target);

    std::vector<uint8_t> rgba = picture.pixels();
    if (AllBlack(rgba)) {
        engine::Log::Error("Screenshot not saved: the camera drew nothing");
        return;
    }
    // Makes every pixel opaque, whatever alpha the camera left.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    std::string path = ScreenShotName(width, height);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (!engine::WriteFileBytes(path, engine::EncodePng(width, height, rgba), &error)) {
        engine::Log::Error("Screenshot not saved: " + error);
        return;
    }
    engine::Log::Info("Took screenshot to: " + path);
}

} // namespace tools
