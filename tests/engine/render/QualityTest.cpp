// Quality levels, the effects a slow device drops, the menus' anti-aliasing and the frame watchdog
// that steps them down (frame times are fed in; nothing is timed).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/FrameWatchdog.h"
#include "engine/render/Light.h"
#include "engine/render/MenuAntiAliasing.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using Effect = QualitySettings::Effect;

namespace {

// The quality and render settings are static and outlive a test, so they are put back both before
// a test and after it.
class QualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Reset();
    }
    void TearDown() override {
        Reset();
        Log::SetConsole(true);
    }
    // Undoes what the watchdog's steps change. The table tests call it again for each case,
    // because a case can end with lowered settings.
    static void Reset() {
        QualitySettings::SetQualityLevel(0);
        QualitySettings::SetRenderScale(1);
        QualitySettings::RestoreEffects();
        RenderSettings::Reset();
    }
    // The light stays in the scene until its object is destroyed, so a test with several cases has
    // to remove it between them.
    Light* Sun(LightShadows shadows) {
        auto* sun = CreateObject("Directional light")->AddComponent<Light>();
        sun->shadows = shadows;
        return sun;
    }
    Engine engine;
};

// About 16.7 ms and 50 ms, clearly on either side of the 33.3 ms limit in kTenFrames.
constexpr double kFast = 1.0 / 60, kSlow = 0.05;
// A frame over 1/30 s is slow, a window is ten frames, and a share of 0.8, eight of the ten, has
// to be slow before a step is taken.
const FrameWatchdog::Settings kTenFrames{1.0 / 30, 10, 0.8};

// Feeds windows of ten frames, `slow` of them slow, and collects the steps taken.
std::vector<std::string> FeedWindows(FrameWatchdog& watchdog, int windows, int slow) {
    // The slow frames come first in each window. Feed returns true when a step is taken, and
    // lastStep then holds its text.
    std::vector<std::string> steps;
    for (int w = 0; w < windows; ++w)
        for (int i = 0; i < 10; ++i)
            if (watchdog.Feed(i < slow ? kSlow : kFast)) steps.push_back(watchdog.lastStep());
    return steps;
}

} // namespace

TEST_F(QualityTest, TheWatchdogDropsEffectsBeforeTheRenderScaleAndStopsAtSeventyPercent) {
    // Levels go first, then post effects, particles and shadows, then the scale in two steps. A
    // step with nothing to gain is left out: no level below Low, no shadows step when no sun casts
    // any.
    struct Case {
        const char* name;
        int quality;
        std::optional<LightShadows> sun; // none: the scene has no sun
        std::vector<std::string> steps;
    } cases[] = {
        {"High with a shadow-casting sun",
         2,
         LightShadows::Soft,
         {"quality down to Medium", "quality down to Low", "post effects off", "particles off", "shadows off",
          "render scale down to 85 %", "render scale down to 70 %"}},
        {"Low with a shadow-casting sun",
         0,
         LightShadows::Hard,
         {"post effects off", "particles off", "shadows off", "render scale down to 85 %",
          "render scale down to 70 %"}},
        {"Low, shadows switched off by the player",
         0,
         LightShadows::None,
         {"post effects off", "particles off", "render scale down to 85 %", "render scale down to 70 %"}},
        {"Medium without a sun",
         1,
         std::nullopt,
         {"quality down to Low", "post effects off", "particles off", "render scale down to 85 %",
          "render scale down to 70 %"}},
    };
    for (const Case& c : cases) {
        Reset();
        Object* sunObject = nullptr;
        if (c.sun) sunObject = &Sun(*c.sun)->object();
        QualitySettings::SetQualityLevel(c.quality);
        // Each case needs a new watchdog, as the one before ended exhausted. With its seven steps
        // the first case feeds nine windows, 90 slow frames.
        FrameWatchdog watchdog(kTenFrames);
        // Two windows more than there are steps: nothing is taken once everything is down.
        EXPECT_EQ(FeedWindows(watchdog, int(c.steps.size()) + 2, 10), c.steps) << c.name;
        EXPECT_TRUE(watchdog.exhausted()) << c.name;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << c.name;
        EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.7f) << c.name;
        EXPECT_FLOAT_EQ(QualitySettings::Current().renderScale, 0.7f) << c.name;
        // A sun left behind would give the last case, which has none, a shadows step. The frame
        // run after Destroy lets the removal take effect.
        if (sunObject) Destroy(sunObject);
        engine.Frame(1.0 / 60);
    }
}

TEST_F(QualityTest, OnlyWindowsOfMostlySlowFramesMakeTheWatchdogAct) {
    struct Case {
        const char* name;
        int slowPerWindow; // of ten
        size_t steps;      // over three windows
    } cases[] = {
        {"fast frames", 0, 0},
        {"one long frame a window (a scene loading)", 1, 0},
        {"seven slow frames of ten", 7, 0},
        {"eight slow frames of ten", 8, 3},
        {"every frame slow", 10, 3},
    };
    for (const Case& c : cases) {
        Reset();
        // From High without a sun there are six steps to take, so three windows can't run out of
        // them.
        QualitySettings::SetQualityLevel(2);
        FrameWatchdog watchdog(kTenFrames);
        EXPECT_EQ(FeedWindows(watchdog, 3, c.slowPerWindow).size(), c.steps) << c.name;
    }
    // Slow frames spread over two windows, below the share in each, change nothing.
    Reset();
    FrameWatchdog watchdog(kTenFrames);
    // Frames 5 to 14 are slow, five in each window. A sliding window would see ten slow frames in
    // a row and act; these windows start afresh after ten frames.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(watchdog.Feed(i >= 5 && i < 15 ? kSlow : kFast));
    EXPECT_EQ(watchdog.lastStep(), "");
}

TEST_F(QualityTest, EachWatchdogStepIsLogged) {
    LogCapture log;
    Sun(LightShadows::Soft);
    // The level is Low, so the steps begin with the effects. The sixth window finds nothing left
    // to lower and logs nothing.
    FrameWatchdog watchdog(kTenFrames);
    FeedWindows(watchdog, 6, 10);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "frame watchdog: frames over 33 ms, post effects off",
                               "frame watchdog: frames over 33 ms, particles off",
                               "frame watchdog: frames over 33 ms, shadows off",
                               "frame watchdog: frames over 33 ms, render scale down to 85 %",
                               "frame watchdog: frames over 33 ms, render scale down to 70 %",
                           }));
}

TEST_F(QualityTest, TheFrameSettingsFollowTheLevelTheDroppedEffectsAndTheMenusAntiAliasing) {
    // Samples come from the level or the menu flag and reflections from the level alone. Dropping
    // an effect turns off that effect and leaves the rest as it was.
    struct Case {
        const char* name;
        int quality;
        bool menu;
        std::vector<Effect> dropped;
        int msaa;
        bool reflections, postEffects, particles, shadows;
    } cases[] = {
        {"Low", 0, false, {}, 0, false, true, true, true},
        {"Low in a menu", 0, true, {}, 4, false, true, true, true},
        {"Medium in a menu", 1, true, {}, 4, true, true, true, true},
        {"High", 2, false, {}, 4, true, true, true, true},
        {"Low without post effects", 0, false, {Effect::PostEffects}, 0, false, false, true, true},
        {"Low without particles and shadows",
         0,
         false,
         {Effect::Particles, Effect::Shadows},
         0,
         false,
         true,
         false,
         false},
        {"High with every effect dropped",
         2,
         false,
         {Effect::PostEffects, Effect::Particles, Effect::Shadows},
         4,
         true,
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        Reset();
        QualitySettings::SetQualityLevel(c.quality);
        RenderSettings::antiAliasAtEveryQuality = c.menu;
        for (Effect e : c.dropped)
            QualitySettings::DropEffect(e);
        FrameSettings s = QualitySettings::Current();
        EXPECT_EQ(s.msaaSamples, c.msaa) << c.name;
        EXPECT_EQ(s.reflections, c.reflections) << c.name;
        EXPECT_EQ(s.postEffects, c.postEffects) << c.name;
        EXPECT_EQ(s.particles, c.particles) << c.name;
        EXPECT_EQ(s.shadows, c.shadows) << c.name;
    }
    QualitySettings::RestoreEffects();
    for (Effect e : QualitySettings::kEffects)
        EXPECT_TRUE(QualitySettings::effectOn(e)) << QualitySettings::EffectName(e);
}

TEST_F(QualityTest, AMenuSceneIsAntiAliasedWhileItsComponentIsThere) {
    Object* menu = CreateObject("Main Camera");
    menu->AddComponent<MenuAntiAliasing>();
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(RenderSettings::antiAliasAtEveryQuality);
    // Low has no samples of its own, so these can come only from the flag the component set.
    EXPECT_EQ(QualitySettings::Current().msaaSamples, QualitySettings::kLightSceneSamples);
    Destroy(menu);
    // The flag is static: if the component did not clear it on leaving, the next scene would be
    // anti-aliased too.
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(RenderSettings::antiAliasAtEveryQuality);
    EXPECT_EQ(QualitySettings::Current().msaaSamples, 0);
}
