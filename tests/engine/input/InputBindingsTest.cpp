/*
 * Checks the table that ties game actions to keys and pad buttons: its defaults, rebinding, its
 * text form and what that form refuses, and also which device the input reports as used last.
 * Simulated input reaches the queries through a frame of an engine that has an InputSystem, so the
 * tests simulate first, call Frame and then ask. Input and InputBindings are used through static
 * calls and keep their state between tests, so the fixture resets both before and after each one.
 */
#include "engine/input/InputBindings.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

using namespace engine;

class InputBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        InputBindings::RestoreDefaults();
        engine.AddSystem(std::make_unique<InputSystem>());
    }
    void TearDown() override {
        Input::Reset();
        InputBindings::RestoreDefaults();
    }
    void Frame() { engine.Frame(1.0 / 60); }
    Engine engine;
};

TEST_F(InputBindingsTest, TheDefaultsAreTheKeysAndButtonsTheGameAlwaysHad) {
    // A key may serve two actions: "c" belongs to both Camera and Chase. Actions with an empty
    // second list have no pad button of their own.
    struct Case {
        Action action;
        KeyBinding binding;
    } cases[] = {
        {Action::Throttle, {{"up", "w"}, {}}},
        {Action::Brake, {{"down", "s"}, {}}},
        {Action::Left, {{"left", "a"}, {}}},
        {Action::Right, {{"right", "d"}, {}}},
        {Action::Handbrake, {{"space"}, {"x"}}},
        {Action::Boost, {{"left shift", "right shift", "n"}, {"rightshoulder"}}},
        {Action::Back, {{"escape"}, {"start"}}},
        {Action::Repair, {{"r"}, {"y"}}},
        {Action::Reset, {{"f"}, {"leftshoulder"}}},
        {Action::Skip, {{"j"}, {"dpup"}}},
        {Action::Camera, {{"c"}, {"rightstick"}}},
        {Action::Chase, {{"c"}, {}}},
        {Action::AutoGear, {{"g"}, {"dpdown"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputBindings::Of(c.action), c.binding) << InputBindings::Name(c.action);
    // A caption is the names in upper case joined by " / ", and an action with nothing bound reads
    // "NONE".
    EXPECT_EQ(InputBindings::KeysCaption(Action::Boost), "LEFT SHIFT / RIGHT SHIFT / N");
    EXPECT_EQ(InputBindings::PadCaption(Action::Throttle), "NONE");
}

TEST_F(InputBindingsTest, ARebindingReplacesTheKeysAndSurvivesTheText) {
    // Binding a key replaces the action's whole key list, so both "up" and "w" give way to "i".
    // The pad button is a separate list and is set on its own.
    InputBindings::BindKey(Action::Throttle, "i");
    InputBindings::BindPadButton(Action::Throttle, "a");
    InputBindings::BindKey(Action::Brake, "NOT A KEY"); // refused: stays as it was
    // The table goes to text and back before it is put in use, so the checks on Held below run on
    // what was parsed.
    auto read = InputBindings::Parse(InputBindings::ToText(InputBindings::table()));
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[int(Action::Throttle)], (KeyBinding{{"i"}, {"a"}}));
    EXPECT_EQ((*read)[int(Action::Brake)], InputBindings::Defaults()[int(Action::Brake)]);

    InputBindings::SetTable(*read);
    Input::SimulateKey("up", true);
    Frame();
    EXPECT_FALSE(InputBindings::Held(Action::Throttle)); // up no longer drives
    Input::SimulateKey("i", true);
    Frame();
    EXPECT_TRUE(InputBindings::Held(Action::Throttle));
    EXPECT_TRUE(InputBindings::WentDown(Action::Throttle));
    // No frame runs between this and the next check. Held looks up the present table against the
    // keys already down, and "up" has been held since it was simulated above.
    InputBindings::RestoreDefaults();
    EXPECT_TRUE(InputBindings::Held(Action::Throttle)); // up again
}

TEST_F(InputBindingsTest, AStoredTextOutsideTheFormIsRefused) {
    // One character over the limit, and the same goes for the text of semicolons below, so each is
    // refused at the first length not allowed.
    const std::string longKey(InputBindings::kMaxName + 1, 'k');
    const char* bad[] = {
        "throttle=up",              // no button list
        "throttle=up/;throttle=w/", // an action twice
        "hover=up/",                // no such action
        "throttle=up,,w/",          // an empty key name
        "throttle=UP/",             // key names are lower case
        "throttle=up/paddle",       // no such button
        "throttle=a,b,c,d,e/",      // more keys than an action takes
        "throttle=up/;;",           // an empty entry
    };
    for (const char* text : bad)
        EXPECT_FALSE(InputBindings::Parse(text)) << text;
    EXPECT_FALSE(InputBindings::Parse("throttle=" + longKey + "/"));
    EXPECT_FALSE(InputBindings::Parse(std::string(InputBindings::kMaxText + 1, ';')));
    // Left out actions keep their defaults; an empty text is the defaults.
    auto partial = InputBindings::Parse("boost=b/;");
    // Only boost is named in the text. Its entry is replaced as a whole, so the default pad button
    // goes too, because nothing follows the slash.
    ASSERT_TRUE(partial);
    EXPECT_EQ((*partial)[int(Action::Boost)], (KeyBinding{{"b"}, {}}));
    EXPECT_EQ((*partial)[int(Action::Throttle)], InputBindings::Defaults()[int(Action::Throttle)]);
    EXPECT_EQ(InputBindings::Parse(""), InputBindings::Defaults());
}

TEST_F(InputBindingsTest, TheInputFollowsTheDeviceUsedLast) {
    EXPECT_EQ(Input::lastDevice(), InputDevice::None);
    Input::SimulatePointer(kMousePointer, {10, 10}, true); // the mouse is no driving device
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::None);
    Input::SimulateKey("q", true);
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keys);
    // The list covers a single frame: q stays down, yet the list is empty after the next one.
    EXPECT_EQ(Input::keysWentDown(), std::vector<std::string>{"q"});
    Input::SimulateGamepadAxis(GamepadAxis::LeftX, 0.1f); // a resting stick is no use
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keys);
    EXPECT_TRUE(Input::keysWentDown().empty());
    Input::SimulateGamepadButton("a", true);
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    EXPECT_EQ(Input::gamepadButtonsWentDown(), std::vector<std::string>{"a"});
    // Pointer 0 counts as a finger, unlike kMousePointer above, so it makes touch the last device.
    Input::SimulatePointer(0, {20, 20}, true);
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
}
