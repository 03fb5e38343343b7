/*
 * Counts slow frames in back-to-back windows and, at the end of a bad one, takes a single step
 * down. NextStep picks the step from the current QualitySettings without changing them, StepDown
 * applies it, and Describe words it for the log. What has already been dropped is kept in
 * QualitySettings rather than here, so a setting changed elsewhere alters the next choice.
 */
#include "engine/render/FrameWatchdog.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"

namespace engine {

namespace {
using Effect = QualitySettings::Effect;

// Whether dropping the effect would change the picture: shadows only where the scene's sun casts them.
bool EffectShows(Effect e) {
    if (!QualitySettings::effectOn(e)) return false;
    if (e == Effect::Shadows) {
        const Light* sun = Light::Sun();
        return sun && sun->shadows != LightShadows::None;
    }
    return true;
}

} // namespace

bool FrameWatchdog::Feed(double frameSeconds) {
    ++frames_;
    if (frameSeconds > settings_.budgetSeconds) ++slow_;
    if (frames_ < settings_.window) return false;
    // With the default settings 72 slow frames of 90 are enough (0.8 * 90 = 72), and 71 are not.
    bool act = double(slow_) >= settings_.slowShare * double(frames_);
    // Cleared whether or not it acts, so slow frames do not carry over into the next window.
    frames_ = slow_ = 0;
    return act && StepDown();
}

bool FrameWatchdog::exhausted() const {
    return NextStep().kind == Step::Kind::None;
}

FrameWatchdog::Step FrameWatchdog::NextStep() {
    Step step;
    if (QualitySettings::GetQualityLevel() > 0) {
        step.kind = Step::Kind::Quality;
        return step;
    }
    for (Effect e : QualitySettings::kEffects)
        if (EffectShows(e)) {
            step.kind = Step::Kind::Effect;
            step.effect = e;
            return step;
        }
    // The scales run from high to low, so the first one below the current scale is the smallest
    // step. The margin keeps rounding from choosing the same scale again: at 0.85 the next is 0.7,
    // and at 0.7 none is left.
    for (float scale : kRenderScales)
        if (scale < QualitySettings::renderScale() - 1e-4f) {
            step.kind = Step::Kind::Scale;
            step.scale = scale;
            return step;
        }
    return step;
}

// What the step did, once taken.
std::string FrameWatchdog::Describe(const Step& step) {
    switch (step.kind) {
    case Step::Kind::Quality:
        return "quality down to " + QualitySettings::names()[size_t(QualitySettings::GetQualityLevel())];
    case Step::Kind::Effect:
        return std::string(QualitySettings::EffectName(step.effect)) + " off";
    case Step::Kind::Scale:
        return fmt::format("render scale down to {:.0f} %", step.scale * 100);
    case Step::Kind::None:
        break;
    }
    return "";
}

bool FrameWatchdog::StepDown() {
    Step step = NextStep();
    switch (step.kind) {
    case Step::Kind::None:
        return false;
    case Step::Kind::Quality:
        QualitySettings::SetQualityLevel(QualitySettings::GetQualityLevel() - 1);
        break;
    case Step::Kind::Effect:
        QualitySettings::DropEffect(step.effect);
        break;
    case Step::Kind::Scale:
        QualitySettings::SetRenderScale(step.scale);
        break;
    }
    // Described after the change, because Describe reads the quality level now in force.
    lastStep_ = Describe(step);
    Log::Infof("frame watchdog: frames over {:.0f} ms, {}", settings_.budgetSeconds * 1000, lastStep_);
    return true;
}

} // namespace engine
