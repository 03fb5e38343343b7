#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
int level = 0;
float scale = 1;
} // namespace

float QualitySettings::renderScale() {
    return scale;
}

void QualitySettings::SetRenderScale(float s) {
    scale = std::clamp(s, 0.5f, 1.0f);
}

int QualitySettings::GetQualityLevel() {
    return level;
}

void QualitySettings::SetQualityLevel(int l, bool) {
    level = std::clamp(l, 0, levelCount() - 1);
}

std::vector<std::string> QualitySettings::names() {
    return {"Low", "Medium", "High"};
}

FrameSettings QualitySettings::Current() {
    FrameSettings s;
    switch (level) {
    case 0:
        s.shadowMapSize = 1024;
        s.shadowTaps = 1;
        s.shadowDistance = 40;
        s.msaaSamples = 0;
        s.trilinear = false;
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
    s.renderScale = scale;
    return s;
}

} // namespace engine
