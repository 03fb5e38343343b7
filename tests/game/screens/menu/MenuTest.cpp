// The screens around the tracks through the game's own scene files: main menu, garage, settings,
// the menu's back key and level selection. Headless, a fresh progress store per test.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MenuNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/car/sounds/CarSound.h"
#include "game/screens/garage/CarSelection.h"
#include "game/screens/menu/ChangeShadows.h"
#include "game/screens/menu/ControlsPanel.h"
#include "game/screens/menu/LevelScreen.h"
#include "game/screens/menu/LevelSelection.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/SettingPanel.h"
#include "game/screens/startup/LoadingScreen.h"
#include "game/services/ads/AdRewardManager.h"
#include "setup/AppSetup.h"
#include "setup/TypeRegistration.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <set>

using namespace engine;
using engine::PlayerPrefs;

namespace {

// Fixed frame step, so counts of frames are also spans of time: 60 frames make one second.
constexpr double kDt = 1.0 / 60;

// Gtest builds a new fixture for each test, so the temporary folder, the engine and the captured
// log start afresh. The audio, quality, render, input and time settings are static and outlive one
// engine; SetUp and TearDown put back the ones the tests here disturb.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        app::AppOptions options;
        // The progress store lives in this test's own folder. PlayerPrefs is set from the tests
        // before a scene opens, so the engine has to be set up on it first.
        options.dataDir = data.path().string();
        options.assetsDir = STUNT_ASSETS;
        options.headless = true;
        app::SetupEngine(engine, options);
        // A test that switched the sound off leaves the static volume at 0, and the first-launch
        // checks expect 1.
        AudioListener::volume = 1;
        QualitySettings::SetQualityLevel(0);
        RenderSettings::Reset();
    }
    void TearDown() override {
        // Runs after each test, so a scene or asset that failed to load fails the test even when
        // the test's own checks passed. The last load error goes into the message.
        EXPECT_EQ(engine.loadFailures(), 0) << engine.lastLoadError();
        // Some tests end with the key still down, such as the one with two quick back presses. A
        // held key would reach the first frame of the next test.
        Input::SimulateKey("back", false);
        Time::SetTimeScale(1);
        Log::SetConsole(true);
    }

    // Loads a scene and runs one frame, so that its components have started before a test looks at
    // them. Opening the same scene again stands for a restart: the store is kept, while the
    // objects are new and references taken earlier must not be used. The ASSERT leaves this helper
    // only; the calling test goes on.
    void Open(int buildIndex) {
        engine.LoadScene(buildIndex);
        engine.Frame(kDt);
        ASSERT_EQ(engine.activeScene().buildIndex(), buildIndex);
    }
    void Frames(int n) { engine.RunFrames(n, kDt); }
    Object* At(const std::string& path) { return engine.activeScene().FindPath(path); }
    // Throws instead of using ASSERT, which needs a function returning void; gtest turns the
    // exception into a failure that names the path. The reference belongs to the open scene and
    // ends with it, so tests fetch it again after Open.
    template <class T> T& Get(const std::string& path) {
        Object* o = At(path);
        if (!o) throw std::runtime_error("no object " + path);
        T* c = o->GetComponent<T>();
        if (!c) throw std::runtime_error(path + " lacks the component");
        return *c;
    }
    // False for a path that does not exist as well as for a hidden object, so only a check for
    // true proves that the path is right. An active object under a hidden parent counts as hidden.
    bool Shown(const std::string& path) { return At(path) && At(path)->activeInHierarchy(); }
    // Drops SimulateClick's result, so a press on a button that is not interactable changes
    // nothing and raises no failure. Tests that need the refusal itself call SimulateClick
    // directly.
    void Click(const std::string& path) { Get<Button>(path).SimulateClick(); }
    // One frame with the key down and one with it up, so that the next call is a new press and not
    // a key held on.
    void PressBack() {
        Input::SimulateKey("back", true);
        engine.Frame(kDt);
        Input::SimulateKey("back", false);
        engine.Frame(kDt);
    }
    // Returns the number of frames run until the scene was active, counted from 1, or -1 once the
    // limit is used up; callers therefore check for more than 0. The default of 300 frames is five
    // seconds of game time. At least one frame runs, even when the scene is already open.
    int FramesUntilScene(int buildIndex, int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(kDt);
            if (engine.activeScene().buildIndex() == buildIndex) return i;
        }
        return -1;
    }

    // The menu and the garage are two components of the same object. Both are looked up on each
    // call, so these two helpers stay usable after a scene is opened again.
    game::MainMenu& menu() { return Get<game::MainMenu>("Main Menu"); }
    game::CarSelection& garage() { return Get<game::CarSelection>("Main Menu"); }
    std::string Coins() { return Get<Text>("Canvas/Balances/Coins/Coins Text").text; }
    std::string Gems() { return Get<Text>("Canvas/Balances/Gems/Gems Text").text; }
    float Alpha(const std::string& path) { return Get<Image>(path).color.a; }

    // Members are destroyed in reverse order: the log capture first, then the engine, and the
    // folder last, so the store's folder is still there while the engine shuts down.
    TempFolder data;
    Engine engine;
    LogCapture log;
};

// ---- main menu ----

TEST_F(MenuTest, FirstLaunchShowsZeroBalancesTheButtonSchemeAndADimmedRateGroup) {
    Open(1);
    EXPECT_TRUE(PlayerPrefs::HasKey("Quality"));
    // The fallback 7 is not a value expected here, so the check passes only when 0 was really
    // stored.
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", 7), 0);
    EXPECT_EQ(Coins(), "0");
    EXPECT_EQ(Gems(), "0");
    // The chosen steering scheme is drawn at full alpha and the other at 0.6; the press on Tilt
    // below must swap the two.
    EXPECT_FLOAT_EQ(Alpha("Canvas/Main Buttons/Steering/Buttons"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Main Buttons/Steering/Tilt"), 0.6f);
    // No RateURL is stored in this test. The next one stores a link together with Rate 1 and finds
    // the same group interactable.
    auto& rate = Get<CanvasGroup>("Canvas/Main Buttons/Rate Group");
    EXPECT_FLOAT_EQ(rate.alpha, 0.5f);
    EXPECT_FALSE(rate.interactable);
    // The press is refused while the group holding the button is not interactable, and
    // SimulateClick reports that as false.
    EXPECT_FALSE(Get<Button>("Canvas/Main Buttons/Rate Group/Rate").SimulateClick());
    EXPECT_FALSE(Shown("Canvas/Rate Panel"));
    EXPECT_TRUE(Shown("Canvas/Main Buttons"));
    EXPECT_FALSE(Shown("Canvas/Garage")) << "the garage hides itself at start";

    Click("Canvas/Main Buttons/Steering/Tilt");
    EXPECT_EQ(PlayerPrefs::GetString("GameMode"), "Tilt");
    EXPECT_FLOAT_EQ(Alpha("Canvas/Main Buttons/Steering/Tilt"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Main Buttons/Steering/Buttons"), 0.6f);
}

// The request is seen only through the log line it leaves. The log is not cleared between the two
// starts, so the count covers both and must be 2.
TEST_F(MenuTest, APlayerWhoRatedGetsAnInterstitialRequestAtEveryMenuStart) {
    PlayerPrefs::SetInt("Rate", 1);
    PlayerPrefs::SetString("RateURL", "https://example.com/rate");
    PlayerPrefs::SetInt("EnableCount", 10);
    Open(1);
    Open(1);
    EXPECT_EQ(log.Count("Adsmanager is Null"), 2) << "no ad facade here: each start asked for one";
    EXPECT_FALSE(Shown("Canvas/Rate Panel"));
    EXPECT_TRUE(Get<CanvasGroup>("Canvas/Main Buttons/Rate Group").interactable);
}

// Follows the start counter by hand. The first start has no LevelComplete and leaves EnableCount
// at 0; with LevelComplete 2 the next three starts bring it to 3 without a prompt, and the fourth
// shows it. Never stores -1 in NUMOFLEVELPLAYED, and the start after that must stay quiet although
// the counter is past four.
TEST_F(MenuTest, TheRatePromptComesAfterFourStartsPastLevelOneAndNeverIsFinal) {
    PlayerPrefs::SetString("RateURL", "https://example.com/rate");
    Open(1);
    EXPECT_EQ(PlayerPrefs::GetInt("EnableCount"), 0) << "starts before a finished level do not count";
    PlayerPrefs::SetInt("LevelComplete", 2);
    for (int start = 1; start <= 3; ++start) {
        Open(1);
        EXPECT_FALSE(Shown("Canvas/Rate Panel")) << "start " << start;
    }
    Open(1);
    ASSERT_TRUE(Shown("Canvas/Rate Panel"));
    Click("Canvas/Rate Panel/Panel/Never");
    EXPECT_EQ(PlayerPrefs::GetInt("NUMOFLEVELPLAYED"), -1);
    EXPECT_FALSE(Shown("Canvas/Rate Panel"));
    Open(1);
    EXPECT_FALSE(Shown("Canvas/Rate Panel")) << "a player who chose Never is not asked again";
}

TEST_F(MenuTest, RateYesStoresTheChoiceAndOpensTheStoredLink) {
    PlayerPrefs::SetString("RateURL", "https://example.com/rate");
    PlayerPrefs::SetInt("LevelComplete", 2);
    // With three starts stored, the Open below is the fourth and brings the prompt at once.
    PlayerPrefs::SetInt("EnableCount", 3);
    Open(1);
    ASSERT_TRUE(Shown("Canvas/Rate Panel"));
    Click("Canvas/Rate Panel/Panel/Yes");
    EXPECT_EQ(PlayerPrefs::GetInt("Rate"), 1);
    // Rate, an int, holds the choice; RateGame is a separate float key that must be written as
    // well.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("RateGame"), 1.0f);
    EXPECT_FALSE(Shown("Canvas/Rate Panel"));
    // The opened link is checked through the log, where its address has to appear.
    EXPECT_TRUE(log.ContainsPart("https://example.com/rate"));
    EXPECT_EQ(Get<Text>("Canvas/Main Buttons/Rate Group/Rate/Label").text, "RATED");
    EXPECT_FALSE(Get<Button>("Canvas/Main Buttons/Rate Group/Rate").interactable);
    Open(1);
    EXPECT_EQ(Get<Text>("Canvas/Main Buttons/Rate Group/Rate/Label").text, "RATED")
        << "and so after a restart";
    EXPECT_FALSE(Get<Button>("Canvas/Main Buttons/Rate Group/Rate").interactable);
}

TEST_F(MenuTest, LaterWaitsForMenuStartsAndWinsBeforeAskingAgain) {
    PlayerPrefs::SetString("RateURL", "https://example.com/rate");
    // The cases sit on both sides of each limit. Five starts with two wins ask again, while four
    // starts or one win are too few; without wins it takes fifteen starts, and fourteen are not
    // enough.
    struct Case {
        int starts, wins;
        bool asked;
    };
    // After Later: starts counted since, levels won since.
    const Case cases[] = {{1, 5, false}, {4, 5, false},  {5, 1, false},
                          {5, 2, true},  {14, 0, false}, {15, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.starts) + " starts, " + std::to_string(c.wins) + " wins");
        // Also wipes the keys that Later stored in the round before, and the link with them, which
        // is why the link is set again on the next line.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("RateURL", "https://example.com/rate");
        PlayerPrefs::SetInt("LevelComplete", 2);
        PlayerPrefs::SetInt("EnableCount", 3);
        Open(1);
        ASSERT_TRUE(Shown("Canvas/Rate Panel"));
        Click("Canvas/Rate Panel/Panel/Later");
        EXPECT_FALSE(Shown("Canvas/Rate Panel"));
        // Later remembers the start at which it was pressed: three stored starts plus the one just
        // made.
        EXPECT_EQ(PlayerPrefs::GetInt("RateLaterStart"), 4);
        PlayerPrefs::SetInt("LevelComplete", 2 + c.wins);
        // One less than wanted, because Open adds a start itself. For 5 starts and 2 wins this
        // stores 8; Open makes it 9, which is 5 past the remembered 4, and LevelComplete is 4,
        // which is 2 past the remembered 2, so the prompt is due.
        PlayerPrefs::SetInt("EnableCount", 4 + c.starts - 1);
        Open(1); // counts one more start
        EXPECT_EQ(Shown("Canvas/Rate Panel"), c.asked);
    }
}

TEST_F(MenuTest, AStoredLaterWaitOutsideItsRangeDoesNotSilenceThePrompt) {
    // Both ends of int break a plain subtraction. The Open below makes the counter 41: minus the
    // smallest int that is 2147483689, more than an int holds, and minus the largest it is
    // -2147483606, a wait no player would see the end of. The prompt has to come in both cases.
    for (int stored : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("RateURL", "https://example.com/rate");
        PlayerPrefs::SetInt("LevelComplete", 2);
        PlayerPrefs::SetInt("EnableCount", 40);
        PlayerPrefs::SetInt("RateLaterStart", stored);
        PlayerPrefs::SetInt("RateLaterLevel", std::numeric_limits<int>::min());
        Open(1);
        EXPECT_TRUE(Shown("Canvas/Rate Panel"));
    }
}

// Sound 0 in the store must act twice at the start of the menu: on the static volume and on the
// listener component of the main camera.
TEST_F(MenuTest, SoundOffStartsTheMenuSilentWithTheListenerOff) {
    PlayerPrefs::SetInt("Sound", 0);
    Open(1);
    EXPECT_EQ(AudioListener::volume, 0.0f);
    EXPECT_FALSE(FindWithTag("MainCamera")->GetComponent<AudioListener>()->enabled());
}

TEST_F(MenuTest, FreeRideAndStuntModeLoadTheSameSceneAndDifferOnlyInTheStuntFlags) {
    // What each mode button must leave in the store: the int flag the game mode is told by, and
    // two float counters of which just the pressed mode's goes up.
    struct Case {
        const char* button;
        int isStunt;
        float stuntCount;
        float freeMode;
    };
    for (Case c :
         {Case{"Canvas/Mode Panel/Free Ride", 0, 0, 1}, Case{"Canvas/Mode Panel/Stunt Mode", 1, 1, 0}}) {
        // Clears the counters of the round before, so that 1 afterwards means this one press.
        PlayerPrefs::DeleteAll();
        Open(1);
        Click("Canvas/Main Buttons/Play");
        Click("Canvas/Garage/Select");
        ASSERT_TRUE(Shown("Canvas/Mode Panel"));
        Click(c.button);
        EXPECT_EQ(PlayerPrefs::GetString("Mode"), "Free") << c.button;
        // The fallback -1 tells a stored 0, which Free Ride must write, from a key that was never
        // set.
        EXPECT_EQ(PlayerPrefs::GetInt("IsStuntMode", -1), c.isStunt) << c.button;
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("StuntMode"), c.stuntCount) << c.button;
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("FreeMode"), c.freeMode) << c.button;
        EXPECT_GT(FramesUntilScene(3), 0) << c.button;
    }
}

TEST_F(MenuTest, CareerStoresTheModeAndOpensTheLevelList) {
    Open(1);
    // Calls the component's method directly instead of going through the garage and the mode
    // panel.
    menu().CareerMode();
    EXPECT_EQ(PlayerPrefs::GetString("Mode"), "Career");
    EXPECT_EQ(PlayerPrefs::GetInt("IsStuntMode", -1), 0);
    // The list must be there after the very next frame. The other two modes are given the full 300
    // frames to arrive.
    EXPECT_EQ(FramesUntilScene(2, 2), 1) << "a direct load";
}

TEST_F(MenuTest, AGemVideoAddsExactlyOneGemAndRefreshesBothTexts) {
    Open(1);
    // The reward router is added by hand. It takes its place in the static RM while it starts, so
    // a frame has to pass before the garage can find it.
    Object* ads = CreateObject("Reward Router");
    auto* router = ads->AddComponent<services::AdRewardManager>();
    engine.Frame(kDt);
    ASSERT_EQ(services::AdRewardManager::RM.get(), router);
    // Changes the store behind the menu's back: the coin text still shows the balance of the
    // start. It reads 120 further down only if the gem reward refreshes both texts and not just
    // its own.
    PlayerPrefs::SetInt("Coins", 120);
    // The garage only tells the router which reward is due. The payment comes with
    // RewardMananger(true), which the test calls in place of a finished video.
    garage().VideoAds_OnClick();
    EXPECT_EQ(router->rewardType, services::AdRewardManager::RewardType::GemReward);
    router->RewardMananger(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 1);
    EXPECT_EQ(Gems(), "1");
    EXPECT_EQ(Coins(), "120");
    router->rewardType = services::AdRewardManager::RewardType::CoinReward;
    router->RewardMananger(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 1) << "a coin video pays nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
    // One more gem would overflow the int; the balance has to stay at the maximum instead of
    // turning negative.
    PlayerPrefs::SetInt("Gems", std::numeric_limits<int32_t>::max());
    router->rewardType = services::AdRewardManager::RewardType::GemReward;
    router->RewardMananger(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), std::numeric_limits<int32_t>::max())
        << "the largest balance stays";
}

// Walks the tree depth first and adds to out without clearing it, so one list can gather several
// roots. Hidden objects are included: the size test has to reach buttons on closed panels too.
void CollectButtons(Object& o, std::vector<Object*>& out) {
    if (o.GetComponent<Button>()) out.push_back(&o);
    for (auto& child : o.children())
        CollectButtons(*child, out);
}

// Touch targets: at least 48 dp on a 2340 x 1080 phone, whatever panel the button is on.
TEST_F(MenuTest, EveryMenuButtonIsAtLeast48DpOnAPhone) {
    Screen::SetSize(2340, 1080);
    // A dp is one pixel at 160 dots per inch, so here it is 420 / 160 = 2.625 pixels, and the 48
    // dp asked for come to 126 pixels on the shorter side.
    constexpr float kDpPixels = 420.0f / 160.0f; // a 2340 x 1080 phone's density
    for (int scene : {1, 2}) {
        Open(scene);
        std::vector<Object*> buttons;
        for (auto& root : engine.activeScene().roots())
            CollectButtons(*root, buttons);
        // Without this a scene whose buttons were not found would pass, since the loop below would
        // have nothing to check.
        EXPECT_GT(buttons.size(), 10u);
        for (Object* o : buttons) {
            // The button and its ancestors whose own flag is off. Each of them has to be on before
            // the button is laid out, and since only these are remembered, switching them off
            // again restores the scene exactly for the next button.
            std::vector<Object*> hidden;
            for (Object* p = o; p; p = p->parent())
                if (!p->activeSelf()) hidden.push_back(p);
            for (Object* p : hidden)
                p->SetActive(true);
            engine.Frame(kDt); // lays the shown button out
            Rect r = o->GetComponent<RectTransform>()->screenRect();
            EXPECT_GE(std::min(r.width, r.height), 48 * kDpPixels) << o->Path();
            for (Object* p : hidden)
                p->SetActive(false);
        }
    }
    // SetUp does not touch the static screen size, so a test that changes it puts the usual 1280 x
    // 720 back itself.
    Screen::SetSize(1280, 720);
}

// Nothing on a screen covers another button, and every button lies on the screen, on a wide phone,
// a 16:9 window or a 4:3 tablet.
TEST_F(MenuTest, NoTwoShownButtonsOverlapAtPhoneWindowAndTabletSizes) {
    // One state of the screen: the scene to open and the buttons to press, in order, to get there
    // from a fresh start.
    struct Screenful {
        int scene;
        std::vector<const char*> clicks;
        // A path prefix. Buttons whose path does not begin with it are left out of both checks;
        // the key bindings lie over the settings panel, whose own buttons are still active
        // underneath and would count as overlaps.
        std::string popup = ""; // a popup over the screen: only its buttons count
    };
    const std::vector<Screenful> screens = {
        {1, {}},
        {1, {"Canvas/Main Buttons/Play"}},
        {1, {"Canvas/Main Buttons/Play", "Canvas/Garage/Select"}},
        {1, {"Canvas/Main Buttons/Settings"}},
        {1,
         {"Canvas/Main Buttons/Settings", "Canvas/Settings Panel/Panel/Keys"},
         "Canvas/Settings Panel/Bindings/"},
        {2, {}},
    };
    for (auto [w, h] : {std::pair{2340, 1080}, std::pair{1280, 720}, std::pair{1600, 1200}}) {
        // Set before the scene opens, so that it is laid out at this size from its first frame.
        Screen::SetSize(w, h);
        for (const auto& [scene, clicks, popup] : screens) {
            Open(scene);
            for (const char* path : clicks)
                Click(path);
            // The clicks switch panels on and off; the rectangles are read only after a frame has
            // laid out what is shown now.
            engine.Frame(kDt);
            std::vector<std::pair<std::string, Rect>> shown;
            // The list holds selectables of other kinds as well, which the cast filters out, and
            // it is not limited to visible ones, hence the check on the hierarchy.
            for (Selectable* s : Selectable::All())
                if (s->object().activeInHierarchy() && dynamic_cast<Button*>(s) &&
                    s->object().Path().starts_with(popup))
                    shown.emplace_back(s->object().Path(), s->GetComponent<RectTransform>()->screenRect());
            for (const auto& [path, r] : shown)
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= float(w) && r.y + r.height <= float(h))
                    << path << " leaves the screen at " << w << "x" << h;
            // Starting j behind i compares each pair once and never a button with itself.
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    const Rect &a = shown[i].second, &b = shown[j].second;
                    // Two rectangles are apart when a gap or a shared edge separates them on at
                    // least one axis. A button from x 0 to 100 and one starting at 100 on the same
                    // row are apart; one starting at 99 overlaps by a pixel and fails.
                    bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                 b.y + b.height <= a.y;
                    EXPECT_TRUE(apart)
                        << shown[i].first << " and " << shown[j].first << " at " << w << "x" << h;
                }
        }
    }
    Screen::SetSize(1280, 720);
}

// The showroom's car shows whole and clear of every shown button and panel of the main menu and
// the garage, on a wide phone, a 16:9 window and a 4:3 tablet, whichever way the stand has turned
// it (the car by the corners of its tyres' footprint, bumpers and roof: 2.1 x 1.45 x 4.6 m).
TEST_F(MenuTest, TheShowroomCarShowsClearOfThePanelsAtEveryScreenShape) {
    // The car's outline on the screen: points along its tyres' footprint, its bumpers' outline and
    // its roof's, and the edges between them.
    auto carOutline = [&](Camera& camera, float degrees) {
        // Twelve points in three levels of four: tyres on the ground, bumpers at 0.35 m, roof at
        // 1.45 m. Each triple gives half the width, the height and half the length, so the
        // bumpers' 1.05 and 2.3 make 2.1 x 4.6 m. The four signs go round the rectangle, which
        // lets the edges below join each corner to the next.
        std::vector<Vec3> corners;
        for (Vec3 half : {Vec3{0.95f, 0, 1.45f}, Vec3{1.05f, 0.35f, 2.3f}, Vec3{0.8f, 1.45f, 1.0f}})
            for (Vec2 s : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
                corners.push_back({half.x * s.x, half.y, half.z * s.y});
        std::vector<Vec2> out;
        // Turns the points about the vertical axis through the world's origin, so the outline fits
        // a car standing there.
        Quat turn = Quat::AngleAxis(degrees, Vec3::Up());
        // Nine points per edge, both ends included. Corners alone would miss a narrow panel that
        // crosses the middle of a side; on the longest edge, 4.6 m, the points are 0.575 m apart.
        auto edge = [&](Vec3 a, Vec3 b) {
            for (int k = 0; k <= 8; ++k) {
                Vec3 p = camera.WorldToScreenPoint(turn * (a + (b - a) * (k / 8.0f)));
                out.push_back({p.x, p.y});
            }
        };
        for (int level = 0; level < 3; ++level)
            for (int i = 0; i < 4; ++i) {
                // The modulo closes the ring: on level 1 the corner 7 is joined back to 4. The
                // line below joins each corner to the one above it, such as 7 to 11, and skips the
                // roof, which has no level above.
                edge(corners[level * 4 + i], corners[level * 4 + (i + 1) % 4]);
                if (level < 2) edge(corners[level * 4 + i], corners[level * 4 + 4 + i]);
            }
        return out;
    };
    for (auto [w, h] : {std::pair{2340, 1080}, std::pair{1920, 1080}, std::pair{1600, 1200}}) {
        Screen::SetSize(w, h);
        for (const char* open : {"", "Canvas/Main Buttons/Play"}) {
            Open(1);
            if (*open) Click(open);
            engine.Frame(kDt);
            std::vector<std::pair<std::string, Rect>> shown;
            for (Selectable* s : Selectable::All())
                if (s->object().activeInHierarchy() && dynamic_cast<Button*>(s))
                    shown.emplace_back(s->object().Path(), s->GetComponent<RectTransform>()->screenRect());
            // These panels are no buttons, so the scan above does not pick them up, yet they would
            // hide the car just as well. Those of the group that is closed at the moment are
            // skipped.
            for (const char* panel : {"Canvas/Main Buttons/Native Ad Panel", "Canvas/Main Buttons/Steering",
                                      "Canvas/Garage/Stats", "Canvas/Garage/Price"})
                if (Shown(panel)) shown.emplace_back(panel, Get<RectTransform>(panel).screenRect());
            Camera& camera = Get<Camera>("Main Camera");
            // 24 positions of the stand, from 0 to 345 degrees.
            for (float degrees = 0; degrees < 360; degrees += 15) {
                std::string where = std::to_string(w) + "x" + std::to_string(h) +
                                    (*open ? " garage" : " menu") + ", turned " +
                                    std::to_string(int(degrees));
                // Counted and collected over the whole outline, so each position gives at most one
                // message for leaving the screen and one for each covering panel, not one for each
                // point.
                int off = 0;
                std::set<std::string> covering;
                for (Vec2 p : carOutline(camera, degrees)) {
                    off += p.x < 0 || p.y < 0 || p.x > float(w) || p.y > float(h);
                    // The comparisons are strict: a point exactly on a panel's edge still counts
                    // as clear.
                    for (const auto& [path, b] : shown)
                        if (p.x > b.x && p.x < b.x + b.width && p.y > b.y && p.y < b.y + b.height)
                            covering.insert(path);
                }
                EXPECT_EQ(off, 0) << "the car leaves the screen at " << where;
                for (const std::string& path : covering)
                    ADD_FAILURE() << path << " covers the car at " << where;
            }
        }
    }
    Screen::SetSize(1280, 720);
}

// ---- back key ----

TEST_F(MenuTest, BackKeyOnTheMainGroupFlipsTheQuitConfirmation) {
    Open(1);
    // On the main group the key is a switch: the first press opens the confirmation, and the
    // second closes it and leaves the main group shown.
    PressBack();
    EXPECT_TRUE(Shown("Canvas/Quit Panel"));
    PressBack();
    EXPECT_FALSE(Shown("Canvas/Quit Panel"));
    EXPECT_TRUE(Shown("Canvas/Main Buttons"));
}

TEST_F(MenuTest, BackKeyClosesAnOpenPanelToTheMainGroupWithoutTheQuitConfirmation) {
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        const char* panel;
    };
    const std::vector<Case> cases = {
        {"settings", {"Canvas/Main Buttons/Settings"}, "Canvas/Settings Panel"},
        {"garage", {"Canvas/Main Buttons/Play"}, "Canvas/Garage"},
        {"mode panel", {"Canvas/Main Buttons/Play", "Canvas/Garage/Select"}, "Canvas/Mode Panel"},
        {"achievements", {"Canvas/Main Buttons/Achievements"}, "Canvas/Achievements Panel"},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so the clicks start from the main group again.
        Open(1);
        for (const char* path : c.clicks)
            Click(path);
        ASSERT_TRUE(Shown(c.panel)) << c.name;
        // Makes the check after the key press mean something: the main group must have been hidden
        // first to count as brought back.
        ASSERT_FALSE(Shown("Canvas/Main Buttons")) << c.name;
        PressBack();
        EXPECT_FALSE(Shown(c.panel)) << c.name;
        EXPECT_TRUE(Shown("Canvas/Main Buttons")) << c.name;
        EXPECT_FALSE(Shown("Canvas/Quit Panel")) << c.name;
        // Checked for all cases, but it matters for the mode panel, which is reached through the
        // garage. The panel's own Back button does lead to the garage, as a test further down
        // holds.
        EXPECT_FALSE(Shown("Canvas/Garage")) << c.name << ": back from the mode panel skips the garage";
    }
}

// A popup over the menu or a panel is closed first, alone: the panel under it stays, and the next
// press closes the panel.
TEST_F(MenuTest, BackKeyClosesTheTopmostPopupBeforeThePanelUnderIt) {
    const std::string manager = "Canvas/Achievements Panel/Achievement Manager";
    // The popup lies on top and the panel is what must remain after the first press.
    struct Case {
        const char* name;
        std::vector<std::string> clicks;
        std::string popup, panel;
    };
    const std::vector<Case> cases = {
        {"gem offer",
         {"Canvas/Main Buttons/Play", "Canvas/Garage/Free Gem"},
         "Canvas/Garage/Video Offer",
         "Canvas/Garage"},
        {"skip confirmation",
         {"Canvas/Main Buttons/Achievements", manager + "/Rows/0/Skip"},
         manager + "/Skip Popup",
         "Canvas/Achievements Panel"},
        {"rate prompt", {}, "Canvas/Rate Panel", "Canvas/Main Buttons"},
    };
    for (const Case& c : cases) {
        Open(1);
        for (const std::string& path : c.clicks)
            Click(path);
        // No click opens the rate prompt, since it depends on the count of starts, so the test
        // switches it on directly.
        if (c.clicks.empty()) At(c.popup)->SetActive(true);
        ASSERT_TRUE(Shown(c.popup)) << c.name;
        PressBack();
        EXPECT_FALSE(Shown(c.popup)) << c.name;
        EXPECT_TRUE(Shown(c.panel)) << c.name;
        EXPECT_FALSE(Shown("Canvas/Quit Panel")) << c.name;
        PressBack();
        // What the second press does depends on what was under the popup. A panel closes to the
        // main group, but the main group itself has nothing to close and asks about quitting.
        if (c.panel == "Canvas/Main Buttons") {
            EXPECT_TRUE(Shown("Canvas/Quit Panel")) << c.name << ": the next press is the menu's own";
        } else {
            EXPECT_FALSE(Shown(c.panel)) << c.name;
            EXPECT_TRUE(Shown("Canvas/Main Buttons")) << c.name;
            EXPECT_FALSE(Shown(c.popup)) << c.name << ": the popup does not come back with its panel";
        }
    }
}

// Over a level's result popup the back key is the popup's way out to the level list, with the
// time scale back at 1, and opens no pause panel.
TEST_F(MenuTest, BackKeyOnAResultPopupGoesToTheLevelList) {
    for (const char* popup : {"Gameplay Canvas/Level Complete", "Gameplay Canvas/Level Failed"}) {
        // Opens the level in career mode; the two frames below let it start before the popup is
        // switched on.
        PlayerPrefs::SetString("Mode", "Career");
        Open(4);
        Frames(2);
        At(popup)->SetActive(true);
        // Not PressBack, which would run a second frame: the pause panel is looked for right after
        // the frame that saw the press, while the level may still be open. The key is up again
        // before more frames run, so the level list does not see it held.
        Input::SimulateKey("back", true);
        engine.Frame(kDt);
        Input::SimulateKey("back", false);
        EXPECT_FALSE(Shown("Gameplay Canvas/Pause Panel")) << popup;
        // Five frames at most, so this is a quick way out and not a long loading screen.
        EXPECT_GT(FramesUntilScene(2, 5), 0) << popup;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << popup;
    }
}

// The counterpart of the back key, which from the same panel goes straight to the main group and
// skips the garage.
TEST_F(MenuTest, TheModePanelsOwnBackButtonReturnsToTheGarage) {
    Open(1);
    Click("Canvas/Main Buttons/Play");
    Click("Canvas/Garage/Select");
    Click("Canvas/Mode Panel/Back");
    EXPECT_TRUE(Shown("Canvas/Garage"));
    EXPECT_FALSE(Shown("Canvas/Mode Panel"));
}

TEST_F(MenuTest, TheAchievementsPanelsBackButtonReturnsToTheMainGroup) {
    Open(1);
    Click("Canvas/Main Buttons/Achievements");
    Click("Canvas/Achievements Panel/Back");
    EXPECT_FALSE(Shown("Canvas/Achievements Panel"));
    EXPECT_TRUE(Shown("Canvas/Main Buttons"));
}

TEST_F(MenuTest, AGamepadMovesTheFocusPressesWithAAndGoesBackWithB) {
    Open(1);
    // This reference may be kept because the test opens no other scene.
    auto& nav = Get<MenuNavigation>("Canvas/Focus Frame");
    // Down for a frame and up for a frame, as PressBack does for the key, so that two taps of the
    // same button are two presses.
    auto tap = [&](const char* button) {
        Input::SimulateGamepadButton(button, true);
        engine.Frame(kDt);
        Input::SimulateGamepadButton(button, false);
        engine.Frame(kDt);
    };
    EXPECT_FALSE(Get<Image>("Canvas/Focus Frame").enabled()) << "no focus shown before a key or pad press";
    // The first press only brings the focus up, on Play; the second one moves it, to Settings.
    tap("dpdown");
    ASSERT_NE(nav.focused(), nullptr);
    EXPECT_EQ(nav.focused()->object().name, "Play");
    EXPECT_TRUE(Get<Image>("Canvas/Focus Frame").enabled());
    tap("dpdown");
    EXPECT_EQ(nav.focused()->object().name, "Settings");
    tap("a");
    EXPECT_TRUE(Shown("Canvas/Settings Panel"));
    EXPECT_EQ(nav.focused()->object().name, "Close") << "the focus moves onto the panel shown";
    tap("b");
    EXPECT_FALSE(Shown("Canvas/Settings Panel"));
    // The settings are closed by now, so B acts like the back key on the main group.
    tap("b");
    EXPECT_TRUE(Shown("Canvas/Quit Panel"));
    EXPECT_EQ(nav.focused()->object().name, "No") << "a popup keeps the focus off the screen behind it";
}

// ---- settings ----

TEST_F(MenuTest, ControlSettingsStepStoreAndShowAtOnce) {
    Open(1);
    Click("Canvas/Main Buttons/Settings");
    const std::string p = "Canvas/Settings Panel/Panel/";
    auto value = [&](const std::string& row) { return Get<Text>(p + row + "/Value").text; };
    EXPECT_EQ(value("Steering"), "100%");
    EXPECT_EQ(value("Tilt Gain"), "100%");
    EXPECT_EQ(value("Tilt Dead Zone"), "0%");
    // One step is 25 points for the steering and the tilt gain and 5 for the dead zone. One press
    // takes 100% to 125% or 75%, and two take the dead zone from 0% to 10%. The store holds the
    // same values as fractions, 1.25, 0.75 and 0.1.
    Click(p + "Steering/More");
    Click(p + "Tilt Gain/Less");
    Click(p + "Tilt Dead Zone/More");
    Click(p + "Tilt Dead Zone/More");
    EXPECT_EQ(value("Steering"), "125%");
    EXPECT_EQ(value("Tilt Gain"), "75%");
    EXPECT_EQ(value("Tilt Dead Zone"), "10%");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SteerSensitivity"), 1.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TiltGain"), 0.75f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TiltDeadZone"), 0.1f);
    auto& controls = Get<game::ControlsPanel>("Canvas/Settings Panel");
    // The chosen side is known by its picture: it carries the panel's onImage_ and the other side
    // offImage_.
    auto look = [&](const char* side) { return Get<Image>(p + "Pedals/" + side).sprite.asset; };
    EXPECT_EQ(look("Right"), controls.onImage_.asset) << "pedals on the right unless chosen";
    Click(p + "Pedals/Left");
    EXPECT_EQ(PlayerPrefs::GetString("TouchLayout"), "Left");
    EXPECT_EQ(look("Left"), controls.onImage_.asset);
    EXPECT_EQ(look("Right"), controls.offImage_.asset);
    Open(1);
    Click("Canvas/Main Buttons/Settings");
    EXPECT_EQ(value("Steering"), "125%") << "shown from the store when the panel opens again";
    // The scene was loaded again: its panel is a new component.
    auto& reopened = Get<game::ControlsPanel>("Canvas/Settings Panel");
    EXPECT_EQ(look("Left"), reopened.onImage_.asset);
}

TEST_F(MenuTest, TheTiltPreviewFollowsTheTiltWithTheDeadZoneAndGain) {
    PlayerPrefs::SetFloat("TiltDeadZone", 0.1f);
    Open(1);
    Click("Canvas/Main Buttons/Settings");
    const std::string t = "Canvas/Settings Panel/Panel/Tilt Preview/";
    // The middle of the track is no tilt and either end is a tilt of 1, so half the width is the
    // scale for the marker.
    const float half = Get<RectTransform>(t + "Track").sizeDelta.x / 2;
    // The dead zone reaches 0.1 to both sides of the middle, hence 0.2 of the half width.
    EXPECT_FLOAT_EQ(Get<RectTransform>(t + "Track/Dead Zone").sizeDelta.x, 0.2f * half);
    struct Case {
        float tilt;
        const char* steer;
    };
    // The steering starts at the edge of the dead zone and is stretched to reach full at 1. A tilt
    // of 0.08 lies inside 0.1 and gives 0; 0.55 gives (0.55 - 0.1) / 0.9 = 0.5, so 50%, with the
    // sign kept for the other side. The marker shows the raw tilt, so it moves even where the
    // steering stays 0.
    for (const Case& c : {Case{0.08f, "STEER 0%"}, Case{0.55f, "STEER 50%"}, Case{-0.55f, "STEER -50%"}}) {
        Input::SimulateAcceleration({c.tilt, 0, -1});
        Frames(1);
        EXPECT_EQ(Get<Text>(t + "Steer").text, c.steer) << c.tilt;
        EXPECT_NEAR(Get<RectTransform>(t + "Track/Marker").anchoredPosition.x, c.tilt * half, 1e-3f);
    }
    // The tilt is still -0.55 from the last case. The gain goes from 1 to 1.25, so -0.5 becomes
    // -0.625, shown rounded as -63%.
    Click("Canvas/Settings Panel/Panel/Tilt Gain/More");
    Frames(1);
    EXPECT_EQ(Get<Text>(t + "Steer").text, "STEER -63%") << "a gain change shows at once";
    // TearDown does not clear the simulated tilt, so the test does it.
    Input::ClearSimulatedAcceleration();
}

// The scene's light is found by its exact name, with a small l in light; a scene without it must
// not be asked. The shadow test below plays on that spelling.
Light& Sun() {
    return *Find("Directional light")->GetComponent<Light>();
}

TEST_F(MenuTest, SettingsOnFirstLaunchShowSoftShadowsSoundOnAndLowQualityWithoutReflections) {
    Open(1);
    // A cube map is put in on purpose before the settings open. Finding none afterwards then shows
    // that low quality removed it, and not merely that none had been set.
    RenderSettings::customReflection = Resources::Load<Cubemap>("Bridge cubemap");
    ASSERT_NE(RenderSettings::customReflection, nullptr);
    Click("Canvas/Main Buttons/Settings");
    auto& panel = Get<game::SettingPanel>("Canvas/Settings Panel");
    EXPECT_EQ(Sun().shadows, LightShadows::Soft);
    EXPECT_EQ(PlayerPrefs::GetInt("ShadowToggle"), 1);
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_EQ(RenderSettings::defaultReflectionMode, ReflectionMode::Custom);
    EXPECT_EQ(RenderSettings::customReflection, nullptr);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    auto look = [&](const char* path) { return Get<Image>(path).sprite.asset; };
    EXPECT_EQ(look("Canvas/Settings Panel/Panel/Sound/Sound On"), panel.onImage_.asset);
    EXPECT_EQ(look("Canvas/Settings Panel/Panel/Sound/Sound Off"), panel.offImage_.asset);
    EXPECT_EQ(look("Canvas/Settings Panel/Panel/Shadows/Shadows On"), panel.onImage_.asset);
    EXPECT_EQ(look("Canvas/Settings Panel/Panel/Quality/Low"), panel.onImage_.asset);
    EXPECT_EQ(look("Canvas/Settings Panel/Panel/Quality/High"), panel.offImage_.asset);
}

// High is stored as 2 and used as the quality level 2. Its reflections must be the very cube map
// the settings panel holds, not just any map.
TEST_F(MenuTest, HighQualityStoresTwoSelectsLevelTwoAndTheCubeMapReflections) {
    Open(1);
    Click("Canvas/Main Buttons/Settings");
    Click("Canvas/Settings Panel/Panel/Quality/High");
    EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    ASSERT_NE(RenderSettings::customReflection, nullptr);
    EXPECT_EQ(RenderSettings::customReflection, Get<game::SettingPanel>("Canvas/Settings Panel").cube_Map);
    Click("Canvas/Settings Panel/Panel/Shadows/Shadows Off");
    EXPECT_EQ(Sun().shadows, LightShadows::None);
    // The fallback 1 is the opposite of what is expected, so a key that was never written fails.
    EXPECT_EQ(PlayerPrefs::GetInt("ShadowToggle", 1), 0);
}

TEST_F(MenuTest, SoundOffPressedTwiceStaysOffAndCarriesIntoATrackWithTheCarMuted) {
    Open(1);
    Click("Canvas/Main Buttons/Settings");
    Click("Canvas/Settings Panel/Panel/Sound/Sound Off");
    // The second press catches a button that flips the setting instead of switching it off.
    Click("Canvas/Settings Panel/Panel/Sound/Sound Off");
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 0);
    EXPECT_EQ(AudioListener::volume, 0.0f);
    EXPECT_FALSE(FindWithTag("MainCamera")->GetComponent<AudioListener>()->enabled());

    PlayerPrefs::SetString("Mode", "Career");
    Open(4);
    Frames(3); // the car is spawned on the first frame and starts on the next
    Object* car = FindWithTag("Car");
    ASSERT_NE(car, nullptr);
    auto* sound = car->GetComponent<game::CarSound>();
    ASSERT_NE(sound, nullptr);
    // Counted rather than checked one by one, so a failure says how many of the six sources follow
    // the setting. Each link is asserted first because it is dereferenced on the next line.
    int muted = 0;
    for (auto* source : {&sound->tirescreech, &sound->wheelsnd, &sound->crashsnd, &sound->boostsnd,
                         &sound->glassbreaksnd, &sound->engine}) {
        ASSERT_TRUE(*source);
        muted += (*source)->GetComponent<AudioSource>()->mute ? 1 : 0;
    }
    EXPECT_EQ(muted, 6);
    // The static volume has to survive the change of scene as well.
    EXPECT_EQ(AudioListener::volume, 0.0f);
}

TEST_F(MenuTest, TrackShadowsOnLooksOnlyForTheLowerCaseNameWhileShadowsOffFindsEither) {
    Open(1);
    for (int toggle : {1, 0}) {
        PlayerPrefs::SetInt("ShadowToggle", toggle);
        // Named with a capital L. The scene's own light, with the small l, is switched off below
        // so that a lookup by that name does not find it.
        Object* sun = CreateObject("Directional Light");
        auto* light = sun->AddComponent<Light>();
        // Hard is neither what switching shadows on nor off gives, so an untouched light can be
        // told from both.
        light->shadows = LightShadows::Hard;
        Find("Directional light")->SetActive(false);
        CreateObject("Track Settings")->AddComponent<game::ChangeShadows>();
        // Leaves only what the added ChangeShadows writes while it starts in the frame below.
        log.Clear();
        engine.Frame(kDt);
        if (toggle == 1) {
            EXPECT_EQ(light->shadows, LightShadows::Hard) << "left as the scene set it";
            EXPECT_TRUE(log.Contains("Directional "));
        } else {
            EXPECT_EQ(light->shadows, LightShadows::None);
        }
        // The component reads the setting and must not write it back, even when it found no light.
        EXPECT_EQ(PlayerPrefs::GetInt("ShadowToggle"), toggle);
        // A fresh scene removes the light and the settings object made here and brings the scene's
        // own light back for the second round.
        Open(1);
    }
}

// ---- garage ----

TEST_F(MenuTest, GarageOnFirstLaunchOwnsAndShowsCarZero) {
    Open(1);
    Click("Canvas/Main Buttons/Play");
    auto& g = garage();
    // The checks below index into the list, so a short one ends the test here.
    ASSERT_GE(g.vehicleModel.size(), 8u);
    EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 1);
    EXPECT_EQ(g.count, 0);
    EXPECT_TRUE(g.vehicleModel[0].vehicle->activeSelf());
    for (size_t i = 1; i < g.vehicleModel.size(); ++i)
        EXPECT_FALSE(g.vehicleModel[i].vehicle->activeSelf()) << "car " << i;
    EXPECT_FALSE(Shown("Canvas/Garage/Price"));
    EXPECT_FALSE(Shown("Canvas/Garage/Lock"));
    EXPECT_TRUE(Shown("Canvas/Garage/Select"));
    EXPECT_FALSE(Shown("Canvas/Garage/Buy"));
    EXPECT_FALSE(Get<Button>("Canvas/Garage/Left").interactable);
}

TEST_F(MenuTest, GarageNamesEachCarAndShowsItsPlaceWithArrowsStoppingAtTheEnds) {
    Open(1);
    Click("Canvas/Main Buttons/Play");
    const int n = int(garage().vehicleModel.size());
    std::set<std::string> names;
    // Walks from the first car to the last and checks the page before each step. On car 0 the page
    // reads 1 / n with only the right arrow live; in the last round the right arrow is already
    // dead, so the click there is the press past the end that the final check is about.
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const std::string name = Get<Text>("Canvas/Garage/Name").text;
        EXPECT_FALSE(name.empty());
        names.insert(name);
        EXPECT_EQ(Get<Text>("Canvas/Garage/Page").text, std::to_string(i + 1) + " / " + std::to_string(n));
        EXPECT_EQ(Get<Button>("Canvas/Garage/Left").interactable, i > 0);
        EXPECT_EQ(Get<Button>("Canvas/Garage/Right").interactable, i < n - 1);
        Click("Canvas/Garage/Right");
    }
    // A set drops repeated names, so its size equals n only when all of them differ.
    EXPECT_EQ(int(names.size()), n) << "every car has a name of its own";
    EXPECT_EQ(Get<Text>("Canvas/Garage/Page").text, std::to_string(n) + " / " + std::to_string(n))
        << "a press past the end stays on the last car";
}

TEST_F(MenuTest, ACancelledOrOutdatedConfirmationBuysNothing) {
    PlayerPrefs::SetInt("Coins", 5000);
    Open(1);
    Click("Canvas/Main Buttons/Play");
    // Car 1 costs 3000 coins, so with 5000 Buy opens the confirmation.
    Click("Canvas/Garage/Right");
    Click("Canvas/Garage/Buy");
    Click("Canvas/Garage/Confirm/Panel/Cancel");
    EXPECT_FALSE(Shown("Canvas/Garage/Confirm"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5000);
    EXPECT_EQ(PlayerPrefs::GetInt("Car1"), 0);
    // The coins fall short while the confirmation is open: it closes and nothing is bought.
    Click("Canvas/Garage/Buy");
    // The balance drops behind the open confirmation. The price has to be checked again when the
    // purchase is confirmed, and 100 no longer covers it.
    PlayerPrefs::SetInt("Coins", 100);
    Click("Canvas/Garage/Confirm/Panel/Buy");
    EXPECT_FALSE(Shown("Canvas/Garage/Confirm"));
    EXPECT_EQ(PlayerPrefs::GetInt("Car1"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
}

TEST_F(MenuTest, AConfirmationWhosePriceChangedShowsTheNewOneBeforeBuying) {
    Open(1);
    auto& cars = garage().vehicleModel;
    // The first car whose type is not Coin. The search relies on the list having one, which the
    // test of the garage list holds to at least two.
    int gemCar = 0;
    while (cars[size_t(gemCar)].type == "Coin")
        ++gemCar;
    // A copy, because opening the scene again below replaces the garage and the list that cars
    // refers to.
    const game::Vehicle car = cars[size_t(gemCar)];
    // Exactly the gem price and no coins, so gems are the one way to pay when the confirmation
    // opens.
    PlayerPrefs::SetInt("Gems", car.gem);
    Open(1);
    Click("Canvas/Main Buttons/Play");
    for (int i = 0; i < gemCar; ++i)
        Click("Canvas/Garage/Right");
    Click("Canvas/Garage/Buy");
    EXPECT_EQ(Get<Text>("Canvas/Garage/Confirm/Panel/Message").text,
              "Buy " + car.name + " for " + std::to_string(car.gem) + " gems?");
    PlayerPrefs::SetInt("Coins", car.vehiclePrice); // coins arrive: they would pay now
    // Coins go before gems, so the purchase would now take another currency than the message
    // names. The first press therefore only changes the message, and the second one buys, taking
    // the coins and leaving the gems.
    Click("Canvas/Garage/Confirm/Panel/Buy");
    EXPECT_EQ(PlayerPrefs::GetInt("Car" + std::to_string(gemCar)), 0) << "not bought at a price not shown";
    EXPECT_EQ(Get<Text>("Canvas/Garage/Confirm/Panel/Message").text,
              "Buy " + car.name + " for " + std::to_string(car.vehiclePrice) + " coins?");
    Click("Canvas/Garage/Confirm/Panel/Buy");
    EXPECT_EQ(PlayerPrefs::GetInt("Car" + std::to_string(gemCar)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), car.gem);
}

TEST_F(MenuTest, GarageListIsFreeFirstDearerLaterWithTwoGemCars) {
    Open(1);
    auto& cars = garage().vehicleModel;
    EXPECT_EQ(cars[0].vehiclePrice, 0);
    int gemCars = 0;
    for (size_t i = 1; i < cars.size(); ++i) {
        // Strictly greater: two neighbours at the same price fail too.
        EXPECT_GT(cars[i].vehiclePrice, cars[i - 1].vehiclePrice) << "car " << i;
        gemCars += cars[i].type != "Coin" ? 1 : 0;
    }
    EXPECT_GE(gemCars, 2);
}

// Every garage index is a car the spawner puts on a track: the same template, with its sounds.
TEST_F(MenuTest, EveryGarageCarSpawnsOnATrackWithItsSixSounds) {
    std::ifstream in(std::string(STUNT_ASSETS) + "/resources/garage.json");
    // The expected templates are read from the file itself, so the spawner's car is compared with
    // the data and not with what the garage made of it. The place in this array is the garage
    // index.
    auto garageList = nlohmann::json::parse(in)["cars"];
    ASSERT_GE(garageList.size(), 8u);
    PlayerPrefs::SetString("Mode", "Career");
    for (size_t i = 0; i < garageList.size(); ++i) {
        // The car must be owned, or the stored choice would fall back to the nearest owned one and
        // another car would spawn.
        PlayerPrefs::SetInt("Car" + std::to_string(i), 1);
        PlayerPrefs::SetInt("CarSelected", int(i));
        Open(4);
        // Half a second, enough for the car to be spawned and to come to rest or to drop away
        // before its height is checked.
        Frames(30);
        Object* car = FindWithTag("Car");
        ASSERT_NE(car, nullptr) << "car " << i;
        std::string templ = garageList[i]["template"].get<std::string>();
        EXPECT_EQ("Player " + car->name, templ) << "garage index " << i << " and the spawner's list agree";
        auto* sound = car->GetComponent<game::CarSound>();
        ASSERT_NE(sound, nullptr) << templ;
        for (auto* source : {&sound->tirescreech, &sound->wheelsnd, &sound->crashsnd, &sound->boostsnd,
                             &sound->glassbreaksnd, &sound->engine})
            EXPECT_TRUE(*source && (*source)->GetComponent<AudioSource>()) << templ;
        EXPECT_GT(car->transform().position().y, -1.0f) << templ << " stands on the track";
    }
}

TEST_F(MenuTest, OnTheLastCarTheRightArrowIsNotInteractable) {
    Open(1);
    Click("Canvas/Main Buttons/Play");
    int last = int(garage().vehicleModel.size()) - 1;
    for (int i = 0; i < last; ++i)
        Click("Canvas/Garage/Right");
    EXPECT_EQ(garage().count, last);
    EXPECT_FALSE(Get<Button>("Canvas/Garage/Right").interactable);
    EXPECT_TRUE(Get<Button>("Canvas/Garage/Left").interactable);
    // The refused press must be reported as false and must not move the shown car.
    EXPECT_FALSE(Get<Button>("Canvas/Garage/Right").SimulateClick());
    EXPECT_EQ(garage().count, last);
}

TEST_F(MenuTest, BuyingACarOf3000With5000CoinsLeaves2000AndChoosesIt) {
    PlayerPrefs::SetInt("Coins", 5000);
    Open(1);
    Click("Canvas/Main Buttons/Play");
    Click("Canvas/Garage/Right");
    // The amounts in this test rest on this price, 5000 - 3000 = 2000, so a changed price list
    // stops it here.
    ASSERT_EQ(garage().vehicleModel[1].vehiclePrice, 3000);
    EXPECT_TRUE(Shown("Canvas/Garage/Lock"));
    EXPECT_EQ(Get<Text>("Canvas/Garage/Price/Amount").text, "3000");
    Click("Canvas/Garage/Buy");
    EXPECT_TRUE(Shown("Canvas/Garage/Confirm"));
    EXPECT_EQ(Get<Text>("Canvas/Garage/Confirm/Panel/Message").text, "Buy DRIFTER for 3000 coins?");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5000) << "nothing is taken before the confirmation";
    Click("Canvas/Garage/Confirm/Panel/Buy");
    EXPECT_FALSE(Shown("Canvas/Garage/Confirm"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2000);
    EXPECT_EQ(PlayerPrefs::GetInt("Car1"), 1);
    // Buying also makes the car the chosen one, without a press on Select.
    EXPECT_EQ(PlayerPrefs::GetInt("CarSelected"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VehiclePurchase"), 1.0f);
    EXPECT_EQ(Coins(), "2000") << "the balances are refreshed after a purchase";
    EXPECT_FALSE(Shown("Canvas/Garage/Lock"));
    EXPECT_FALSE(Shown("Canvas/Garage/Price"));
    EXPECT_TRUE(Shown("Canvas/Garage/Select"));
}

TEST_F(MenuTest, AGemCarIsPaidInCoinsWhenTheyCoverItsCoinPriceElseInGems) {
    Open(1);
    auto& cars = garage().vehicleModel;
    int gemCar = 0;
    while (cars[size_t(gemCar)].type == "Coin")
        ++gemCar;
    const game::Vehicle car = cars[size_t(gemCar)]; // a copy: the scene is opened again below
    struct Case {
        int coins, gems, coinsAfter, gemsAfter;
    };
    // In the first case the coins cover the coin price, so 10 are left and the gems stay untouched
    // although they would suffice too. In the second there are no coins, and the gem price leaves
    // 5 of the gems.
    for (Case c : {Case{car.vehiclePrice + 10, car.gem + 5, 10, car.gem + 5}, Case{0, car.gem + 5, 0, 5}}) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Coins", c.coins);
        PlayerPrefs::SetInt("Gems", c.gems);
        Open(1);
        Click("Canvas/Main Buttons/Play");
        for (int i = 0; i < gemCar; ++i)
            Click("Canvas/Garage/Right");
        // The price tag keeps to gems even when coins will pay; it is the confirmation that names
        // the currency really taken.
        EXPECT_EQ(Get<Text>("Canvas/Garage/Price/Amount").text, std::to_string(car.gem))
            << "the gem price shows";
        EXPECT_EQ(Get<Image>("Canvas/Garage/Price/Currency").sprite.asset, garage().gemImage.asset);
        EXPECT_TRUE(Get<Button>("Canvas/Garage/Buy").interactable) << c.coins << " coins";
        Click("Canvas/Garage/Buy");
        const bool coins = c.coins >= car.vehiclePrice;
        EXPECT_EQ(
            Get<Text>("Canvas/Garage/Confirm/Panel/Message").text,
            "Buy " + car.name + " for " +
                (coins ? std::to_string(car.vehiclePrice) + " coins?" : std::to_string(car.gem) + " gems?"))
            << "the confirmation names the currency the purchase takes";
        EXPECT_EQ(Get<Image>("Canvas/Garage/Confirm/Panel/Currency").sprite.asset,
                  coins ? garage().coinImage.asset : garage().gemImage.asset);
        Click("Canvas/Garage/Confirm/Panel/Buy");
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.coinsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("Gems"), c.gemsAfter);
        EXPECT_EQ(Gems(), std::to_string(c.gemsAfter));
        EXPECT_EQ(PlayerPrefs::GetInt("Car" + std::to_string(gemCar)), 1);
    }
}

// A coin car has no gem price: with too few coins it is not given away for "0 gems".
TEST_F(MenuTest, TooFewCoinsAndGemsBuyNothing) {
    PlayerPrefs::SetInt("Coins", 100);
    Open(1);
    Click("Canvas/Main Buttons/Play");
    Click("Canvas/Garage/Right");
    EXPECT_FALSE(Get<Button>("Canvas/Garage/Buy").interactable);
    // Called past the dead button: the method has to refuse by itself and not rely on the button's
    // state. HasKey then shows that nothing was written, not even a zero.
    garage().BuyButtonPressed();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("Car1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("VehiclePurchase"));
}

TEST_F(MenuTest, ChoosingACarAtIndex16OrMoreStores15) {
    Open(1);
    // Marked as owned so that the check for ownership lets the choice through and the limit on the
    // stored index is what is tested: 16 becomes 15.
    PlayerPrefs::SetInt("Car16", 1);
    garage().count = 16;
    garage().selectbtn();
    EXPECT_EQ(PlayerPrefs::GetInt("CarSelected"), 15);
    EXPECT_TRUE(Shown("Canvas/Mode Panel"));
}

// A stored choice of a car not owned, or beyond the list (an older store, a hand edit), shows and
// stores the owned car nearest to it, the lower one on a tie, with one log line.
struct StoredChoiceCase {
    int stored;
    std::vector<int> owned; // besides car 0
    int chosen;
};
// With 2 and 4 owned, a stored 3 is one step from both and takes the lower, 2. With 1 and 6 it is
// two steps from 1 and three from 6, so it takes 1. Numbers outside the list go the same way: 15
// goes to 7, and -2 to car 0 rather than 5. The last two entries are owned already and stay as
// they are.
const std::vector<StoredChoiceCase> kStoredChoices = {
    {3, {}, 0},  {3, {2}, 2},  {3, {4}, 4},  {3, {2, 4}, 2}, {3, {1, 6}, 1},
    {15, {}, 0}, {15, {7}, 7}, {-2, {5}, 0}, {2, {2}, 2},    {0, {}, 0},
};

// Wipes the store first, so the cars owned in the round before are gone. Car 0 gets no key here,
// yet it counts as owned.
void StoreChoice(const StoredChoiceCase& c) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("CarSelected", c.stored);
    for (int car : c.owned)
        PlayerPrefs::SetInt("Car" + std::to_string(car), 1);
}

// Counts log lines, not occurrences: a line that has the part twice counts once. Callers clear the
// log first to count for one case.
int LinesWith(const LogCapture& log, std::string_view part) {
    int n = 0;
    for (const std::string& line : log.Texts())
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// True when the stored choice has to be replaced, which is when exactly one log line is expected;
// a valid choice must leave none.
bool Mended(const StoredChoiceCase& c) {
    return c.stored != c.chosen;
}

TEST_F(MenuTest, AStoredChoiceNotOwnedFallsBackToTheNearestOwnedCar) {
    for (const StoredChoiceCase& c : kStoredChoices) {
        std::string name = "stored " + std::to_string(c.stored);
        StoreChoice(c);
        log.Clear();
        Open(1);
        Click("Canvas/Main Buttons/Play");
        EXPECT_EQ(garage().count, c.chosen) << name;
        EXPECT_TRUE(garage().vehicleModel[size_t(c.chosen)].vehicle->activeSelf()) << name;
        // The store must already hold the corrected choice before Select is pressed, not only
        // after it.
        EXPECT_EQ(PlayerPrefs::GetInt("CarSelected"), c.chosen) << name;
        EXPECT_EQ(LinesWith(log, "is not an owned car"), Mended(c) ? 1 : 0) << name;
        EXPECT_TRUE(Shown("Canvas/Garage/Select")) << name;
        Click("Canvas/Garage/Select");
        EXPECT_EQ(PlayerPrefs::GetInt("CarSelected"), c.chosen) << name;
    }
}

// A level started straight from its scene (no menu on the way) drives the same car.
TEST_F(MenuTest, ALevelStartedDirectlyDrivesTheNearestOwnedCarOfAStoredChoiceNotOwned) {
    std::ifstream in(std::string(STUNT_ASSETS) + "/resources/garage.json");
    auto garageList = nlohmann::json::parse(in)["cars"];
    for (const StoredChoiceCase& c : kStoredChoices) {
        std::string name = "stored " + std::to_string(c.stored);
        StoreChoice(c);
        PlayerPrefs::SetString("Mode", "Career");
        log.Clear();
        Open(4);
        // The car is spawned during the first frames of the level, so it can be looked up only
        // after them.
        Frames(2);
        Object* car = FindWithTag("Car");
        ASSERT_NE(car, nullptr) << name;
        EXPECT_EQ("Player " + car->name, garageList[size_t(c.chosen)]["template"].get<std::string>()) << name;
        EXPECT_EQ(PlayerPrefs::GetInt("CarSelected"), c.chosen) << name;
        EXPECT_EQ(LinesWith(log, "is not an owned car"), Mended(c) ? 1 : 0) << name;
    }
}

// However the shown car and the garage got there, Select is offered, and answers, for owned cars
// only: browse to a locked car, leave by Back, come in by Play or by the garage's own open.
// The shown car's index comes from scene data and scripts too: one outside the list buys nothing
// and shows a car of the list, never a read past its end.
TEST_F(MenuTest, ACarIndexOutsideTheListBuysNothingAndShowsACarOfTheList) {
    // More than enough of both currencies, so that the index alone can stop the purchase.
    PlayerPrefs::SetInt("Coins", 1000000);
    PlayerPrefs::SetInt("Gems", 1000);
    Open(1);
    Click("Canvas/Main Buttons/Play");
    const int size = int(garage().vehicleModel.size());
    // Just below the list, its first index past the end, one far past it, and both ends of int,
    // where adding or subtracting a step would overflow.
    for (int index :
         {-1, size, size + 1000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE("index " + std::to_string(index));
        log.Clear();
        // Buying goes by lastCar, while the garage on opening goes by count, so each is set to the
        // bad index before its own call.
        garage().lastCar = index;
        garage().BuyButtonPressed();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000000);
        EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 1000);
        EXPECT_FALSE(PlayerPrefs::HasKey("Car" + std::to_string(index)));
        EXPECT_FALSE(PlayerPrefs::HasKey("VehiclePurchase"));
        EXPECT_EQ(LinesWith(log, "is not in the garage's list"), 1);

        garage().count = index;
        garage().carslectmenu();
        // Opening pulls the index to the nearer end: negative ones show car 0 and those past the
        // end the last car. A step to the right then leads from 0 to 1, while the last car stays.
        EXPECT_EQ(garage().count, index < 0 ? 0 : size - 1);
        EXPECT_EQ(garage().lastCar, garage().count);
        garage().SelectCarButton(1);
        EXPECT_EQ(garage().count, index < 0 ? 1 : size - 1);
    }
}

// Leaves the garage on the locked car 1 and comes back either by the Play button or by the
// garage's own method. Both must show the car's lock and Buy without Select, and only stepping
// back to car 0, which is owned, brings Select again.
TEST_F(MenuTest, ALockedCarCannotBeChosenWhicheverWayTheGarageIsOpened) {
    for (const char* reopen : {"Play", "carslectmenu"}) {
        PlayerPrefs::DeleteAll();
        Open(1);
        Click("Canvas/Main Buttons/Play");
        Click("Canvas/Garage/Right");
        ASSERT_TRUE(Shown("Canvas/Garage/Lock"));
        ASSERT_FALSE(Shown("Canvas/Garage/Select"));
        Click("Canvas/Garage/Back");
        if (std::string(reopen) == "Play")
            Click("Canvas/Main Buttons/Play");
        else
            garage().carslectmenu();
        ASSERT_TRUE(Shown("Canvas/Garage")) << reopen;
        // The garage remembers the car last looked at, which is what makes coming back to a locked
        // one possible.
        EXPECT_EQ(garage().count, 1) << reopen;
        EXPECT_FALSE(Shown("Canvas/Garage/Select")) << reopen;
        EXPECT_TRUE(Shown("Canvas/Garage/Buy")) << reopen;
        EXPECT_TRUE(Shown("Canvas/Garage/Lock")) << reopen;
        garage().selectbtn(); // as a press that reached the button anyway
        EXPECT_EQ(PlayerPrefs::GetInt("CarSelected"), 0) << reopen;
        EXPECT_FALSE(Shown("Canvas/Mode Panel")) << reopen;
        Click("Canvas/Garage/Left");
        EXPECT_TRUE(Shown("Canvas/Garage/Select")) << reopen;
    }
}

// ---- level selection ----

bool Playable(Object* button) {
    return button->GetComponent<Button>()->interactable;
}

TEST_F(MenuTest, LevelLocksFollowTheUnlockCounter) {
    for (int unlocked : {1, 4}) {
        // For one unlocked level nothing is stored, so that round also covers the first launch.
        if (unlocked > 1) PlayerPrefs::SetInt("LevelComplete", unlocked);
        Open(2);
        Click("Canvas/Next"); // the second page's buttons decide their locks when first shown
        engine.Frame(kDt);
        for (int n = 1; n <= 16; ++n) {
            Object* b = At("Canvas/Grid/" + std::to_string(n));
            // With 4 unlocked, levels 1 to 4 are open and 5 to 16 locked. Each button shows either
            // its label, child 0, or its lock, child 1, never both.
            bool open = n <= unlocked;
            EXPECT_EQ(Playable(b), open) << "level " << n << ", unlocked " << unlocked;
            EXPECT_EQ(b->GetChild(1)->activeSelf(), !open) << "lock of " << n;
            EXPECT_EQ(b->GetChild(0)->activeSelf(), open) << "label of " << n;
        }
    }
}

TEST_F(MenuTest, AButtonWithLockSetIsPlayableOnFirstLaunch) {
    Open(2);
    Object* grid = At("Canvas/Grid");
    Object* copy = Instantiate(*At("Canvas/Grid/7"), grid);
    // Set before the copy's first frame, because the button decides about its lock when it starts.
    // Despite the name, true makes the level playable, while the original of level 7 stays locked.
    copy->GetComponent<game::LevelSelection>()->_Lock = true;
    engine.Frame(kDt);
    EXPECT_TRUE(Playable(copy));
    EXPECT_FALSE(copy->GetChild(1)->activeSelf());
    EXPECT_FALSE(Playable(At("Canvas/Grid/7")));
}

TEST_F(MenuTest, TwoQuickBackPressesStartOneReturnToTheMenu) {
    Open(2);
    Input::SimulateKey("back", true);
    engine.Frame(kDt);
    Input::SimulateKey("back", false);
    // Released and pressed again without a frame between, so the second press comes on the very
    // next frame, while the return started by the first is still loading. It must not add a second
    // loading screen.
    Input::SimulateKey("back", true);
    engine.Frame(kDt);
    EXPECT_EQ(FindObjectsOfType<game::LoadingScreen>().size(), 1u);
    EXPECT_TRUE(Get<game::LevelScreen>("Level Screen").mainMenuLoading);
    EXPECT_GT(FramesUntilScene(1), 0);
}

TEST_F(MenuTest, Level16LoadsBuildIndex19AndCountsTheStart) {
    // Unlocks all sixteen levels, or the button would refuse the press.
    PlayerPrefs::SetInt("LevelComplete", 16);
    Open(2);
    Click("Canvas/Next");
    ASSERT_TRUE(Shown("Canvas/Grid/16"));
    Click("Canvas/Grid/16");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LevelsPlayedCount"), 1.0f);
    EXPECT_GT(FramesUntilScene(19), 0);
}

TEST_F(MenuTest, NextThenPreviousShowsLevelsOneToEight) {
    Open(2);
    Click("Canvas/Next");
    // The animator's State is the page number: 2 shows levels 9 to 16, and 1 shows levels 1 to 8.
    EXPECT_EQ(Get<Animator>("Canvas/Grid").GetInteger("State"), 2);
    EXPECT_FALSE(Shown("Canvas/Grid/1"));
    EXPECT_TRUE(Shown("Canvas/Grid/9"));
    Click("Canvas/Previous");
    EXPECT_EQ(Get<Animator>("Canvas/Grid").GetInteger("State"), 1);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(Shown("Canvas/Grid/" + std::to_string(n)), n <= 8) << "level " << n;
}

} // namespace
