/*
 * Feeds scripted pointer events through InputSystem and UiSystem and checks what buttons, pedals,
 * sliders and toggles do with them. Load builds a scene from JSON and runs one frame; Pointer and
 * Tap then run a frame after each event, while direct Input::SimulatePointer calls put several
 * events into one frame. The bindings in the JSON call operations on the Recorder of the "Logic"
 * object, so most tests read the outcome there. Positions are pixels with y growing upwards.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace uitest;

namespace {

// The rectangle is 200 x 80 and centred at height 0, so x -150 covers pixels 150 to 350 across and
// 260 to 340 up. The number `arg` reaches Recorder::Hit and shows which button fired.
std::string ButtonObject(const std::string& name, float x, int arg, bool interactable = true) {
    return R"({"name": ")" + name + R"(", "components": [)" + RectJson(x, 0, 200, 80) +
           R"(, {"type": "Image"}, {"type": "Button", "fields": {"interactable": )" +
           (interactable ? "true" : "false") +
           R"(, "onClick": [{"target": "Logic", "component": "Recorder", "op": "Hit", "arg": )" +
           std::to_string(arg) + "}]}}]}";
}

// Both bindings pass the pedal's own name, so the release erases exactly the entry that the press
// put into Recorder::held.
std::string Pedal(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "components": [)" + RectJson(x, -200, 120, 120) +
           R"(, {"type": "Image"}, {"type": "EventTrigger", "fields": {
              "pointerDown": [{"target": "Logic", "component": "Recorder", "op": "Press", "arg": ")" +
           name + R"("}],
              "pointerUp": [{"target": "Logic", "component": "Recorder", "op": "Release", "arg": ")" +
           name + R"("}]}}]})";
}

// Screen 800 x 600 at the reference resolution: canvas units are pixels, the centre is (400, 300).
std::string Menu(const std::string& panelComponents = "") {
    // `panelComponents` is pasted right after the panel's RectTransform and so has to begin with a
    // comma. The panel stretches over the canvas, which keeps the buttons' offsets relative to the
    // screen centre. The pedals are siblings of the panel, outside the reach of components added
    // to it.
    return R"({"objects": [
      {"name": "Logic", "components": [{"type": "Recorder"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [800, 600]}},
                                        {"type": "RectTransform"}],
       "children": [
         {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}})" +
           panelComponents + R"(],
          "children": [)" +
           ButtonObject("Play", -150, 1) + ", " + ButtonObject("Quit", 150, 2) + R"(]},
         )" +
           Pedal("Gas", 250) + ", " + Pedal("Brake", -250) + R"(
       ]}]})";
}

// Screen centre plus the anchored position: Play is 400 - 150 = 250, Gas is (400 + 250, 300 - 200)
// = (650, 100). kEmpty lies above the buttons, whose top edge is at 340.
const Vec2 kPlay{250, 300}, kQuit{550, 300}, kEmpty{400, 500}, kGas{650, 100}, kBrake{150, 100};

} // namespace

class PointerEventsTest : public UiFixture {};

TEST_F(PointerEventsTest, ClickRunsTheBindingUnderThePointerWithItsArgument) {
    Load(Menu());
    Tap(kPlay);
    Tap(kQuit);
    Tap(kEmpty);
    EXPECT_EQ(recorder().hits, (std::vector<int>{1, 2}));
}

TEST_F(PointerEventsTest, PressOnOneButtonAndReleaseOnAnotherIsNoClick) {
    Load(Menu());
    // The pointer stays down while it moves, so the release arrives over a button that never saw
    // the press.
    Pointer(kMousePointer, kPlay, true);
    Pointer(kMousePointer, kQuit, true);
    Pointer(kMousePointer, kQuit, false);
    EXPECT_TRUE(recorder().hits.empty());
}

TEST_F(PointerEventsTest, PressAndReleaseWithinOneFrameStillClicks) {
    Load(Menu());
    // Both events are queued before the single Frame; Pointer would run a frame between them and
    // the case would not be tested.
    Input::SimulatePointer(0, kPlay, true);
    Input::SimulatePointer(0, kPlay, false);
    engine.Frame(kDt);
    EXPECT_EQ(recorder().hits, (std::vector<int>{1}));
}

TEST_F(PointerEventsTest, TwoTouchesHeldAtOnceReachTheirOwnControls) {
    Load(Menu());
    Input::SimulatePointer(0, kGas, true);
    Input::SimulatePointer(1, kBrake, true);
    engine.Frame(kDt);
    EXPECT_EQ(recorder().held, (std::set<std::string>{"Gas", "Brake"}));
    // Brake covers 90 to 210 across and 40 to 160 up, so (155, 105) is still on it.
    Pointer(1, kBrake + Vec2{5, 5}, true); // a finger that wobbles stays on its pedal
    Pointer(0, kGas, false);
    EXPECT_EQ(recorder().held, (std::set<std::string>{"Brake"}));
    Pointer(1, kBrake, false);
    EXPECT_TRUE(recorder().held.empty());
}

TEST_F(PointerEventsTest, DisabledButtonIgnoresClicksAndScriptedClicks) {
    Load(Menu());
    auto* play = Get<Button>("Canvas/Panel/Play");
    play->interactable = false;
    Tap(kPlay);
    EXPECT_FALSE(play->SimulateClick());
    EXPECT_TRUE(recorder().hits.empty());
    play->interactable = true;
    // The scripted click adds the single hit, which shows that the earlier refusals came from the
    // flag and not from a broken binding.
    EXPECT_TRUE(play->SimulateClick());
    EXPECT_EQ(recorder().hits, (std::vector<int>{1}));
}

TEST_F(PointerEventsTest, DisabledButtonIsDrawnWithItsDisabledTint) {
    Load(Menu());
    auto* play = Get<Button>("Canvas/Panel/Play");
    play->interactable = false;
    UiBatch batch;
    // The flag was cleared after Load had run its frame, so the UI is built once more before the
    // tint is read.
    ui->Build(batch, 800, 600);
    EXPECT_EQ(Get<Image>("Canvas/Panel/Play")->tint(), play->disabledColor);
}

TEST_F(PointerEventsTest, CanvasGroupWithInteractableOffBlocksItsChildren) {
    Load(Menu(R"(, {"type": "CanvasGroup", "fields": {"interactable": false, "alpha": 0.5}})"));
    auto* play = Get<Button>("Canvas/Panel/Play");
    Tap(kPlay);
    EXPECT_FALSE(play->SimulateClick());
    EXPECT_TRUE(recorder().hits.empty());
    Get<CanvasGroup>("Canvas/Panel")->interactable = true;
    // The same tap now counts once; the list holding a single 1 also proves that the blocked tap
    // was not kept for later.
    Tap(kPlay);
    EXPECT_EQ(recorder().hits, (std::vector<int>{1}));
}

TEST_F(PointerEventsTest, InactiveButtonTakesNoPointer) {
    Load(Menu());
    Find("Canvas/Panel/Play")->SetActive(false);
    Tap(kPlay);
    // The path must still resolve for an inactive object, because Get dereferences what Find
    // returns.
    EXPECT_FALSE(Get<Button>("Canvas/Panel/Play")->SimulateClick());
    EXPECT_TRUE(recorder().hits.empty());
}

TEST_F(PointerEventsTest, SliderFollowsPressAndDrag) {
    Load(R"({"objects": [
      {"name": "Logic", "components": [{"type": "Recorder"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Slider", "components": [)" +
         RectJson(0, 0, 400, 40) + R"(, {"type": "Image"},
           {"type": "Slider", "fields": {"minValue": -1, "maxValue": 1, "value": 0,
             "onValueChanged": [{"target": "Logic", "component": "Recorder", "op": "Changed"}]}}]}]}]})");
    auto* slider = Get<Slider>("Canvas/Slider");
    // The value is minValue plus the share of the width times the range: (300 - 200) / 400 = 0.25
    // gives -1 + 0.25 * 2 = -0.5, and x 500 gives 0.75 and so 0.5.
    Pointer(2, {300, 300}, true); // a quarter along 200..600
    EXPECT_FLOAT_EQ(slider->value, -0.5f);
    Pointer(2, {500, 300}, true);
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    Pointer(2, {900, 300}, true); // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    Pointer(2, {900, 300}, false);
    // One change for the press and one for each of the two moves; the release at the last position
    // leaves the value alone and adds none.
    EXPECT_EQ(recorder().changes, 3);
}

TEST_F(PointerEventsTest, ToggleFlipsOnClickOnlyWhileInteractable) {
    Load(
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "Toggle", "components": [)" +
        RectJson(0, 0, 100, 100) + R"(, {"type": "Image"},
           {"type": "Toggle", "fields": {"isOn": true}}]}]}]})");
    auto* toggle = Get<Toggle>("Canvas/Toggle");
    Tap({400, 300});
    EXPECT_FALSE(toggle->isOn);
    toggle->interactable = false;
    Tap({400, 300});
    // A second flip would have brought it back to true.
    EXPECT_FALSE(toggle->isOn);
}
