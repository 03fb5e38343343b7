/*
 * Counts slow frames over separate windows and, when a window has too many, lowers one quality
 * setting by one step.
 */
#include "engine/render/FrameWatchdog.h"

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"

#include <iterator>

namespace engine {

bool FrameWatchdog::Feed(double frameSeconds) {
    ++frames_;
    if (frameSeconds > settings_.budgetSeconds) ++slow_;
    if (frames_ < settings_.window) return false;
    // With the defaults, 72 slow frames of 90 are enough, as 0.8 * 90 is 72; 71 are not.
    bool act = double(slow_) >= settings_.slowShare * double(frames_);
    // Cleared whether or not it acts, so each window is judged on its own frames.
    frames_ = slow_ = 0;
    return act && StepDown();
}

bool FrameWatchdog::exhausted() const {
    return QualitySettings::GetQualityLevel() == 0 &&
           QualitySettings::renderScale() <= kRenderScales[std::size(kRenderScales) - 1];
}

bool FrameWatchdog::StepDown() {
    int level = QualitySettings::GetQualityLevel();
    if (level > 0) {
        QualitySettings::SetQualityLevel(level - 1);
        Log::Infof("frame watchdog: frames over {:.0f} ms, quality down to {}",
                   settings_.budgetSeconds * 1000, QualitySettings::names()[size_t(level - 1)]);
        return true;
    }
    // Scales must run from high to low: the first below the current one is the next step, so 0.85
    // leads to 0.7.
    for (float scale : kRenderScales)
        if (scale < QualitySettings::renderScale() - 1e-4f) {
            QualitySettings::SetRenderScale(scale);
            Log::Infof("frame watchdog: frames over {:.0f} ms, render scale down to {:.0f} %",
                       settings_.budgetSeconds * 1000, scale * 100);
            return true;
        }
    return false;
}

} // namespace engine
