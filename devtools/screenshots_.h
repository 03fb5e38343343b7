#pragma once
// On a camera: saves what that camera sees at resWidth x resHeight (six times the screen unless the
// scene says otherwise) as a PNG in the data folder's screenshots/ folder, when "k" is pressed,
// TakeHiResShot is called (a button) or the scene sets takescreenshot. At most one capture a frame.
// A size beyond what the device can render in one target is lowered to fit, keeping the shape, and
// the log says so; a capture that read back nothing is not saved.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <cstdint>
#include <string>

namespace tools {

class screenshots_ : public engine::Component {
public:
    static constexpr int kFactor = 6;
    // Beyond this many pixels one picture would not fit in a phone's memory.
    static constexpr int64_t kMaxPixels = 48'000'000;

    screenshots_();

    int32_t resWidth;
    int32_t resHeight;
    bool takescreenshot = false;
    bool takeHiResShot = false;

    void TakeHiResShot();
    void LateUpdate() override;
    // "<data folder>/screenshots/screen_<w>x<h>_<yyyy-MM-dd_HH-mm-ss>.png", local time now.
    static std::string ScreenShotName(int width, int height);
    // The size a capture of width x height is made at on a device whose targets are at most
    // maxSide pixels a side: the same, or scaled down to fit with its shape kept.
    static void FitToDevice(int& width, int& height, int maxSide);
    static void Register(engine::TypeBuilder<screenshots_>& t);

private:
    void Capture();
};

} // namespace tools
