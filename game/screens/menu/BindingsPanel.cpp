/*
 * Lets the player give an action another key or gamepad button. A click on a row reaches Listen,
 * which notes the action and the kind of press awaited; Update then hands each frame to TakePress
 * until a press is bound and stored or the wait is cancelled. An empty `waitingFor_` means that
 * nothing is awaited. ShowBindings redraws the captions after each change of that state.
 */
#include "game/screens/menu/BindingsPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/common/ControlBindings.h"

#include <algorithm>

namespace game {

using engine::Action;
using engine::Input;
using engine::InputBindings;

// The result is also the name of the row object that Label looks up, so a changed title needs the
// same change in the scene.
std::string BindingsPanel::Title(Action a) {
    switch (a) {
    case Action::Handbrake:
        return "Hand Brake";
    case Action::AutoGear:
        return "Auto Gear";
    default: {
        std::string name(InputBindings::Name(a));
        // Plain letter arithmetic, 'g' to 'G': it needs a name that is not empty and starts with a
        // small ASCII letter.
        name[0] = char(name[0] - 'a' + 'A');
        return name;
    }
    }
}

void BindingsPanel::Start() {
    ApplyStoredBindings();
    ShowBindings();
}

void BindingsPanel::Open() {
    ApplyStoredBindings();
    if (panel) panel->SetActive(true);
    ShowBindings();
}

void BindingsPanel::Close() {
    StopListening();
    if (panel) panel->SetActive(false);
}

void BindingsPanel::Defaults() {
    RestoreDefaultBindings();
    engine::Log::Info("bindings: the defaults restored");
    // Ends a wait still open and, through ShowBindings, puts the restored captions on the rows.
    StopListening();
}

void BindingsPanel::ListenKey(std::string action) {
    Listen("key", action);
}
void BindingsPanel::ListenPad(std::string action) {
    Listen("pad", action);
}

void BindingsPanel::Listen(const std::string& kind, const std::string& action) {
    // An action name that is not found leaves `waitingFor_` empty, so nothing is awaited. A click
    // on another row simply replaces the earlier wait.
    waitingFor_ = InputBindings::Find(action);
    waitingForKey_ = kind == "key";
    listening = waitingFor_ ? kind + " " + action : "";
    ShowBindings();
    // A press taken in the frame of the click would be the click's own key (Enter on the focus).
    skipFrame_ = true;
}

void BindingsPanel::Update() {
    if (!waitingFor_) return;
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    TakePress();
}

// Runs after Update, so it knows whether TakePress has used this frame's back press to cancel a
// wait. That press leaves the panel open; the next one closes it.
void BindingsPanel::LateUpdate() {
    bool back = Input::GetKeyDown("back") && !backTaken_;
    backTaken_ = false;
    if (back && panel && panel->activeInHierarchy()) Close();
}

void BindingsPanel::StopListening() {
    waitingFor_.reset();
    listening.clear();
    ShowBindings();
}

void BindingsPanel::TakePress() {
    const auto& keys = Input::keysWentDown();
    // Checked before any binding, for keys and gamepad alike, so these two can always cancel and
    // are never bound here.
    if (std::ranges::any_of(keys, [](const std::string& k) { return k == "escape" || k == "back"; })) {
        backTaken_ = true;
        StopListening();
        return;
    }
    bool took = false;
    if (waitingForKey_) {
        // Of several keys pressed in one frame the first bindable one is taken; if there is none,
        // the wait goes on.
        auto key = std::ranges::find_if(keys, InputBindings::IsBindableKey);
        if (key != keys.end()) InputBindings::BindKey(*waitingFor_, *key);
        took = key != keys.end();
    } else if (const auto& pads = Input::gamepadButtonsWentDown(); !pads.empty()) {
        InputBindings::BindPadButton(*waitingFor_, pads.front());
        took = true;
    }
    if (!took) return;
    StoreBindings();
    Action a = *waitingFor_;
    engine::Log::Info("bindings: " + std::string(InputBindings::Name(a)) + " on " +
                      (waitingForKey_ ? InputBindings::KeysCaption(a) : InputBindings::PadCaption(a)));
    // Comes last because it empties `waitingFor_`, which the steps above still read.
    StopListening();
}

engine::Text* BindingsPanel::Label(Action a, const char* which) const {
    if (!rows) return nullptr;
    // The path runs from the title to the label, such as "Hand Brake/Key/Label". A row the scene
    // does not have gives null and ShowBindings skips it.
    engine::Transform* label = rows->transform().Find(Title(a) + "/" + which + "/Label");
    return label ? label->object().GetComponent<engine::Text>() : nullptr;
}

void BindingsPanel::ShowBindings() {
    for (int i = 0; i < engine::kActionCount; ++i) {
        auto a = Action(i);
        // An empty optional equals no action, so without a wait each row shows its binding.
        bool waiting = waitingFor_ == a;
        if (auto* t = Label(a, "Key"))
            t->text = waiting && waitingForKey_ ? "PRESS A KEY" : InputBindings::KeysCaption(a);
        if (auto* t = Label(a, "Pad"))
            t->text = waiting && !waitingForKey_ ? "PRESS A BUTTON" : InputBindings::PadCaption(a);
    }
}

void BindingsPanel::Register(engine::TypeBuilder<BindingsPanel>& t) {
    t.field("panel", &BindingsPanel::panel)
        .field("rows", &BindingsPanel::rows)
        .field("listening", &BindingsPanel::listening)
        .op("Open", &BindingsPanel::Open)
        .op("Close", &BindingsPanel::Close)
        .op("Defaults", &BindingsPanel::Defaults)
        .op("ListenKey", &BindingsPanel::ListenKey)
        .op("ListenPad", &BindingsPanel::ListenPad);
}

} // namespace game
