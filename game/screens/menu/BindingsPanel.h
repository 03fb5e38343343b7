#pragma once
// Key and pad rebinding in the settings: a row for each action of engine::InputBindings (throttle,
// brake, left, right, hand brake, boost, back and the HUD shortcuts), each with a key button and a
// pad button showing what is bound. A press of one waits for the next key (or gamepad button),
// which becomes the action's only key (button); escape cancels the wait. "Defaults" restores every
// binding. Each change is stored at once (game/common/ControlBindings.h) and applies at once.
//
// Scene fields: panel (the rebinding panel's object, shown by Open and hidden by Close), rows (the
// object whose children are the rows, named by Title(action), each with "Key/Label" and
// "Pad/Label" Texts).
// Button bindings: Open, Close, Defaults, ListenKey and ListenPad (text: an action's name).
// The back key closes the panel back to the settings under it; while a press is awaited it only
// cancels the wait. (It acts after every Update, so the menu's back-key handling, which leaves an
// open rebinding panel alone, still sees the panel shown in that frame.)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/InputBindings.h"

#include <optional>
#include <string>

namespace engine {
class Text;
}

namespace game {

class BindingsPanel : public engine::Component {
public:
    engine::Ref<engine::Object> panel, rows;
    // What a press waits for: "" for nothing, else "key " or "pad " and the action's name.
    std::string listening;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void Open();
    void Close();
    void Defaults();
    void ListenKey(std::string action);
    void ListenPad(std::string action);

    // The row's name of an action: "Throttle", "Hand Brake", "Auto Gear".
    static std::string Title(engine::Action a);

    static void Register(engine::TypeBuilder<BindingsPanel>& t);

private:
    void Listen(const std::string& kind, const std::string& action);
    void TakePress();
    void StopListening();
    void ShowBindings();
    engine::Text* Label(engine::Action a, const char* which) const;
    std::optional<engine::Action> waitingFor_;
    bool waitingForKey_ = true;
    bool skipFrame_ = false;
    bool backTaken_ = false; // this frame's back press cancelled a wait
};

} // namespace game
