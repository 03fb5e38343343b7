/*
 * Looks the menu object up afresh for each message; if it is absent, the message is dropped.
 */
#include "game/screens/menu/MainMenuMessage.h"

#include "engine/core/Engine.h"

namespace game {

void MainMenuMessage::Send(std::string operation) {
    if (engine::Object* menu = engine::Find("Main Menu")) menu->SendMessage(operation);
}

} // namespace game
