// SDL's events through the real backend: pushed mouse and touch events (with the copies SDL makes
// of each when its mouse-to-touch and touch-to-mouse hints are on) and a virtual gamepad.
#include "engine/input/SdlInputBackend.h"
#include "UiFixture.h"

#include <SDL2/SDL.h>

using namespace engine;
using namespace uitest;

namespace {

// The fixture feeds the backend from SDL's own event queue, so a test pushes events or moves a
// virtual pad and then calls Frame().
class SdlBackendTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        backend = std::make_unique<SdlInputBackend>();
        backend->screenWidth = [] { return 800; };
        backend->screenHeight = [] { return 600; };
        // Flushing comes after the backend is made, so events queued before or during its
        // construction are not read by the first Poll().
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        backend.reset();
        UiFixture::TearDown();
    }
    // Reads SDL's queue into the game and runs a frame.
    void Frame() {
        // Polling comes first, so the engine frame that follows already sees the events just
        // queued.
        backend->Poll();
        engine.Frame(kDt);
    }
    std::unique_ptr<SdlInputBackend> backend;
};

// A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the tests pass 0
// for a real mouse.
SDL_Event MouseButton(bool down, Uint32 which) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 400;
    e.button.y = 300;
    return e;
}

SDL_Event Finger(bool down, SDL_TouchID touch) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = 0;
    // Finger positions are fractions of the screen: 0.5 of 800 by 600 is 400, 300, the same point
    // MouseButton() uses.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    return e;
}

constexpr SDL_TouchID kScreen = 7; // a touch screen's id

// One press with the mouse or a finger, in the order SDL delivers the device's event and its copy.
struct Press {
    const char* what;
    bool mouse, mouseCopy, finger, fingerCopy;
};

TEST_F(SdlBackendTest, EachPressClicksOnceWhateverCopiesSdlMakes) {
    Load(R"({"objects": [
      {"name": "Logic", "components": [{"type": "Recorder"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [800, 600]}},
                                        {"type": "RectTransform"}],
       "children": [{"name": "Next", "components": [)" +
         RectJson(0, 0, 200, 80) + R"(, {"type": "Image"}, {"type": "Button", "fields": {"onClick":
         [{"target": "Logic", "component": "Recorder", "op": "Hit", "arg": 1}]}}]}]}]})");
    const Press presses[] = {
        {"a mouse click", true, false, false, false},
        {"a mouse click copied as a touch", true, false, false, true},
        {"a tap", false, false, true, false},
        {"a tap copied as a mouse click", false, true, true, false},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        recorder().hits.clear();
        // Press and release go through separate frames, so the button sees the pointer held for
        // one frame before it is let go.
        for (bool down : {true, false}) {
            std::vector<SDL_Event> events;
            if (p.mouse) events.push_back(MouseButton(down, 0));
            if (p.fingerCopy) events.push_back(Finger(down, SDL_MOUSE_TOUCHID));
            if (p.finger) events.push_back(Finger(down, kScreen));
            if (p.mouseCopy) events.push_back(MouseButton(down, SDL_TOUCH_MOUSEID));
            // SDL_PushEvent returns 1 for a queued event, 0 for a filtered one and a negative
            // number on failure, so a lost event stops the test here.
            for (SDL_Event& e : events)
                ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            Frame();
        }
        // An extra frame without new events gives a late second click the chance to be recorded.
        Frame();
        // The button passes 1 to Hit, so a copy taken for a second press would leave {1, 1}.
        EXPECT_EQ(recorder().hits, std::vector<int>{1});
    }
}

// A pad player's buttons and stick through SDL's game-controller events.
TEST_F(SdlBackendTest, AVirtualGamepadsBIsTheBackKeyAndItsStickAndStartReachTheGame) {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Frame(); // the backend opens the pad it is told about
    EXPECT_TRUE(Input::gamepadConnected());
    // The virtual setters need a joystick handle, not a device index. SDL counts opens, so this
    // one is closed separately below.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    auto button = [&](SDL_GameControllerButton b, bool down) {
        // SDL turns the new state into an event when it next updates its joysticks, hence the
        // frame after it.
        SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0);
        Frame();
    };
    button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_TRUE(Input::GetKeyDown("back"));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_TRUE(Input::GetKeyUp("back"));
    button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(Input::GetGamepadButtonDown("start"));
    EXPECT_FALSE(Input::GetKey("back"));
    button(SDL_CONTROLLER_BUTTON_START, false);
    // The axis range is lopsided, -32768 to 32767. Dividing by 32767 alone would give about
    // -1.00003, and the check wants exactly -1.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Frame();
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -1.0f);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    Frame();
    EXPECT_FALSE(Input::gamepadConnected());
}

} // namespace
