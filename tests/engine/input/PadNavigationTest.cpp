// A menu and a driving screen worked from the keyboard and a gamepad alone: the focus moved by the
// left stick and the d-pad, and the touch-only buttons and slider worked by their keys and buttons.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MenuNavigation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <functional>

using namespace engine;
using namespace uitest;

namespace {

// Builds a button's JSON whose click calls Hit on the Logic object's Recorder with `arg`, so
// recorder().hits tells which button was pressed. The text in `extra` lands inside the components
// array after the Button and so must begin with a comma.
std::string ButtonAt(const std::string& name, float y, int arg, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + RectJson(0, y, 200, 60) +
           R"(, {"type": "Image"}, {"type": "Button", "fields": {"onClick": [{"target": "Logic",
           "component": "Recorder", "op": "Hit", "arg": )" +
           std::to_string(arg) + "}]}}" + extra + "]}";
}

// Wraps the children in a scene that also holds the Logic object the buttons' clicks are aimed at.
// The children are pasted in as they are, so they must be objects separated by commas.
std::string Canvas(const std::string& children) {
    return R"({"objects": [
      {"name": "Logic", "components": [{"type": "Recorder"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [800, 600]}},
                                        {"type": "RectTransform"}],
       "children": [)" +
           children + "]}]}";
}

// A popup over the whole screen that takes every tap.
const char* kPopup = R"({"name": "Popup", "active": false, "components": [{"type": "RectTransform",
    "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image"}],
    "children": [{"name": "Ok", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}},
    {"type": "Image"}, {"type": "Button"}]}]})";

// The frame's image is no raycast target, so it does not catch the taps meant for the button it
// surrounds. The argument is the whole JSON object of MenuNavigation's fields.
std::string FocusFrame(const std::string& fields = "{}") {
    return R"({"name": "Focus Frame", "components": [{"type": "RectTransform"},
      {"type": "Image", "fields": {"raycastTarget": false}}, {"type": "MenuNavigation", "fields": )" +
           fields + "}]}";
}

class PadNavigationTest : public UiFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kDt);
    }
    // A focused button counts only while the frame's image is enabled, so a focus that is kept but
    // not shown also reads "(none)".
    std::string Focused() {
        Button* b = Get<MenuNavigation>("Canvas/Focus Frame")->focused();
        return b && Get<Image>("Canvas/Focus Frame")->enabled() ? b->object().name : "(none)";
    }
    // Takes up as positive, the opposite of the axis itself: Stick(-0.9f) sends 0.9, a push down.
    void Stick(float y) { Input::SimulateGamepadAxis(GamepadAxis::LeftY, -y); } // pushed up is -y
};

// Five buttons in a column; the focus starts on the top one.
std::string Column() {
    // The names run downwards from y 200 to -200, and each row's click argument is its own number.
    return Canvas(ButtonAt("Row0", 200, 0) + "," + ButtonAt("Row1", 100, 1) + "," + ButtonAt("Row2", 0, 2) +
                  "," + ButtonAt("Row3", -100, 3) + "," + ButtonAt("Row4", -200, 4) + "," + FocusFrame());
}

TEST_F(PadNavigationTest, TheLeftStickMovesTheFocusPastItsDeadZoneAndRepeatsWhileHeld) {
    Load(Column());
    Stick(-0.4f); // inside the dead zone
    Frames(30);
    EXPECT_EQ(Focused(), "(none)");
    Stick(-0.9f);
    Frames(1);
    EXPECT_EQ(Focused(), "Row0") << "the first push shows the focus";
    // The stick has to come back to the centre for a frame, or the next push would be the same one
    // still held.
    Stick(0);
    Frames(1);
    Stick(-0.9f);
    Frames(1);
    EXPECT_EQ(Focused(), "Row1");
    // With the frame of the push this makes 18 frames of 1/60, or 0.3 s. The next step brings it
    // to 30 frames, by which time the first repeat has come, and 7 more are enough for the second.
    Frames(17); // held 0.3 s: no repeat yet
    EXPECT_EQ(Focused(), "Row1");
    Frames(12); // 0.5 s
    EXPECT_EQ(Focused(), "Row2");
    Frames(7); // 0.62 s: repeating faster
    EXPECT_EQ(Focused(), "Row3");
    // A push of 0.4 was too weak to start a move above, yet easing off to 0.35 does not end one.
    // The starting level is higher than the release level, so a stick wavering near the edge does
    // not count as several pushes.
    Stick(-0.35f); // eased off, still past the release level: the same push
    Frames(1);
    Stick(-0.9f);
    Frames(1);
    EXPECT_EQ(Focused(), "Row3");
    Stick(0.1f);
    Frames(1);
    Stick(0.8f);
    Frames(1);
    EXPECT_EQ(Focused(), "Row2") << "pushed up";
    // Sideways 0.9 outweighs the upward 0.5, so the push is taken as one to the side, where the
    // column has no button, and the focus stays.
    Input::SimulateGamepadAxis(GamepadAxis::LeftX, 0.9f); // more to the side than up: nothing there
    Stick(0.5f);
    Frames(1);
    EXPECT_EQ(Focused(), "Row2");
}

TEST_F(PadNavigationTest, AHeldDpadRepeatsAndAPresses) {
    Load(Column());
    // The first press only brings up the focus on Row0, and the second one starts to move it.
    Input::SimulateGamepadButton("dpdown", true);
    Frames(1);
    Input::SimulateGamepadButton("dpdown", false);
    Frames(1);
    EXPECT_EQ(Focused(), "Row0");
    Input::SimulateGamepadButton("dpdown", true);
    // Half a second held gives the step of the press itself and one repeat: Row0 to Row1 to Row2.
    Frames(30);
    EXPECT_EQ(Focused(), "Row2");
    Input::SimulateGamepadButton("dpdown", false);
    Input::SimulateGamepadButton("a", true);
    Frames(1);
    Input::SimulateGamepadButton("a", false);
    Frames(40);
    EXPECT_EQ(recorder().hits, std::vector<int>{2}) << "A presses once however long it is held";
}

// On a driving screen the stick steers until a panel is up; a stick held through the panel's
// opening does not run the focus down its buttons.
TEST_F(PadNavigationTest, AStickHeldWhileDrivingDoesNotRepeatOnAPanelOpeningUnderIt) {
    Load(Canvas(std::string(kPopup) + "," + FocusFrame(R"({"panels": ["Canvas/Popup"]})")));
    // The stick is already down for a second before the popup opens and stays down for another
    // second after. Neither may bring up the focus; a release and a fresh push must come first.
    Stick(-1);
    Frames(60);
    Find("Canvas/Popup")->SetActive(true);
    Frames(60);
    EXPECT_EQ(Focused(), "(none)");
    Stick(0);
    Frames(1);
    Stick(-1);
    Frames(1);
    EXPECT_EQ(Focused(), "Ok");
}

// ---- the touch-only controls ----

std::string DrivingScreen() {
    // There is no focus frame here, so the d-pad and the stick work the shortcuts alone. The popup
    // is the last child and lies over the other controls once it is switched on.
    return Canvas(ButtonAt("Repair", 200, 7,
                           R"(, {"type": "InputShortcut", "fields": {"key": "r", "padButton": "y"}})") +
                  R"(, {"name": "Auto", "components": [)" + RectJson(-250, 200, 100, 60) +
                  R"(, {"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true}},
                     {"type": "InputShortcut", "fields": {"key": "g", "padButton": "dpdown"}}]},
                  {"name": "Camera", "components": [)" +
                  RectJson(0, -200, 300, 40) + R"(, {"type": "Image"}, {"type": "Slider", "fields": {
                     "minValue": -1, "maxValue": 1, "value": 0}}, {"type": "SliderInput", "fields": {
                     "lowerKey": "q", "raiseKey": "e", "centreKey": "c", "padAxis": "rightx",
                     "centrePadButton": "rightstick"}}]}, )" +
                  kPopup);
}

class ShortcutTest : public PadNavigationTest {
protected:
    // The press and the release get a frame each, so two calls in a row are two separate presses.
    // Pad does the same for a gamepad button.
    void Key(const char* k) {
        Input::SimulateKey(k, true);
        Frames(1);
        Input::SimulateKey(k, false);
        Frames(1);
    }
    void Pad(const char* b) {
        Input::SimulateGamepadButton(b, true);
        Frames(1);
        Input::SimulateGamepadButton(b, false);
        Frames(1);
    }
    float Camera() { return Get<Slider>("Canvas/Camera")->value; }
};

TEST_F(ShortcutTest, AKeyOrPadButtonWorksTheButtonOnlyWhereATapWouldReachIt) {
    Load(DrivingScreen());
    Key("r");
    Pad("y");
    Key("t");
    // The two hits come from r and y; the key t is bound to nothing and adds none.
    EXPECT_EQ(recorder().hits, (std::vector<int>{7, 7}));
    recorder().hits.clear();
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    // Each entry puts its obstacle in place with true and takes it away with false, so a case
    // leaves the screen as the next one expects it.
    const Case blocked[] = {
        {"under a popup", [&](bool on) { Find("Canvas/Popup")->SetActive(on); }},
        {"hidden", [&](bool on) { Find("Canvas/Repair")->SetActive(!on); }},
        {"not interactable", [&](bool on) { Get<Button>("Canvas/Repair")->interactable = !on; }},
    };
    for (const Case& c : blocked) {
        SCOPED_TRACE(c.what);
        c.set(true);
        Frames(1);
        Key("r");
        Pad("y");
        // The obstacle is gone and a frame has run before the hits are looked at, so a press that
        // was put off instead of dropped would show up too.
        c.set(false);
        Frames(1);
        EXPECT_TRUE(recorder().hits.empty());
    }
}

TEST_F(ShortcutTest, AKeyOrPadButtonFlipsAToggle) {
    Load(DrivingScreen());
    // The toggle starts on, so the key turns it off and the pad button turns it on again.
    Key("g");
    EXPECT_FALSE(Get<Toggle>("Canvas/Auto")->isOn);
    Pad("dpdown");
    EXPECT_TRUE(Get<Toggle>("Canvas/Auto")->isOn);
}

TEST_F(ShortcutTest, KeysAndTheRightStickTurnTheSliderAndTheCentreKeyPutsItBack) {
    Load(DrivingScreen());
    Input::SimulateKey("e", true);
    // The range from -1 to 1 is covered at 2 units per second, so 15 frames of 1/60 move the
    // slider by 0.5. The tolerance of 0.04 leaves room for one frame's step of about 0.033.
    Frames(15); // a quarter second at two halves of the range per second
    EXPECT_NEAR(Camera(), 0.5f, 0.04f);
    // Another second would add 2 units, so the exact 1.0 shows that the value stops at the
    // slider's maximum.
    Frames(60);
    EXPECT_EQ(Camera(), 1.0f) << "held at its end";
    // The turning key goes up before the centre key is pressed, as it would otherwise keep moving
    // the slider away from 0.
    Input::SimulateKey("e", false);
    Key("c");
    EXPECT_EQ(Camera(), 0.0f);
    Input::SimulateGamepadAxis(GamepadAxis::RightX, 0.15f); // inside the dead zone
    Frames(30);
    EXPECT_EQ(Camera(), 0.0f);
    Input::SimulateGamepadAxis(GamepadAxis::RightX, -1);
    Frames(15);
    EXPECT_NEAR(Camera(), -0.5f, 0.04f);
    // The stick is let go first for the same reason: a deflected stick would turn the slider on
    // after its click has centred it.
    Input::SimulateGamepadAxis(GamepadAxis::RightX, 0);
    Pad("rightstick");
    EXPECT_EQ(Camera(), 0.0f);
    Find("Canvas/Popup")->SetActive(true);
    Input::SimulateKey("q", true);
    // Half a second of q would take the slider from 0 to its lower end, were the popup not
    // covering it.
    Frames(30);
    EXPECT_EQ(Camera(), 0.0f) << "under a popup";
}

} // namespace
