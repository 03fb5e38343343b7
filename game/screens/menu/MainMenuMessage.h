#pragma once
// Lets a button inside a prefab reach the main menu: `Send` delivers the named message given as its
// argument (e.g. "achieveBackbtn_") to the object named "Main Menu", as a button of the scene would
// call the menu directly. Prefabs cannot name scene objects in their bindings.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace game {

class MainMenuMessage : public engine::Component {
public:
    void Send(std::string operation);
    static void Register(engine::TypeBuilder<MainMenuMessage>& t) { t.op("Send", &MainMenuMessage::Send); }
};

} // namespace game
