// The start-up flow through real scene files: consent popup, splash hand-over, loading screen.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/OpenUrl.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "game/common/Constant.h"
#include "game/common/PlayerPref.h"
#include "game/screens/startup/ConscentPopup.h"
#include "game/screens/startup/LoadingScreen.h"
#include "setup/TypeRegistration.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Runs start-up scenes from JSON fixtures through a real Engine, one Frame at a time, and checks
// when the splash gives way to the menu, how consent gates that wait and how the loading bar
// fills. Each test gets its own Engine and in-memory store, so a consent value has to be set
// before LoadScene(0) for the popup to see it. Control goes in through LoadScene, Frame and
// SendMessage, and results are read back from the active scene, Find and PlayerPrefs. A last test
// checks how PlayerPref turns text into typed keys, without any scene.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        app::RegisterAllTypes();
        engine.SetService(std::make_unique<ProgressStore>()); // in memory
        // Order matters because the tests load by index: 0 is Splash, 1 Main Menu, 2 Level
        // Selection, 3 Free Ride. Level Selection reuses menu.json, so a Loader is there again
        // after the first load.
        engine.sceneTable().Set({{"Splash", "splash.json"},
                                 {"Main Menu", "menu.json"},
                                 {"Level Selection", "menu.json"},
                                 {"Free Ride", "big.json"}});
        engine.SetSceneSource(std::make_unique<JsonSceneSource>(STUNT_TEST_FIXTURES "/startup"));
    }
    void TearDown() override {
        // Runs after every fixture test, so a scene that loads with errors fails the test even if
        // its own expectations held.
        EXPECT_EQ(engine.loadFailures(), 0) << engine.lastLoadError();
        Log::SetConsole(true);
    }

    // Frames until the main menu is the active scene, or -1.
    int FramesUntilMenu(double dt, int limit = 1000) {
        // The count starts at 1 because the scene is checked after each frame; the limit ends the
        // loop when the menu never comes.
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(dt);
            if (engine.activeScene().name() == "Main Menu") return i;
        }
        return -1;
    }
    Engine engine;
};

TEST_F(StartupTest, LaterLaunchHandsOverAfterAboutTwoSecondsOfGameTime) {
    PlayerPrefs::SetInt("ConsentPopUp", 2);
    engine.LoadScene(0);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Find("Consent Popup"), nullptr) << "the popup steps aside at once";
    EXPECT_NE(Find("CrossPromo Manager"), nullptr) << "and activates the cross-promotion manager";
    // The added 1 is the frame already run above, before the popup checks.
    int frames = FramesUntilMenu(1.0 / 60) + 1;
    // 2 s at 60 fps is 120 frames; the first frame counts twice (once at start, once at its end)
    // and the menu takes over at the start of the frame after the load.
    EXPECT_GE(frames, 118);
    EXPECT_LE(frames, 122);
}

TEST_F(StartupTest, OneLongFrameEndsTheWaitEarly) {
    PlayerPrefs::SetInt("ConsentPopUp", 1);
    engine.LoadScene(0);
    engine.Frame(1.0 / 60);
    for (int i = 0; i < 5; ++i)
        engine.Frame(1.0 / 3); // 5 long frames of 1/3 s each
    // About 1.68 s have passed by now (1/60 + 5/3), leaving some 0.32 s, or roughly 19 short
    // frames. Had the long frames been clamped, far more than 30 would be needed.
    int more = FramesUntilMenu(1.0 / 60);
    EXPECT_GT(more, 0);
    EXPECT_LT(more, 30) << "the long frames counted in full";
}

TEST_F(StartupTest, FirstLaunchWaitsForAcceptWithoutCounting) {
    engine.LoadScene(0);
    // Five times the normal wait, so a countdown running behind the popup would already have left
    // Splash.
    engine.RunFrames(600, 1.0 / 60); // ten seconds
    EXPECT_EQ(engine.activeScene().name(), "Splash");
    EXPECT_EQ(Find("CrossPromo Manager"), nullptr);
    Object* popup = Find("Consent Popup");
    ASSERT_NE(popup, nullptr);
    popup->SendMessage("ConscentAccept");
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentPopUp"), 1);
    EXPECT_EQ(Find("Consent Popup"), nullptr);
    int frames = FramesUntilMenu(1.0 / 60);
    EXPECT_GE(frames, 115) << "the two seconds start only now";
    EXPECT_LE(frames, 122);
}

TEST_F(StartupTest, LoadingBarIsFullAtNinetyPercentAndAQuickSceneNeverMovesIt) {
    engine.LoadScene(1);
    engine.Frame(0.02);
    auto* bar = Find("Loader/Bar")->GetComponent<Image>();
    auto* loader = Find("Loader")->GetComponent<game::LoadingScreen>();
    bar->fillAmount = 0;
    // A budget above the scene's object count lets the load finish within one frame.
    engine.asyncObjectsPerFrame = 1000;
    loader->LoadLevel(2); // a one-frame scene
    engine.Frame(0.02);
    // Has to be read before the next Frame, which swaps the scene; the bar is looked up afresh
    // after that.
    EXPECT_EQ(bar->fillAmount, 0.0f);
    engine.Frame(0.02);
    EXPECT_EQ(engine.activeScene().name(), "Level Selection");

    auto* bar2 = Find("Loader/Bar")->GetComponent<Image>();
    // The Ref turns false when the old scene's Image is destroyed, which ends the sampling loop; a
    // raw pointer would dangle.
    Ref<Image> watch(bar2);
    bar2->fillAmount = 0;
    // 400 objects at 60 per frame take 7 frames, enough for several samples.
    engine.asyncObjectsPerFrame = 60; // 400 objects: several frames
    Find("Loader")->SendMessage("LoadLevel", Value(3));
    std::vector<float> fills;
    // Sampling comes before Frame, so the first value is the 0 set above and the last is the fill
    // just before the swap. The cap of 50 stops a load that never completes.
    while (watch && fills.size() < 50) {
        fills.push_back(watch->fillAmount);
        engine.Frame(0.02);
    }
    EXPECT_EQ(engine.activeScene().name(), "Free Ride");
    ASSERT_GE(fills.size(), 4u);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills[2], 0.0f) << "the bar climbs while the scene loads";
    EXPECT_FLOAT_EQ(fills.back(), 1.0f) << "full once the data is in, before the new scene shows";
}

TEST_F(StartupTest, PrivacyButtonOpensTheBuildsPrivacyLinkWithoutConsenting) {
    auto opener = std::make_unique<RecordingUrlOpener>();
    // Ownership moves to SetUrlOpener, so this raw pointer is good only until the opener is
    // replaced at the end.
    RecordingUrlOpener* seen = opener.get();
    SetUrlOpener(std::move(opener));
    engine.LoadScene(0);
    engine.Frame(1.0 / 60);
    Find("Consent Popup")->SendMessage("PrivacyPolicy");
    ASSERT_EQ(seen->opened.size(), 1u);
    EXPECT_EQ(seen->opened[0], game::Constant::m_PrivacyPolicy());
    // Without this, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(game::Constant::m_PrivacyPolicy().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentPopUp"), 0);
    EXPECT_NE(Find("Consent Popup"), nullptr);
    SetUrlOpener(nullptr);
}

TEST(PlayerPrefTest, WritesTheConfiguredKeyByType) {
    Engine engine;
    Log::SetConsole(false);
    app::RegisterAllTypes();
    engine.SetService(std::make_unique<ProgressStore>());
    auto* pref = CreateObject("button")->AddComponent<game::PlayerPref>();
    // Each want holds a type prefix and the value read back. Spaces around a number are accepted,
    // but "4.5" is not cut down to 4 for an int, and 9 stands for a type outside the named ones.
    struct Case {
        game::DataType type;
        const char* value;
        const char* want; // "int:5", "float:2.5", "text:abc", "absent"
    } cases[] = {{game::DataType::int_, "5", "int:5"},    {game::DataType::int_, " -3 ", "int:-3"},
                 {game::DataType::int_, "4.5", "absent"}, {game::DataType::float_, "2.5", "float:2.5"},
                 {game::DataType::float_, "x", "absent"}, {game::DataType::string_, "abc", "text:abc"},
                 {game::DataType::None, "7", "absent"},   {game::DataType(9), "7", "absent"}};
    for (auto& c : cases) {
        // Every case writes the same key, so a value left by the previous one could pass for a
        // result.
        PlayerPrefs::DeleteAll();
        LogCapture log;
        pref->playerPrefSetting = {"Key", c.value, c.type};
        pref->SetPlayerPref();
        // HasKey is asked first because a getter's default, such as 0, would look like a stored
        // value.
        std::string got =
            !PlayerPrefs::HasKey("Key")        ? "absent"
            : c.type == game::DataType::int_   ? "int:" + std::to_string(PlayerPrefs::GetInt("Key"))
            : c.type == game::DataType::float_ ? "float:" + FloatToText(PlayerPrefs::GetFloat("Key"))
                                               : "text:" + PlayerPrefs::GetString("Key");
        EXPECT_EQ(got, c.want) << c.value;
        // None and the unknown type also store nothing but must do so silently: "x" as float
        // expects the log message, "7" as None expects its absence.
        bool parseFailure = std::string(c.want) == "absent" &&
                            (c.type == game::DataType::int_ || c.type == game::DataType::float_);
        EXPECT_EQ(log.ContainsPart("nothing stored"), parseFailure) << c.value;
    }
    PlayerPrefs::SetInt("Kept", 4);
    pref->playerPrefSetting = {"Kept", "oops", game::DataType::int_};
    pref->SetPlayerPref();
    EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 4) << "a rejected value leaves the previous one";
    Log::SetConsole(true);
}

} // namespace
