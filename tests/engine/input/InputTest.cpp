/*
 * Checks how simulated keys, touches, tilt and gamepad input turn into the per-frame state that a
 * game asks for. A Simulate call changes nothing by itself: the next engine frame, with an
 * InputSystem added, takes it in, and down and up edges then last for that one frame. The pause
 * tests also go through the engine, which hides input from the game while the application is
 * paused. Input's state is static, so the fixture resets it on both sides of a test.
 */
#include "engine/input/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        engine.AddSystem(std::make_unique<InputSystem>());
    }
    void TearDown() override { Input::Reset(); }
    void Frame() { engine.Frame(1.0 / 60); }
    Engine engine;
};

TEST_F(InputTest, KeyGoesDownForOneFrameAndIsHeldUntilReleased) {
    Input::SimulateKey("k", true);
    // The key was simulated but no frame has run, so the query still sees the old state.
    EXPECT_FALSE(Input::GetKey("k")); // nothing changes before the next frame
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("k"));
    EXPECT_TRUE(Input::GetKey("k"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("k"));
    EXPECT_TRUE(Input::GetKey("k"));
    Input::SimulateKey("k", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("k"));
    EXPECT_FALSE(Input::GetKey("k"));
    EXPECT_FALSE(Input::GetKey("n"));
}

TEST_F(InputTest, EscapeAndTheDeviceBackKeyAreOneBackKey) {
    for (const char* key : {"escape", "back"}) {
        SCOPED_TRACE(key);
        Input::SimulateKey(key, true);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown("back"));
        EXPECT_TRUE(Input::GetKeyDown("escape"));
        // Released again so that the second key starts from a back key that is up; otherwise its
        // press would be no new press.
        Input::SimulateKey(key, false);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp("back"));
    }
}

// Both edges are kept although the key is up again by the time the frame looks, so a tap shorter
// than a frame is not lost.
TEST_F(InputTest, TapWithinOneFrameIsSeenAsDownAndUp) {
    Input::SimulateKey("space", true);
    Input::SimulateKey("space", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(InputTest, TouchesAreTrackedEachOnTheirOwn) {
    Input::SimulatePointer(0, {10, 10}, true);
    Input::SimulatePointer(1, {500, 20}, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The delta is the change since the previous frame: x goes from 10 to 30, which gives 20. The
    // other finger gets no event and turns Stationary.
    Input::SimulatePointer(0, {30, 10}, true);
    Frame();
    Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_EQ(moved.deltaPosition, (Vec2{20, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    // A lifted finger stays in the list for one frame with phase Ended, so a game can see it go,
    // and is dropped in the frame after. The count therefore falls to 1 only then.
    Input::SimulatePointer(1, {500, 20}, false);
    Frame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, AccelerationIsScriptedOrEmulatedFromKeys) {
    EXPECT_EQ(Input::acceleration(), (Vec3{0, 0, 0}));
    Input::SetTiltEmulation(TiltEmulation::Keys);
    Input::SimulateKey("right", true);
    // Thirty frames of 1/60 make half a second, twice the easing time, so the tilt has settled.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-4f); // tilted right, eased in over a quarter second
    // The right key is still down here, so this also shows that a scripted acceleration takes the
    // place of the emulated one.
    Input::SimulateAcceleration({0.3f, 0, -0.95f});
    Frame();
    EXPECT_EQ(Input::acceleration(), (Vec3{0.3f, 0, -0.95f}));
}

TEST_F(InputTest, APausedApplicationIgnoresTheGamesKeysAndGetsThemBackAsTheyAre) {
    Input::SimulateKey("up", true);
    Input::SimulateKey("k", true);
    Input::SimulateGamepadButton("a", true);
    Frame();
    engine.SetApplicationPaused("full-screen ad", true);
    Input::SimulateKey("escape", true); // the back key pressed while the ad covers the screen
    // During the pause k is let go, "up" stays held and escape is newly pressed. These are the
    // three ways a key can differ once the pause ends.
    Input::SimulateKey("k", false);
    Frame();
    EXPECT_FALSE(Input::GetKey("up"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    // Hiding a held key must not look like a release either, so no up edge is reported.
    EXPECT_FALSE(Input::GetKeyUp("k"));
    EXPECT_FALSE(Input::GetGamepadButton("a"));
    EXPECT_FALSE(Input::anyKey());
    engine.SetApplicationPaused("full-screen ad", false);
    Frame();
    EXPECT_TRUE(Input::GetKey("up")) << "held through the pause";
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FALSE(Input::GetKey("k")) << "released during the pause";
    EXPECT_FALSE(Input::GetKeyDown("escape")) << "a press during the pause does not arrive late";
    // The held state returns as it really is, but its down edge belonged to a paused frame and is
    // gone.
    EXPECT_TRUE(Input::GetKey("escape"));
    EXPECT_TRUE(Input::GetGamepadButton("a"));
}

TEST_F(InputTest, AxesCombineKeysAndTheGamepad) {
    Input::SimulateKey("a", true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    // The key is released in the same frame as the stick moves, so the axis goes straight from -1
    // to the stick's 0.25. The key "a" and the pad button "a" are separate inputs despite sharing
    // a name.
    Input::SimulateKey("a", false);
    Input::SimulateGamepadAxis(GamepadAxis::LeftX, 0.25f);
    Input::SimulateGamepadButton("a", true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    EXPECT_TRUE(Input::GetGamepadButton("a"));
}

// Escape, the device back key and the pad's B and Back buttons are one back key: it goes down with
// the first of them and up with the last.
TEST_F(InputTest, ThePadsBAndBackButtonsAreTheBackKeyHeldWhileAnySourceIs) {
    // These build a function that presses or releases one source, so that a case can pair a key
    // with a pad button. They keep the bare pointer, which is fine for the string literals passed
    // here.
    auto key = [](const char* k) { return [k](bool down) { Input::SimulateKey(k, down); }; };
    auto pad = [](const char* b) { return [b](bool down) { Input::SimulateGamepadButton(b, down); }; };
    struct Case {
        const char* first;
        std::function<void(bool)> a;
        std::function<void(bool)> b;
    };
    // Between them the cases cover both keys and both pad buttons, with a pad button as the first
    // source in one and as the second in the others.
    const Case cases[] = {{"B, then Escape", pad("b"), key("escape")},
                          {"Escape, then the pad's Back", key("escape"), pad("back")},
                          {"the device back key, then B", key("back"), pad("b")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        c.a(true);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown("back"));
        EXPECT_TRUE(Input::GetKeyDown("escape"));
        c.b(true);
        Frame();
        EXPECT_FALSE(Input::GetKeyDown("back")) << "a second source is not a second press";
        // The source that went down first is also let go first. The back key must hang on until
        // the other one is released, and only that release gives the up edge.
        c.a(false);
        Frame();
        EXPECT_TRUE(Input::GetKey("back")) << "still held by the other source";
        EXPECT_FALSE(Input::GetKeyUp("back"));
        c.b(false);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp("back"));
        EXPECT_FALSE(Input::GetKey("escape"));
    }
    Input::SimulateGamepadButton("a", true);
    Frame();
    EXPECT_FALSE(Input::GetKey("back")) << "only B and Back are the back key";
}

TEST_F(InputTest, APadButtonGoesDownForOneFrame) {
    Input::SimulateGamepadButton("start", true);
    Frame();
    EXPECT_TRUE(Input::GetGamepadButtonDown("start"));
    Input::SimulateGamepadButton("start", true); // the same button again while held
    Frame();
    EXPECT_FALSE(Input::GetGamepadButtonDown("start"));
    EXPECT_TRUE(Input::GetGamepadButton("start"));
    // Release and press arrive before the same frame, so the button is held in both frames and
    // only the recorded events can tell that it went down anew.
    Input::SimulateGamepadButton("start", false);
    Input::SimulateGamepadButton("start", true);
    Frame();
    EXPECT_TRUE(Input::GetGamepadButtonDown("start")) << "released and pressed within one frame";
}

// What covers the paused game (a full-screen ad) still hears the back key; the game does not.
TEST_F(InputTest, TheBackKeyReachesWhatCoversThePausedGame) {
    engine.SetApplicationPaused("full-screen ad", true);
    // The pause has been in force for a whole frame before the button is pressed, so the press
    // falls entirely inside it.
    Frame();
    Input::SimulateGamepadButton("b", true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDownThroughPause("back"));
    EXPECT_FALSE(Input::GetKeyDown("back"));
    // The button is still held in this frame, so what ends is the down edge and not the press.
    Frame();
    EXPECT_FALSE(Input::GetKeyDownThroughPause("back")) << "one frame only";
}
