/*
 * Drives the screenshot and time-scale components through a real engine on a tiny 64x36 screen,
 * with files going to a temporary folder. A test attaches a component, sets a request or field,
 * runs frames, then judges the result from the picture files on disk and the captured log lines.
 * Screen size, time scale and console logging are process-wide, so the fixture sets them up and
 * puts them back for the tests that follow.
 */
#include "devtools/screenshots_.h"
#include "devtools/testTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Screen.h"
#include "setup/AppSetup.h"
#include "setup/TypeRegistration.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

namespace {

// `mask` with '#' standing for any digit.
bool MatchesMask(const std::string& text, const std::string& mask) {
    if (text.size() != mask.size()) return false;
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i] == '#' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != mask[i])
            return false;
    return true;
}

using engine::Object;

class ToolsTest : public ::testing::Test {
protected:
    ToolsTest() {
        engine::Log::SetConsole(false);
        app::RegisterAllTypes();
        app::InstallSystems(engine, app::AppOptions{});
        engine::InstallPlatform(engine, {data.path().string(), std::nullopt});
        engine::Screen::SetSize(64, 36);
    }
    // Restores the global state by hand, because it outlives the engine member. The time-scale
    // test, for one, ends with a scale of 2.
    ~ToolsTest() override {
        engine::Screen::SetSize(1280, 720);
        engine::Time::SetTimeScale(1);
        engine::Log::SetConsole(true);
    }

    tools::screenshots_* Camera() {
        Object* o = engine::CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->AddComponent<engine::Camera>();
        return o->AddComponent<tools::screenshots_>();
    }
    // The folder is missing until something is written there, and directory_iterator throws on a
    // missing folder, hence the exists check. No folder counts as no pictures.
    std::vector<std::filesystem::path> Pictures() const {
        std::vector<std::filesystem::path> out;
        if (std::filesystem::exists(data / "screenshots"))
            for (auto& e : std::filesystem::directory_iterator(data / "screenshots"))
                out.push_back(e.path());
        return out;
    }
    int Captures() const {
        int n = 0;
        // rfind with position 0 can match only at the start, so this is a prefix test and ignores
        // lines that merely contain the words.
        for (auto& text : log.Texts())
            n += text.rfind("Took screenshot to: ", 0) == 0 ? 1 : 0;
        return n;
    }

    // Declaration order matters: the folder exists before the constructor body passes its path to
    // the platform, and it is destroyed after the engine.
    TempFolder data;
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(ToolsTest, ThePictureIsSixTimesTheScreenAndNamedBySizeAndLocalTime) {
    auto* shots = Camera();
    EXPECT_EQ(shots->resWidth, 6 * 64);
    EXPECT_EQ(shots->resHeight, 6 * 36);
    shots->TakeHiResShot();
    engine.Frame(0.02);
    auto files = Pictures();
    ASSERT_EQ(files.size(), 1u);
    std::string name = files[0].filename().string();
    EXPECT_TRUE(MatchesMask(name, "screen_384x216_####-##-##_##-##-##.png")) << name;
    EXPECT_TRUE(log.Contains("Took screenshot to: " + files[0].string()));
    auto picture = engine::LoadImageFile(files[0].string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 384);
    EXPECT_EQ(picture->height, 216);
    EXPECT_FALSE(shots->takeHiResShot);
}

TEST_F(ToolsTest, ManyRequestsInOneFrameMakeOneCapture) {
    auto* shots = Camera();
    // Three requests arrive in the same frame: the public flag, the method and the K key.
    shots->takescreenshot = true;
    shots->TakeHiResShot();
    engine::Input::QueueKey("k", true);
    engine.Frame(0.02);
    EXPECT_EQ(Captures(), 1);
    EXPECT_FALSE(shots->takescreenshot);
    engine::Input::QueueKey("k", false);
    engine.Frame(0.02);
    EXPECT_EQ(Captures(), 1) << "a held key is no new request";
}

TEST_F(ToolsTest, TwoCapturesInOneSecondShareAFileTheSecondReplacingTheFirst) {
    auto* shots = Camera();
    // File names resolve to one second. Equal names before and after both captures show that the
    // clock did not turn between them; otherwise the test is skipped rather than failed.
    std::string before = tools::screenshots_::ScreenShotName(384, 216);
    shots->TakeHiResShot();
    engine.Frame(0.02);
    shots->takescreenshot = true;
    engine.Frame(0.02);
    std::string after = tools::screenshots_::ScreenShotName(384, 216);
    if (before != after) GTEST_SKIP() << "the clock turned a second during the test";
    EXPECT_EQ(Captures(), 2);
    EXPECT_EQ(log.Count("Took screenshot to: " + before), 2);
    EXPECT_EQ(Pictures().size(), 1u);
}

TEST_F(ToolsTest, ASizeBeyondTheDeviceIsLoweredToFitKeepingItsShape) {
    struct Case {
        int w, h, maxSide;
        int wantW, wantH;
    };
    // The first case shows that the side limit alone is not enough: 16384x9216 is about 151
    // million pixels, while the expected 9237x5196 is about 48 million. In the second, 4096/7680
    // scales 4320 down to 2304.
    for (Case c : {Case{23040, 12960, 16384, 9237, 5196}, // a 4K screen times six: by memory
                   Case{7680, 4320, 4096, 4096, 2304},    // by the device's largest target
                   Case{384, 216, 16384, 384, 216}}) {    // fits: unchanged
        int w = c.w, h = c.h;
        tools::screenshots_::FitToDevice(w, h, c.maxSide);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
        // One factor is widened first so that the product is computed in 64 bits.
        EXPECT_LE(int64_t(w) * h, tools::screenshots_::kMaxPixels);
    }
    auto* shots = Camera();
    shots->resWidth = 23040;
    shots->resHeight = 12960;
    shots->TakeHiResShot();
    engine.Frame(0.02);
    EXPECT_TRUE(log.ContainsPart("Screenshot lowered from 23040x12960 to 9237x5196"));
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_NE(Pictures()[0].string().find("screen_9237x5196_"), std::string::npos);
}

TEST_F(ToolsTest, TestTimeHoldsTheTimeScaleItIsGiven) {
    Object* o = engine::CreateObject("Clock");
    auto* forced = o->AddComponent<tools::testTime>();
    for (float scale : {0.0f, 2.0f}) {
        forced->time = scale;
        // The start time is read after this frame. The 50 frames of 0.02 s that follow make one
        // real second, so game time must advance by exactly the scale: 0 or 2.
        engine.Frame(0.02); // the scale set in this frame counts from the next
        double start = engine.time().time;
        engine.RunFrames(50, 0.02);
        EXPECT_NEAR(engine.time().time - start, scale * 1.0, 1e-6) << "scale " << scale;
    }
}

} // namespace
