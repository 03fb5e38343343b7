#pragma once
// Quality levels: 0 "Low", 1 "Medium", 2 "High". They differ in shadow-map resolution and filtering,
// texture filtering (one mip level or a blend of two),
// shadow distance, anti-aliasing and whether environment reflections are drawn.
#include "engine/render/RenderDevice.h"

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    static int GetQualityLevel();
    // Levels outside 0..2 are clamped to the nearest level.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static std::vector<std::string> names();
    static int levelCount() { return 3; }
    // What the current level asks of a frame (before the render settings add theirs).
    static FrameSettings Current();
    // The share of the output's width and height the 3D view is drawn at (0.5 to 1).
    static float renderScale();
    static void SetRenderScale(float scale);
};

} // namespace engine
