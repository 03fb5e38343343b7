#pragma once
// Watches how long frames take and, when they stay over budget, makes the next frames cheaper, one
// step at a time: first the quality level (High, Medium, Low: multisampling, shadow detail and
// reflections go), then the effects one by one (the camera's post effects and the speed lines, the
// particles, the sun's shadows where it casts them), and only then the render scale (the share of the
// output's width and height the 3D view is drawn at before it is stretched over it), never below 70 %. A
// frame counts as slow when it takes longer than the budget; the watchdog acts when most frames of a window
// are slow, so a single long frame (a scene loading) changes nothing, and it waits a window after each step
// to see what the step bought. Each step is logged ("frame watchdog: frames over 33 ms, shadows off").
#include "engine/render/QualitySettings.h"

#include <string>

namespace engine {

class FrameWatchdog {
public:
    struct Settings {
        double budgetSeconds = 1.0 / 30.0; // slower than this is a slow frame
        int window = 90;                   // frames judged together
        double slowShare = 0.8;            // share of slow frames in a window that makes it act
    };
    FrameWatchdog() = default;
    explicit FrameWatchdog(Settings s) : settings_(s) {}

    // Counts one frame; returns true when it stepped something down.
    bool Feed(double frameSeconds);
    // Whether there is nothing left to step down.
    bool exhausted() const;
    // The last step taken ("quality down to Low", "shadows off", "render scale down to 85 %"), or "".
    const std::string& lastStep() const { return lastStep_; }

    static constexpr float kRenderScales[] = {1.0f, 0.85f, 0.7f};

private:
    struct Step {
        enum class Kind { None, Quality, Effect, Scale } kind = Kind::None;
        QualitySettings::Effect effect = QualitySettings::Effect::PostEffects;
        float scale = 1;
    };
    static Step NextStep();
    static std::string Describe(const Step& step);
    bool StepDown();
    Settings settings_;
    int frames_ = 0, slow_ = 0;
    std::string lastStep_;
};

} // namespace engine
