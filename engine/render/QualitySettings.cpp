/*
 * Builds the frame settings from three file-wide values: quality level, render scale and a mask of
 * dropped effects. The setters only change those values; Current assembles a new FrameSettings
 * from them on each call, so a change takes effect at the next call.
 */
#include "engine/render/QualitySettings.h"

#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

namespace {
int level = 0;
float scale = 1;
// A set bit means the effect is off, so 0 leaves them all on.
unsigned dropped = 0; // one bit per QualitySettings::Effect

unsigned Bit(QualitySettings::Effect e) {
    return 1u << unsigned(e);
}

// Fields a case doesn't name keep the defaults of FrameSettings; only level 0 changes trilinear,
// cheapShading and detailErrorPixels.
void SetLevelLook(FrameSettings& s) {
    switch (level) {
    case 0:
        s.shadowMapSize = 1024;
        s.shadowTaps = 1;
        s.shadowDistance = 40;
        s.msaaSamples = 0;
        s.trilinear = false;
        s.cheapShading = true;
        s.detailErrorPixels = 4;
        s.reflections = false;
        break;
    case 1:
        s.shadowMapSize = 2048;
        s.shadowTaps = 4;
        s.shadowDistance = 60;
        s.msaaSamples = 2;
        s.reflections = true;
        break;
    default:
        s.shadowMapSize = 2048;
        s.shadowTaps = 4;
        s.shadowDistance = 80;
        s.msaaSamples = 4;
        s.reflections = true;
        break;
    }
}

// The mask is separate from the level, so a dropped effect stays off through level changes until
// RestoreEffects.
void DropEffects(FrameSettings& s) {
    using E = QualitySettings::Effect;
    s.postEffects = QualitySettings::effectOn(E::PostEffects);
    s.particles = QualitySettings::effectOn(E::Particles);
    s.shadows = QualitySettings::effectOn(E::Shadows);
}
} // namespace

float QualitySettings::renderScale() {
    return scale;
}

void QualitySettings::SetRenderScale(float s) {
    // A request for 0.3 is stored as 0.5, and one for 2 as 1.
    scale = std::clamp(s, 0.5f, 1.0f);
}

int QualitySettings::GetQualityLevel() {
    return level;
}

void QualitySettings::SetQualityLevel(int l, bool) {
    // The unnamed bool has no effect. A level of -1 becomes 0.
    level = std::clamp(l, 0, levelCount() - 1);
}

std::vector<std::string> QualitySettings::names() {
    return {"Low", "Medium", "High"};
}

bool QualitySettings::effectOn(Effect e) {
    return (dropped & Bit(e)) == 0;
}

void QualitySettings::DropEffect(Effect e) {
    dropped |= Bit(e);
}

void QualitySettings::RestoreEffects() {
    dropped = 0;
}

const char* QualitySettings::EffectName(Effect e) {
    switch (e) {
    case Effect::PostEffects:
        return "post effects";
    case Effect::Particles:
        return "particles";
    case Effect::Shadows:
        return "shadows";
    }
    return "?";
}

FrameSettings QualitySettings::Current() {
    FrameSettings s;
    SetLevelLook(s);
    // Must follow SetLevelLook, which assigns msaaSamples outright. Taking the larger value lifts
    // Low from 0 samples without lowering a level that already has more.
    if (RenderSettings::antiAliasAtEveryQuality) s.msaaSamples = std::max(s.msaaSamples, kLightSceneSamples);
    DropEffects(s);
    s.renderScale = scale;
    return s;
}

} // namespace engine
